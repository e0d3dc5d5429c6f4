// The game's animations (scene content): the drop places popping up, an animal appearing in the
// side panel, the panel's title and outline, the title card, the continent buttons, the end of a
// continent and the help hand. Paths are relative to the animator's node.
#pragma once
#include <memory>

namespace Engine {
class AnimatorController;
}

namespace Pebblix::Minigames::WorldOfAnimals::Clips {

// Below the controller's node.
constexpr const char* kHelpHand = "Help/HelpHand";
constexpr const char* kShowTrigger = "Show";
constexpr const char* kHideTrigger = "Hide";
constexpr const char* kCompleteTrigger = "Complete";

// The operations the clips call. The handlers' tables use the same constants.
namespace Events {
constexpr const char* kShowFinished = "OnShowAnimationFinished";
constexpr const char* kTitleDidAppear = "OnLocationTitleDidAppear";
constexpr const char* kHideFinished = "OnHideAnimationFinished";
constexpr const char* kGotoPlace = "OnHelpAnimationGotoPlace";
constexpr const char* kHidden = "OnHelpAnimationHidden";
constexpr const char* kStopped = "OnHelpAnimationStoped";
}  // namespace Events

constexpr float kPlaceAppearSeconds = 0.35f;
constexpr float kAnimalAppearSeconds = 0.5f;
constexpr float kPreviewTitleAt = 0.7f;
constexpr float kPreviewSeconds = 3.6f;
constexpr float kHelpSeconds = 3.4f;
constexpr float kHelpGotoPlaceAt = 1.4f;
constexpr float kHelpHiddenAt = 2.9f;

// A drop place: pops up from nothing when activated.
std::shared_ptr<Engine::AnimatorController> PlaceAnimation();
// An animal in the panel: grows in, then calls OnShowAnimationFinished.
std::shared_ptr<Engine::AnimatorController> AnimalAnimation();
// The outlines: shown; "Hide" fades them out.
std::shared_ptr<Engine::AnimatorController> OutlineAnimation();
// The animal's name in the panel: hidden; "Show" pops it in and keeps it; "Hide" fades it out.
std::shared_ptr<Engine::AnimatorController> PanelTitleAnimation();
// The title card: fades in, the name is spoken, fades out and calls OnHideAnimationFinished.
std::shared_ptr<Engine::AnimatorController> PreviewAnimation();
// A continent button pops in after `delay` seconds, then stands still.
std::shared_ptr<Engine::AnimatorController> MenuButtonAnimation(float delay);
// "Complete": the panel slides off the right edge while the map zooms out.
std::shared_ptr<Engine::AnimatorController> LevelAnimation(float panelWidth);
std::shared_ptr<Engine::AnimatorController> HelpAnimation();

}  // namespace Pebblix::Minigames::WorldOfAnimals::Clips
