// The game's animations (scene content): each vehicle's "Final" (it drives, sails or flies off),
// the celebration's start, and the help hand that shows by itself after a quiet while. The
// places pop in and hide with the card games' clips.
#pragma once
#include <memory>

#include "minigames/pick_vehicle/pick_vehicle_tables.h"

namespace Engine {
class AnimatorController;
}

namespace Pebblix::Minigames::PickVehicle::Clips {

constexpr const char* kFinalTrigger = "Final";
// Below the controller's node, where the help animator sits.
constexpr const char* kHelpHand = "Help/HelpHand";

namespace Events {
constexpr const char* kStarted = "OnHelpAnimationStarted";
constexpr const char* kGotoPlace = "OnHelpAnimationGotoPlace";
constexpr const char* kHidden = "OnHelpAnimationHidden";
constexpr const char* kStopped = "OnHelpAnimationStoped";
}  // namespace Events

constexpr float kFinalSeconds = 2.8f;
constexpr float kHelpWaitSeconds = 6;
constexpr float kHelpSeconds = 3.4f;
constexpr float kHelpGotoPlaceAt = 1.45f;
constexpr float kHelpHiddenAt = 2.9f;

std::shared_ptr<Engine::AnimatorController> FinalAnimation(Motion motion);
std::shared_ptr<Engine::AnimatorController> CelebrationAnimation();
std::shared_ptr<Engine::AnimatorController> HelpAnimation();

}  // namespace Pebblix::Minigames::PickVehicle::Clips
