// The game's animations (scene content): a toy's appear and drop, and the help hand. Paths are
// relative to the animator's node.
#pragma once
#include <memory>

namespace Engine {
class AnimatorController;
}

namespace Pebblix::Minigames::ToysSorting::Clips {

// Below the controller's node.
constexpr const char* kHelpHand = "Help/HelpHand";
// The trigger that drops a toy into its slot.
constexpr const char* kDropTrigger = "Drop";

// The operations the clips call. The handlers' tables use the same constants.
namespace Events {
constexpr const char* kShowFinished = "OnShowAnimationFinished";
constexpr const char* kDropFinished = "OnDropAnimationFinished";
constexpr const char* kGotoPlace = "OnHelpAnimationGotoPlace";
constexpr const char* kHidden = "OnHelpAnimationHidden";
constexpr const char* kStopped = "OnHelpAnimationStoped";
}  // namespace Events

constexpr float kAppearSeconds = 0.45f;
constexpr float kDropSeconds = 0.3f;
constexpr float kHelpSeconds = 3.4f;
constexpr float kHelpGotoPlaceAt = 1.4f;
constexpr float kHelpHiddenAt = 2.9f;
constexpr float kStoppedSeconds = 0.3f;

// The toy's animator: its default state is the appear (from nothing to its size, fading in),
// "Drop" shrinks it to `smallScale` of its size.
std::shared_ptr<Engine::AnimatorController> ItemAnimation(float smallScale);
std::shared_ptr<Engine::AnimatorController> HelpAnimation();

}  // namespace Pebblix::Minigames::ToysSorting::Clips
