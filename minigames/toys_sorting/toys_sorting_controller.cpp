/*
 * Runs the sounds, the help hand and the end of a level in the toy sorting game. Button clicks and
 * animation events arrive as names, are looked up in one table and move helpHandState on, while
 * OnUpdate reads that state each frame to steer the hand. The box's "emptied" event ends the
 * level: completing is set once and a routine plays the celebration, stores the next level and
 * reloads the scene. Fingers on toys lock the help through helpLock for as long as they hold.
 */
#include "minigames/toys_sorting/toys_sorting_controller.h"

#include <vector>

#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "minigames/base/progress.h"
#include "minigames/celebrations/falling_down_animation.h"
#include "minigames/celebrations/falling_rain.h"
#include "minigames/toys_sorting/background.h"
#include "minigames/toys_sorting/initial_place.h"
#include "minigames/toys_sorting/item.h"
#include "minigames/toys_sorting/place.h"
#include "minigames/toys_sorting/toys_sorting_clips.h"
#include "scene/navigation/scene_class.h"

namespace Pebblix::Scene::MinigameScene {

using Minigames::ToysSorting::Background;
using Minigames::ToysSorting::InitialPlace;
using Minigames::ToysSorting::Item;
using Minigames::ToysSorting::Place;
namespace Help = Minigames::Help;

// The lookup by name runs on the first call only; its result is kept for later calls and shared by
// every instance.
const SceneClass* ToysSortingController::ControllerClass() const {
  static const SceneClass* type = SceneClasses::Find("ToysSortingController");
  return type;
}

void ToysSortingController::OnCreate() {
  MinigameController<ToysSortingView>::OnCreate();
  if (Engine::Animator* help = HelpAnimator()) help->SetBool(Help::kLockedBool, false);
  // The event is reached through a static function rather than one box, and the handler captures a
  // raw this. OnReleaseResource therefore has to unsubscribe with the same key before the
  // controller goes.
  InitialPlace::OnInitialPlaceWasEmptiedEvent().Subscribe(this, [this] { OnInitialPlaceWasEmptied(); });
}

void ToysSortingController::OnReleaseResource() {
  InitialPlace::OnInitialPlaceWasEmptiedEvent().Unsubscribe(this);
  MinigameController<ToysSortingView>::OnReleaseResource();
}

void ToysSortingController::OnStart() {
  // The base start applies the saved model, which builds the level.
  MinigameController<ToysSortingView>::OnStart();
  ToysSortingView* view = View();
  // The resting place is remembered because OnUpdate moves the hand; it is the target to which the
  // Hidden state returns it.
  if (Engine::Image* hand = view ? view->HandImage.Get() : nullptr) handOriginalPos = hand->Transform().Position();
}

void ToysSortingController::OnUpdate() {
  ToysSortingView* view = View();
  // Each row pairs a state with a target and a rate. Changing helpHandState is thus enough to
  // redirect the hand from the next frame on.
  Help::SteerHand(view ? view->HandImage.Get() : nullptr, helpHandState,
                  {{HelpHandState::Hidden, handOriginalPos, kHiddenRate},
                   {HelpHandState::GotoItem, activeItemPos, kGotoItemRate},
                   {HelpHandState::GotoPlace, activePlacePos, kGotoPlaceRate}});
}

void ToysSortingController::PlaySuccess() {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(successClip);
}
void ToysSortingController::PlayDragStart() {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(dragStartClip);
}
void ToysSortingController::PlayDragEnd() {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(dragEndClip);
}

void ToysSortingController::HoldHelp(int pointerId) {
  Help::Stop(HelpAnimator());
  helpLock.Hold(HelpAnimator(), pointerId);
}

void ToysSortingController::ReleaseHelp(int pointerId) { helpLock.Release(HelpAnimator(), pointerId); }

void ToysSortingController::OnHelpButtonClick() {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  // A second click while the hand is under way passes false, as the state is no longer Hidden. A
  // successful start calls OnHelpAnimationStarted directly, not through the operation table.
  if (Help::TryStart(HelpAnimator(), helpHandState == HelpHandState::Hidden)) OnHelpAnimationStarted();
}

// Picks the hand's two targets. When there is no toy, no view or no free place, it returns with
// the state unchanged, so the hand stays at rest.
void ToysSortingController::OnHelpAnimationStarted() {
  InitialPlace* box = initialPlace.Get();
  Item* item = box ? box->CurrentItem() : nullptr;
  ToysSortingView* view = View();
  if (!item || !view) return;
  std::vector<Place*> empty;
  for (const auto& background : view->Backgrounds) {
    // The front of a box carries a Background with the same index as the box itself; the search
    // stops at the first match.
    if (!background || background->ColorIndex() != item->ColorIndex) continue;
    empty = background->EmptyPlaces();
    break;
  }
  if (empty.empty()) return;
  // The index relies on Range leaving out its upper bound: with 3 free places it must give 0, 1 or
  // 2.
  Place* place = empty[Engine::Random::Global().Range(0, static_cast<int>(empty.size()))];
  activeItem = item;
  helpHandState = HelpHandState::GotoItem;
  // Both positions are read once here, so the hand does not follow a toy that moves later.
  activeItemPos = item->Transform().Position();
  activePlacePos = place->Transform().Position();
}

// Reached by an animation event. If HideHelp has run in the meantime, activeItem is null and the
// late event does nothing.
void ToysSortingController::OnHelpAnimationGotoPlace() {
  Item* item = activeItem.Get();
  ToysSortingView* view = View();
  Engine::Image* hand = view ? view->HandImage.Get() : nullptr;
  if (!item || !hand) return;
  Help::Advance(helpHandState, HelpHandState::GotoItem, HelpHandState::GotoPlace);
  // The state is checked again after Advance, so the translucent copy is made only when the hand
  // is really heading for the place.
  if (helpHandState == HelpHandState::GotoPlace) Help::MakeGhost(hand->GetNode(), item->image.Get());
}

// Common end of the hidden and stopped events. Setting Hidden last sends the hand home in OnUpdate
// and lets the next click start the help again.
void ToysSortingController::HideHelp() {
  activeItem = nullptr;
  ToysSortingView* view = View();
  if (Engine::Image* hand = view ? view->HandImage.Get() : nullptr) Help::RemoveGhost(hand->GetNode());
  helpHandState = HelpHandState::Hidden;
}

void ToysSortingController::OnHelpAnimationHidden() { HideHelp(); }
void ToysSortingController::OnHelpAnimationStoped() { HideHelp(); }

const Minigames::OperationTable<ToysSortingController>& ToysSortingController::Operations() {
  namespace Events = Minigames::ToysSorting::Clips::Events;
  // One table serves every controller, which is why it holds member pointers and Invoke is given
  // the instance. The keys must match the names sent by the clips and buttons.
  static const Minigames::OperationTable<ToysSortingController> table{
      {Events::kGotoPlace, &ToysSortingController::OnHelpAnimationGotoPlace},
      {Events::kHidden, &ToysSortingController::OnHelpAnimationHidden},
      {Events::kStopped, &ToysSortingController::OnHelpAnimationStoped},
      {"OnHelpButtonClick", &ToysSortingController::OnHelpButtonClick},
      {"OnBackToMainMenuButtonClick", &ToysSortingController::OnBackToMainMenuButtonClick},
  };
  return table;
}

bool ToysSortingController::InvokeOperation(const std::string& name) {
  // The table of this class is asked first; the base class sees a name only if it was not handled
  // here.
  return Operations().Invoke(*this, name) || MinigameController<ToysSortingView>::InvokeOperation(name);
}

void ToysSortingController::OnInitialPlaceWasEmptied() {
  // A repeated event must not start a second celebration. Nothing sets the flag back to false; the
  // reloaded scene brings a new controller.
  if (completing) return;
  if (ToysSortingView* view = View(); view && view->sprites.empty()) {
    // Not one toy picture loaded: there is nothing to play, and a celebration would repeat.
    Engine::Log::Warning("ToysSortingController: no toy pictures; back to the menu");
    completing = true;
    OnBackToMainMenuButtonClick();
    return;
  }
  completing = true;
  helpLock.SetBusy(HelpAnimator(), true);
  Help::Stop(HelpAnimator());
  StartRoutine(LevelCompleteC());
}

// Waits 1 second, then rains for up to 7. The start box's 0.8 second clip begins before the wait,
// so it has run out when the rain starts.
Engine::Routine ToysSortingController::LevelCompleteC() {
  ToysSortingView* view = View();
  Minigames::FallingRain::Pictures pictures = Minigames::FallingRain::Collect(view ? view->FinalItemContainer.Get() : nullptr);
  if (Engine::Animator* animator = levelAnimator.Get()) animator->SetEnabled(true);
  co_await Engine::WaitForSeconds(kCompleteDelay);
  Minigames::FallingRain::Until until;
  until.seconds = kRainSeconds;
  co_await Minigames::FallingRain::RainC(pictures, completeClip, until);
  // The view is fetched again because it may have gone during the waits. NextLevel must come
  // before the reload, so that the new scene finds the new model.
  if (ToysSortingView* v = View()) v->NextLevel();
  Minigames::Progress::ReloadOwnScene(*this);
}

}  // namespace Pebblix::Scene::MinigameScene
