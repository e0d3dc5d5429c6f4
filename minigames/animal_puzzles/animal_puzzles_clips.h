// The game's help animation (scene content): the hand shows, presses on a loose piece, carries
// its translucent copy to the piece's place and leaves. Paths are relative to the controller's
// node and name the nodes the scene builder makes.
#pragma once
#include <memory>

namespace Engine {
class AnimatorController;
}

namespace Pebblix::Minigames::AnimalPuzzles::Clips {

constexpr const char* kHelpHand = "Help/HelpHand";

// The operations the clip calls; the controller's table uses the same constants.
namespace Events {
constexpr const char* kGotoPlace = "OnHelpAnimationGotoPlace";
constexpr const char* kHidden = "OnHelpAnimationHidden";
constexpr const char* kStopped = "OnHelpAnimationStoped";
}  // namespace Events

constexpr float kHelpSeconds = 3.6f;
constexpr float kHelpGotoPlaceAt = 1.3f;
constexpr float kHelpFadeOutAt = 3.1f;
constexpr float kStoppedSeconds = 0.3f;

std::shared_ptr<Engine::AnimatorController> HelpAnimation();

}  // namespace Pebblix::Minigames::AnimalPuzzles::Clips
