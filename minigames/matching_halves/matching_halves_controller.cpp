#include "minigames/matching_halves/matching_halves_controller.h"

#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "minigames/base/progress.h"
#include "minigames/celebrations/fireworks_controller.h"
#include "minigames/matching_halves/initial_place.h"
#include "minigames/matching_halves/item.h"
#include "minigames/matching_halves/matching_halves_clips.h"
#include "minigames/matching_halves/place.h"
#include "scene/navigation/scene_class.h"

namespace Pebblix::Scene::MinigameScene {

using Minigames::MatchingHalves::InitialPlace;
using Minigames::MatchingHalves::Item;
namespace Help = Minigames::Help;

namespace {
void PlayEffect(const std::shared_ptr<Engine::AudioClip>& clip) {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(clip);
}
}  // namespace

const SceneClass* MatchingHalvesController::ControllerClass() const {
  static const SceneClass* type = SceneClasses::Find("MatchingHalvesController");
  return type;
}

void MatchingHalvesController::OnCreate() {
  MinigameController<MatchingHalvesView>::OnCreate();
  helpAnimatorInUse = helpAnimator;
  helpLock.SetBusy(HelpAnimator(), true);
  MatchingHalvesView::OnLevelLoadedEvent.Subscribe(this, [this] { OnLevelLoaded(); });
  Item::OnItemSuccessfullyPlacedEvent.Subscribe(this, [this](Item& item) { OnItemSuccessfullyPlaced(item); });
}

void MatchingHalvesController::OnReleaseResource() {
  MatchingHalvesView::OnLevelLoadedEvent.Unsubscribe(this);
  Item::OnItemSuccessfullyPlacedEvent.Unsubscribe(this);
  MinigameController<MatchingHalvesView>::OnReleaseResource();
}

void MatchingHalvesController::OnStart() {
  // The base start applies the model: the view starts filling the row.
  MinigameController<MatchingHalvesView>::OnStart();
  MatchingHalvesView* view = View();
  if (Engine::Image* hand = view ? view->HandImage.Get() : nullptr) handOriginalPos = hand->Transform().Position();
  if (view && view->gameItems.empty()) {
    // Nothing to play with (every picture missing): back to the menu rather than an empty screen.
    Engine::Log::Warning("MatchingHalvesController.OnStart() no objects; back to the menu");
    LoadScene(SceneClasses::MainController(), true);
  }
}

void MatchingHalvesController::OnUpdate() {
  MatchingHalvesView* view = View();
  Help::SteerHand(view ? view->HandImage.Get() : nullptr, helpHandState,
                  {{HelpHandState::Hidden, handOriginalPos, kHiddenRate},
                   {HelpHandState::GotoItem, activeItemPos, kGotoItemRate},
                   {HelpHandState::GotoPlace, activePlacePos, kGotoPlaceRate}});
}

void MatchingHalvesController::OnLevelLoaded() {
  Help::Stop(HelpAnimator());
  helpLock.SetBusy(HelpAnimator(), false);
}

void MatchingHalvesController::HoldPicture(int pointerId) {
  helpLock.Hold(HelpAnimator(), pointerId);
  Help::Stop(HelpAnimator());
}

void MatchingHalvesController::ReleasePicture(int pointerId) { helpLock.Release(HelpAnimator(), pointerId); }

void MatchingHalvesController::PlaySuccess() { PlayEffect(successClip); }
void MatchingHalvesController::PlayDragEnd() { PlayEffect(dragEndClip); }

void MatchingHalvesController::OnHelpButtonClick() {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  if (Help::TryStart(HelpAnimator(), helpHandState == HelpHandState::Hidden)) OnHelpAnimationStarted();
}

void MatchingHalvesController::OnHelpAnimationStarted() {
  MatchingHalvesView* view = View();
  InitialPlace* spot = view ? view->RightItemPlace() : nullptr;
  activeItem = spot ? spot->SpotItem() : nullptr;
  Item* item = activeItem.Get();
  if (!item) return;
  helpHandState = HelpHandState::GotoItem;
  activeItemPos = item->Transform().Position();
  if (Engine::Node* helper = handHelper.Get()) activePlacePos = helper->Transform().Position();
}

void MatchingHalvesController::OnHelpAnimationGotoPlace() {
  Help::Advance(helpHandState, HelpHandState::GotoItem, HelpHandState::GotoPlace);
  MatchingHalvesView* view = View();
  Engine::Image* hand = view ? view->HandImage.Get() : nullptr;
  Item* item = activeItem.Get();
  if (helpHandState != HelpHandState::GotoPlace || !hand || !item) return;
  tempItem = Minigames::Cards::MakeCardGhost(hand->GetNode(), *item, kGhostScale);
}

void MatchingHalvesController::OnHelpAnimationHidden() {
  activeItem = nullptr;
  MatchingHalvesView* view = View();
  if (Engine::Image* hand = view ? view->HandImage.Get() : nullptr) Help::RemoveGhost(hand->GetNode());
  tempItem = nullptr;
  helpHandState = HelpHandState::Hidden;
}

void MatchingHalvesController::OnHelpAnimationStoped() { OnHelpAnimationHidden(); }

void MatchingHalvesController::OnItemSuccessfullyPlaced(Item& /*item*/) {
  helpLock.SetBusy(HelpAnimator(), true);
  StartRoutine(CompleteStepC());
}

Engine::Routine MatchingHalvesController::CompleteStepC() {
  StepCompleted = true;
  co_await Engine::WaitForSeconds{kBeforeComplete};
  PlayEffect(completeClip);
  co_await Engine::WaitForSeconds{kBeforeFireworks};
  if (Minigames::FireworksController* burst = fireworks.Get()) {
    burst->GetNode()->SetActive(true);
    burst->StartRoutine(burst->StartFireworksC());
  }
  co_await Engine::WaitForSeconds{kBeforeHide};
  MatchingHalvesView* view = View();
  if (view) {
    for (const auto& spot : view->InitialPlaces) {
      if (InitialPlace* s = spot.Get()) s->Hide();
      co_await Engine::WaitForSeconds{kBetweenSpots};
    }
  }
  co_await Engine::WaitForSeconds{kBetweenSpots};
  if (view && view->Place) view->Place->Hide();
  co_await Engine::WaitForSeconds{kAfterPlaceHide};
  if (Minigames::FireworksController* burst = fireworks.Get()) burst->GetNode()->SetActive(false);
  Minigames::Progress::ReloadOwnScene(*this);
}

const Minigames::OperationTable<MatchingHalvesController>& MatchingHalvesController::Operations() {
  namespace Events = Minigames::MatchingHalves::Clips::Events;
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
  return Operations().Invoke(*this, name) || MinigameController<MatchingHalvesView>::InvokeOperation(name);
}

}  // namespace Pebblix::Scene::MinigameScene
