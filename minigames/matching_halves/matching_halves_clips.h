// The game's animations (scene content): a spot of the row popping in and its "Hide", the place
// popping in and its "Hide", and the help hand. Paths are relative to the animator's node and
// name the nodes the scene builder makes.
#pragma once
#include <memory>

namespace Engine {
class AnimatorController;
}

namespace Pebblix::Minigames::MatchingHalves::Clips {

constexpr const char* kHideTrigger = "Hide";
// Below the controller's node.
constexpr const char* kHelpHand = "Help/HelpHand";

// The operations the help clip calls on the controller; its table uses the same constants.
namespace Events {
constexpr const char* kGotoPlace = "OnHelpAnimationGotoPlace";
constexpr const char* kHidden = "OnHelpAnimationHidden";
constexpr const char* kStopped = "OnHelpAnimationStoped";
}  // namespace Events

constexpr float kAppearSeconds = 0.45f;
constexpr float kHideSeconds = 0.35f;
constexpr float kHelpSeconds = 3.4f;
constexpr float kHelpGotoPlaceAt = 1.45f;
constexpr float kHelpHiddenAt = 2.9f;

// Pops its node in when enabled (or rebound); "Hide" shrinks it away.
std::shared_ptr<Engine::AnimatorController> AppearAnimation();
std::shared_ptr<Engine::AnimatorController> HelpAnimation();

}  // namespace Pebblix::Minigames::MatchingHalves::Clips
