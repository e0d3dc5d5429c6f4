/*
 * Runs a round of the halves game from the help hand to the closing sequence. A placed item raises
 * a static event, which locks help and starts CompleteStepC; that plays the sound and fireworks,
 * hides the cards and reloads the scene for the next round. Animation events and button clicks can
 * also arrive by name through InvokeOperation.
 */
#include "minigames/matching_halves/matching_halves_controller.h"

#include "engine/core/log.h"
#include "minigames/base/progress.h"
#include "minigames/celebrations/fireworks_controller.h"
#include "minigames/matching_halves/initial_place.h"
#include "minigames/cards/card_clips.h"
#include "minigames/matching_halves/place.h"
#include "scene/navigation/scene_class.h"

namespace Pebblix::Scene::MinigameScene {

using Minigames::MatchingHalves::InitialPlace;
using Minigames::MatchingHalves::Item;

const SceneClass* MatchingHalvesController::ControllerClass() const {
  static const SceneClass* type = SceneClasses::Find("MatchingHalvesController");
  return type;
}

void MatchingHalvesController::OnCreate() {
  CardGameController::OnCreate();
  MatchingHalvesView::OnLevelLoadedEvent.Subscribe(this, [this] { OnLevelLoaded(); });
  // The event is static and outlives this controller, so OnReleaseResource must remove the
  // subscription.
  Item::OnItemSuccessfullyPlacedEvent.Subscribe(this, [this](Item&) { OnItemSuccessfullyPlaced(); });
}

void MatchingHalvesController::OnReleaseResource() {
  MatchingHalvesView::OnLevelLoadedEvent.Unsubscribe(this);
  Item::OnItemSuccessfullyPlacedEvent.Unsubscribe(this);
  CardGameController::OnReleaseResource();
}

void MatchingHalvesController::OnStart() {
  CardGameController::OnStart();
  MatchingHalvesView* view = View();
  if (view && view->gameItems.empty()) {
    // Nothing to play with (every picture missing): back to the menu rather than an empty screen.
    Engine::Log::Warning("MatchingHalvesController.OnStart() no objects; back to the menu");
    LoadScene(SceneClasses::MainController(), true);
  }
}

void MatchingHalvesController::OnHelpAnimationStarted() {
  MatchingHalvesView* view = View();
  InitialPlace* spot = view ? view->RightItemPlace() : nullptr;
  // Looked up afresh at each help run; an empty spot clears the item of the run before.
  activeItem = spot ? spot->SpotItem() : nullptr;
  Item* item = activeItem.Get();
  // Without an item the hand gets no new target, and its state stays as it was.
  if (!item) return;
  helpHandState = HelpHandState::GotoItem;
  // Positions are taken once, as the help starts; the hand's two targets are the item and the
  // helper at the place.
  activeItemPos = item->Transform().Position();
  if (Engine::Node* helper = handHelper.Get()) activePlacePos = helper->Transform().Position();
}

void MatchingHalvesController::OnItemSuccessfullyPlaced() {
  // Before the routine, so that help cannot start during the closing sequence.
  LockHelp();
  StartRoutine(CompleteStepC());
}

Engine::Routine MatchingHalvesController::CompleteStepC() {
  // Set before the first wait, because Item::RoundOver reads it. It is not cleared here: the
  // sequence ends by reloading the scene.
  StepCompleted = true;
  co_await Engine::WaitForSeconds{kBeforeComplete};
  PlayEffect(completeClip);
  co_await Engine::WaitForSeconds{kBeforeFireworks};
  if (Minigames::FireworksController* burst = fireworks.Get()) {
    // Made active before its routine is started on it. The routine belongs to the fireworks and is
    // not awaited, so the sequence here goes on alongside.
    burst->GetNode()->SetActive(true);
    burst->StartRoutine(burst->StartFireworksC());
  }
  co_await Engine::WaitForSeconds{kBeforeHide};
  MatchingHalvesView* view = View();
  if (view) {
    // The spots hide one after another. An empty reference still costs its pause, so three entries
    // take three pauses, and one more follows before the place hides.
    for (const auto& spot : view->InitialPlaces) {
      if (InitialPlace* s = spot.Get()) s->Hide();
      co_await Engine::WaitForSeconds{kBetweenSpots};
    }
  }
  co_await Engine::WaitForSeconds{kBetweenSpots};
  if (view && view->Place) view->Place->Hide();
  co_await Engine::WaitForSeconds{kAfterPlaceHide};
  // Read from the reference again, because the fireworks may have gone during the waits.
  if (Minigames::FireworksController* burst = fireworks.Get()) burst->GetNode()->SetActive(false);
  Minigames::Progress::ReloadOwnScene(*this);
}

const Minigames::OperationTable<MatchingHalvesController>& MatchingHalvesController::Operations() {
  namespace Events = Minigames::Cards::Events;
  static const Minigames::OperationTable<MatchingHalvesController> table{
      {Events::kGotoPlace, &MatchingHalvesController::OnHelpAnimationGotoPlace},
      {Events::kHidden, &MatchingHalvesController::OnHelpAnimationHidden},
      {Events::kStopped, &MatchingHalvesController::OnHelpAnimationStoped},
      {"OnHelpButtonClick", &MatchingHalvesController::OnHelpButtonClick},
      {"OnBackToMainMenuButtonClick", &MatchingHalvesController::OnBackToMainMenuButtonClick},
  };
  return table;
}

bool MatchingHalvesController::InvokeOperation(const std::string& name) {
  // This game's table comes first; the base class is asked only for a name not handled there.
  return Operations().Invoke(*this, name) || CardGameController::InvokeOperation(name);
}

}  // namespace Pebblix::Scene::MinigameScene
