/*
 * Drives a round from the scene's start to its reload. OnCreate subscribes to the static view and
 * item events, and a placed card then starts CompleteStepC. That routine sets StepCompleted, which
 * cards and places read to tell that the round is over, celebrates, and hides the row and the
 * cards. It ends in a reload for the next pattern or continues into LevelCompleteC, which reloads
 * after the falling pictures.
 */
#include "minigames/what_comes_next/what_comes_next_controller.h"

#include <vector>

#include "common/utils/my_extensions.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "minigames/base/progress.h"
#include "minigames/celebrations/falling_down_animation.h"
#include "minigames/celebrations/falling_rain.h"
#include "minigames/celebrations/fireworks_controller.h"
#include "minigames/what_comes_next/initial_place.h"
#include "minigames/what_comes_next/item.h"
#include "minigames/what_comes_next/place.h"
#include "minigames/cards/card_clips.h"
#include "minigames/what_comes_next/what_comes_next_clips.h"
#include "scene/navigation/scene_class.h"

namespace Pebblix::Scene::MinigameScene {

using Minigames::WhatComesNext::InitialPlace;
using Minigames::WhatComesNext::Item;
using Minigames::WhatComesNext::Place;

const SceneClass* WhatComesNextController::ControllerClass() const {
  // The lookup by name runs once; later calls return the stored result.
  static const SceneClass* type = SceneClasses::Find("WhatComesNextController");
  return type;
}

void WhatComesNextController::OnCreate() {
  CardGameController::OnCreate();
  WhatComesNextView::OnLevelLoadedEvent.Subscribe(this, [this](Common::Model::MinigameModel&) { OnLevelLoaded(); });
  Item::OnItemSuccessfullyPlacedEvent.Subscribe(this, [this](Item&) { OnItemSuccessfullyPlaced(); });
}

void WhatComesNextController::OnReleaseResource() {
  // The events are static and their callbacks capture this, so they must be dropped before the
  // controller goes away.
  WhatComesNextView::OnLevelLoadedEvent.Unsubscribe(this);
  Item::OnItemSuccessfullyPlacedEvent.Unsubscribe(this);
  CardGameController::OnReleaseResource();
}

void WhatComesNextController::OnStart() {
  // The base start applies the model: the view shows the background and starts the row.
  CardGameController::OnStart();
  WhatComesNextView* view = View();
  // Cleared only after the base start has applied the model, so the request for a new background
  // and order is still there during that step and does not carry over to the next load.
  if (auto model = GameModel()) model->NextState = false;
  if (view && static_cast<int>(view->gameItems.size()) < WhatComesNextView::RequiredItems()) {
    // Too many pictures missing for the patterns: back to the menu rather than an empty row.
    Engine::Log::Warning("WhatComesNextController.OnStart() too few objects; back to the menu");
    LoadScene(SceneClasses::MainController(), true);
  }
}

void WhatComesNextController::OnHelpAnimationStarted() {
  WhatComesNextView* view = View();
  InitialPlace* slot = view ? view->RightItemPlace() : nullptr;
  // Assigned even when there is no slot, which clears an item left from an earlier help run.
  activeItem = slot ? slot->SlotItem() : nullptr;
  Item* item = activeItem.Get();
  if (!item) return;
  Place* target = nullptr;
  for (const auto& place : view->Places) {
    // There is no break, so if several places matched, the last one would be the target.
    if (place && place->ComparableWithItem(*item)) target = place.Get();
  }
  if (!target) {
    Engine::Log::Warning("OnHelpAnimationStarted() Item place cannot be null");
    activeItem = nullptr;
    return;
  }
  // Reached only when both ends of the path are known; on the early returns the hand's state stays
  // as it was. The two world positions are taken once, here.
  helpHandState = HelpHandState::GotoItem;
  activeItemPos = item->Transform().Position();
  activePlacePos = target->Transform().Position();
}

void WhatComesNextController::OnItemSuccessfullyPlaced() {
  // Help is locked before the routine starts, since the card it would point at has just been
  // placed.
  LockHelp();
  StartRoutine(CompleteStepC());
}

Engine::Routine WhatComesNextController::CompleteStepC() {
  // Set ahead of the first wait, so that taps on the places are already ignored during the pauses
  // and the fireworks.
  StepCompleted = true;
  co_await Engine::WaitForSeconds{kBeforeFireworks};
  if (Minigames::FireworksController* burst = fireworks.Get()) co_await burst->StartFireworksC();
  co_await Engine::WaitForSeconds{kAfterFireworks};
  WhatComesNextView* view = View();
  if (!view) co_return;
  // A copy is shuffled, so the places vanish in random order while the view's own list keeps the
  // order of the row.
  std::vector<Engine::Ref<Place>> places = view->Places;
  Common::Utils::MyExtensions::Shuffle(places);
  for (const auto& place : places) {
    if (Place* p = place.Get()) p->Hide();
    // The pause also runs for an empty entry, so the length of the sequence depends only on the
    // number of entries: ten would take 1 s.
    co_await Engine::WaitForSeconds{kBetweenHides};
  }
  for (const auto& slot : view->InitialPlaces) {
    if (InitialPlace* s = slot.Get()) s->Hide();
    co_await Engine::WaitForSeconds{kBetweenHides};
  }
  // NextStep picks the ending: true reloads the scene after a short wait, false falls through to
  // the level's celebration.
  if (view->NextStep()) {
    co_await Engine::WaitForSeconds{kBeforeReload};
    Minigames::Progress::ReloadOwnScene(*this);
    co_return;
  }
  co_await LevelCompleteC();
}

Engine::Routine WhatComesNextController::LevelCompleteC() {
  WhatComesNextView* view = View();
  Minigames::FallingRain::Pictures pictures = Minigames::FallingRain::Collect(view ? view->ItemsContainer() : nullptr);
  if (Engine::Animator* level = levelAnimator.Get()) {
    // The scene builds this animator disabled, so the star needs it enabled as well as triggered.
    level->SetEnabled(true);
    level->SetTrigger(Minigames::WhatComesNext::Clips::kCompleteTrigger);
  }
  co_await Engine::WaitForSeconds{kBeforeRain};
  Minigames::FallingRain::Until until;
  until.seconds = kRainSeconds;
  // The local shared pointer keeps the clip alive until the rain has ended.
  std::shared_ptr<Engine::AudioClip> clip = completeClip;
  co_await Minigames::FallingRain::RainC(pictures, clip, until);
  // NextState makes the next load pick a new background and a new order of patterns.
  Minigames::Progress::ReloadOwnScene(*this);
}

const Minigames::OperationTable<WhatComesNextController>& WhatComesNextController::Operations() {
  namespace Events = Minigames::Cards::Events;
  // Built once on first use. It maps names to member functions, so the help animation's events and
  // the buttons' operations can be called by string.
  static const Minigames::OperationTable<WhatComesNextController> table{
      {Events::kGotoPlace, &WhatComesNextController::OnHelpAnimationGotoPlace},
      {Events::kHidden, &WhatComesNextController::OnHelpAnimationHidden},
      {Events::kStopped, &WhatComesNextController::OnHelpAnimationStoped},
      {"OnHelpButtonClick", &WhatComesNextController::OnHelpButtonClick},
      {"OnBackToMainMenuButtonClick", &WhatComesNextController::OnBackToMainMenuButtonClick},
  };
  return table;
}

bool WhatComesNextController::InvokeOperation(const std::string& name) {
  // The own table is tried first; the base class is asked only when the name is not found there.
  return Operations().Invoke(*this, name) || CardGameController::InvokeOperation(name);
}

}  // namespace Pebblix::Scene::MinigameScene
