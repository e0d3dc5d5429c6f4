// The game's animations (scene content): a card's appearance, turning over and back, its found
// pop, its vanishing and its found look at once when continuing; and the level-up flash of the
// controller's node. Paths are relative to the animator's node and name the nodes the scene
// builder makes.
#pragma once
#include <memory>

namespace Engine {
class AnimatorController;
}

namespace Pebblix::Minigames::RememberAnimals::Clips {

// Below a card's node: the back (tapped to turn the card) and the face with the picture.
constexpr const char* kBack = "Back";
constexpr const char* kFace = "Face";
// Below the controller's node: the flash of the level-up celebration.
constexpr const char* kCompleteFlash = "CompleteFlash";

// Card triggers.
constexpr const char* kOpenTrigger = "Open";
constexpr const char* kCloseTrigger = "Close";
constexpr const char* kSuccessTrigger = "Success";
constexpr const char* kHideTrigger = "Hide";
constexpr const char* kShowSuccessfulTrigger = "ShowSuccessful";
// The controller's celebration trigger.
constexpr const char* kCompleteTrigger = "Complete";

// The operation the opening calls on the card when it ends.
namespace Events {
constexpr const char* kOpenAnimationCompleted = "OnOpenAnimationCompleted";
}  // namespace Events

constexpr float kAppearSeconds = 0.35f;
constexpr float kTurnSeconds = 0.4f;
constexpr float kSuccessSeconds = 0.45f;
constexpr float kHideSeconds = 0.35f;

std::shared_ptr<Engine::AnimatorController> CardAnimation();
std::shared_ptr<Engine::AnimatorController> CompleteAnimation();

}  // namespace Pebblix::Minigames::RememberAnimals::Clips
