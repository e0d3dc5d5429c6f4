// The game's animations (scene content): the success panel's pop-in, hold and pop-out, and the
// help hand, which goes to the arrow that turns the lower strip toward the upper one's animal and
// presses it. Paths are relative to the animator's node and name the nodes the builder makes.
#pragma once
#include <memory>

namespace Engine {
class AnimatorController;
}

namespace Pebblix::Minigames::CollectAnimals::Clips {

// Below the success panel's node.
constexpr const char* kPanel = "Panel";
constexpr const char* kDim = "Dim";
// Below the controller's node.
constexpr const char* kHelpHand = "Help/HelpHand";

namespace Events {
constexpr const char* kSuccessFinished = "OnSuccessAnimationFinished";
constexpr const char* kHidden = "OnHelpAnimationHidden";
constexpr const char* kStopped = "OnHelpAnimationStoped";
}  // namespace Events

constexpr float kSuccessSeconds = 3.2f;
constexpr float kHelpSeconds = 2.6f;
constexpr float kHelpPressAt = 1.3f;
constexpr float kHelpHiddenAt = 2.1f;

std::shared_ptr<Engine::AnimatorController> SuccessAnimation();
std::shared_ptr<Engine::AnimatorController> HelpAnimation();

}  // namespace Pebblix::Minigames::CollectAnimals::Clips
