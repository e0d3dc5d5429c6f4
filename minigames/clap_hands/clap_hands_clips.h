// The game's animations (scene content): a paw's strike and pull-away, the playing field's role
// swaps and end, the choice screen's exit, the counter, the false-alarm marks, the chain, the
// splash and the help hand. Paths are relative to the animator's node and name the nodes the
// scene builder makes.
#pragma once
#include <memory>

namespace Engine {
class AnimatorController;
}

namespace Pebblix::Minigames::ClapHands::Clips {

// Below a paw's node: the picture of the paw that moves.
constexpr const char* kArm = "Arm";
// Below the playing field: each side's buttons, the marks of the indicator and the controls group.
constexpr const char* kControls = "Controls";
constexpr const char* kLeftAttack = "Controls/LeftAttack";
constexpr const char* kLeftAvoid = "Controls/LeftAvoid";
constexpr const char* kRightAttack = "Controls/RightAttack";
constexpr const char* kRightAvoid = "Controls/RightAvoid";
constexpr const char* kIndicator = "Indicator";
constexpr const char* kLeftMarks = "Indicator/LeftMarks";
constexpr const char* kRightMarks = "Indicator/RightMarks";
// Below a counter: its number; below a mark: its lit print; below a splash: the burst.
constexpr const char* kNumber = "Number";
constexpr const char* kLit = "Lit";
constexpr const char* kBurst = "Burst";
// Below the controller's node.
constexpr const char* kHelpHand = "Help/HelpHand";

namespace Events {
constexpr const char* kAttack = "OnAttackAnimation";
constexpr const char* kAvoidAttack = "OnAvoidAttackAnimation";
constexpr const char* kUpdateNumber = "OnUpdateNumberAnimation";
constexpr const char* kHelpStarted = "OnHelpAnimationStarted";
constexpr const char* kHelpStopped = "OnHelpAnimationStoped";
}  // namespace Events

// The strike winds up first, so that the defender sees it coming.
constexpr float kStrikeArrivesAt = 0.5f;
constexpr float kStrikeSeconds = 0.8f;
constexpr float kPullAwayAt = 0.1f;
constexpr float kPullAwaySeconds = 0.6f;
constexpr float kStrikeReach = 230;   // towards the other paw
constexpr float kPullAwayReach = 260;  // away from it
constexpr float kSwapSeconds = 0.6f;
constexpr float kMenuExitSeconds = 2;
constexpr float kMenuFadeSeconds = 0.5f;
constexpr float kHelpSeconds = 3;
constexpr float kHelpFadeOutAt = 2.5f;

std::shared_ptr<Engine::AnimatorController> PawAnimation(bool leftPaw);
std::shared_ptr<Engine::AnimatorController> LevelAnimation();
std::shared_ptr<Engine::AnimatorController> MenuAnimation();
std::shared_ptr<Engine::AnimatorController> CounterAnimation();
std::shared_ptr<Engine::AnimatorController> MarkAnimation();
std::shared_ptr<Engine::AnimatorController> ChainAnimation();
std::shared_ptr<Engine::AnimatorController> SplashAnimation();
std::shared_ptr<Engine::AnimatorController> HelpAnimation();

}  // namespace Pebblix::Minigames::ClapHands::Clips
