// The game's animations (scene content): the help hand that points at the car by itself, the
// car's bounce while it moves, the marks' three states and the road pointer's loop. Paths are
// relative to the animator's node and name the nodes the scene builder makes.
#pragma once
#include <memory>

namespace Engine {
class AnimatorController;
}

namespace Pebblix::Minigames::DrawingShapes::Clips {

// Below the controller's node.
constexpr const char* kHelpHand = "Help/HelpHand";
// Below a car: its picture (the car node itself turns with the road).
constexpr const char* kCarPicture = "Picture";
// Below a mark: the ring and the disc that fills it.
constexpr const char* kMarkRing = "Ring";
constexpr const char* kMarkDisc = "Disc";

namespace Events {
constexpr const char* kHelpStarted = "OnHelpAnimationStarted";
constexpr const char* kHelpStopped = "OnHelpAnimationStoped";
constexpr const char* kPointerWillAppear = "OnPointerWillAppear";
constexpr const char* kPointerDidDisappear = "OnPointerDidDisappear";
}  // namespace Events

constexpr float kHelpWaitSeconds = 5;
constexpr float kHelpSeconds = 3.2f;
constexpr float kHelpStoppedAt = 2.6f;
constexpr float kPointerSeconds = 3.2f;
constexpr float kPointerFadedAt = 2.9f;

std::shared_ptr<Engine::AnimatorController> HelpAnimation();
std::shared_ptr<Engine::AnimatorController> CarAnimation();
std::shared_ptr<Engine::AnimatorController> MarkAnimation();
std::shared_ptr<Engine::AnimatorController> PointerAnimation();

}  // namespace Pebblix::Minigames::DrawingShapes::Clips
