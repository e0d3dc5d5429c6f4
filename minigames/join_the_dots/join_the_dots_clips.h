// The game's animations (scene content): a dot's three states and its pop-in (layer 1) and the
// help hand that goes to the dot to tap next (the level's farewell is the drawing set's). Paths
// are relative to the animator's node and name the nodes the scene builder makes.
#pragma once
#include <memory>

namespace Engine {
class AnimatorController;
}

namespace Pebblix::Minigames::JoinTheDots::Clips {

// Below the controller's node.
constexpr const char* kHelpHand = "Help/HelpHand";
// Below a dot: the disc that shows its state.
constexpr const char* kDotDisc = "Disc";

namespace Events {
constexpr const char* kHelpStarted = "OnHelpAnimationStarted";
constexpr const char* kHelpStopped = "OnHelpAnimationStoped";
}  // namespace Events

constexpr float kHelpSeconds = 3.2f;
constexpr float kHelpStartedAt = 0.2f;
constexpr float kHelpPressAt = 1.5f;
constexpr float kHelpStoppedAt = 2.8f;
// The next dot's pulse: a slow loop shown a few poses a second, so the window sleeps between.
constexpr float kPulseSeconds = 1.2f;
constexpr float kPulsePosesPerSecond = 6;

std::shared_ptr<Engine::AnimatorController> PointAnimation();
std::shared_ptr<Engine::AnimatorController> HelpAnimation();

}  // namespace Pebblix::Minigames::JoinTheDots::Clips
