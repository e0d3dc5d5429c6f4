// The game's help animation (scene content); the spots and the place pop in and hide with the
// card games' AppearAnimation. Paths are relative to the animator's node and name the nodes the
// scene builder makes.
#pragma once
#include <memory>

namespace Engine {
class AnimatorController;
}

namespace Pebblix::Minigames::MatchingHalves::Clips {

// Below the controller's node.
constexpr const char* kHelpHand = "Help/HelpHand";

// The operations the help clip calls on the controller; its table uses the same constants.
namespace Events {
constexpr const char* kGotoPlace = "OnHelpAnimationGotoPlace";
constexpr const char* kHidden = "OnHelpAnimationHidden";
constexpr const char* kStopped = "OnHelpAnimationStoped";
}  // namespace Events

constexpr float kHelpSeconds = 3.4f;
constexpr float kHelpGotoPlaceAt = 1.45f;
constexpr float kHelpHiddenAt = 2.9f;

std::shared_ptr<Engine::AnimatorController> HelpAnimation();

}  // namespace Pebblix::Minigames::MatchingHalves::Clips
