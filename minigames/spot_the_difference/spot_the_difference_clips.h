// The game's animations (scene content): the found ring of a spot and its "Hide", the ticks and
// their strip, the page turn of the book and the help hand. Each builder returns a new controller
// that the scene shares between the animators of its kind. Paths are relative to the animator's
// node and name the nodes the scene builder makes.
#pragma once
#include <memory>

namespace Engine {
class AnimatorController;
}

namespace Pebblix::Minigames::SpotTheDifference::Clips {

// Spot nodes: a ring child and a circle collider on the spot itself.
constexpr const char* kRing = "Ring";
// Tick nodes: the star shown while checked.
constexpr const char* kStar = "Star";
// Below the book: the turning page and its two faces, each with a shade over its picture.
constexpr const char* kTurningPage = "AnimPage";
constexpr const char* kFrontFace = "AnimPage/Front";
constexpr const char* kBackFace = "AnimPage/Back";
constexpr const char* kFrontShade = "AnimPage/Front/Shade";
constexpr const char* kBackShade = "AnimPage/Back/Shade";
// Below the controller's node.
constexpr const char* kHelpHand = "Help/HelpHand";

// The operations the clips call: the controller's help steering, the strip's level change and
// the book's end of turn. The handlers' tables use the same constants.
namespace Events {
constexpr const char* kGotoItem2 = "OnHelpAnimationGotoItem2";
constexpr const char* kHidden = "OnHelpAnimationHidden";
constexpr const char* kStopped = "OnHelpAnimationStoped";
constexpr const char* kSetHidden = "HelpHandSetHidden";
constexpr const char* kChangeLevel = "OnChangeLevelAnimation";
constexpr const char* kPageTurned = "OnNextPageAnimationFinished";
}  // namespace Events

constexpr float kTurnSeconds = 0.9f;
constexpr float kHelpSeconds = 3.4f;
constexpr float kHelpGotoItem2At = 1.45f;
constexpr float kHelpHiddenAt = 2.9f;
constexpr float kStoppedSeconds = 0.3f;
constexpr float kChangeLevelAt = 0.25f;

std::shared_ptr<Engine::AnimatorController> SpotAnimation();
std::shared_ptr<Engine::AnimatorController> TickAnimation();
std::shared_ptr<Engine::AnimatorController> StripAnimation();
std::shared_ptr<Engine::AnimatorController> BookAnimation();
std::shared_ptr<Engine::AnimatorController> HelpAnimation();

}  // namespace Pebblix::Minigames::SpotTheDifference::Clips
