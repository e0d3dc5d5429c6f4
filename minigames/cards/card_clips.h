// The animations the card games share: a slot (or place) popping in when enabled or rebound, and
// its "Hide"; and the help hand that carries the right card to its place.
#pragma once
#include <memory>

namespace Engine {
class AnimatorController;
}

namespace Pebblix::Minigames::Cards {

constexpr float kAppearSeconds = 0.45f;
constexpr float kHideSeconds = 0.35f;

std::shared_ptr<Engine::AnimatorController> AppearAnimation();

}  // namespace Pebblix::Minigames::Cards

namespace Pebblix::Minigames::Cards {

// Below the controller's node, where the help animator sits.
constexpr const char* kHelpHand = "Help/HelpHand";

// The operations the help clip calls on the controller; the controllers' tables use the same
// constants.
namespace Events {
constexpr const char* kGotoPlace = "OnHelpAnimationGotoPlace";
constexpr const char* kHidden = "OnHelpAnimationHidden";
constexpr const char* kStopped = "OnHelpAnimationStoped";
}  // namespace Events

constexpr float kHelpSeconds = 3.4f;
constexpr float kHelpGotoPlaceAt = 1.45f;
constexpr float kHelpHiddenAt = 2.9f;

// The hand shows, presses on the right card, carries its copy to the place and leaves.
std::shared_ptr<Engine::AnimatorController> HelpAnimation();

}  // namespace Pebblix::Minigames::Cards
