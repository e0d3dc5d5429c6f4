/*
 * Joins the round's events to what follows them. Two static events come in, one when the places
 * are filled and one when a vehicle lands on its outline; the second locks the help and starts the
 * coroutine that plays out the win. That coroutine moves the cycle on, hides the places, lets
 * speech finish, then runs the vehicle's animation, the falling pictures and the reload in turn.
 * Meanwhile each update grows the copy that the help hand carries.
 */
#include "minigames/pick_vehicle/pick_vehicle_controller.h"

#include <cmath>

#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/anim/frame_smoothing.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "minigames/base/progress.h"
#include "minigames/celebrations/falling_down_animation.h"
#include "minigames/celebrations/falling_rain.h"
#include "minigames/pick_vehicle/initial_place.h"
#include "minigames/pick_vehicle/pick_vehicle_clips.h"
#include "minigames/pick_vehicle/place.h"
#include "scene/navigation/scene_class.h"

namespace Pebblix::Scene::MinigameScene {

using Minigames::PickVehicle::InitialPlace;
using Minigames::PickVehicle::Item;

const SceneClass* PickVehicleController::ControllerClass() const {
  static const SceneClass* type = SceneClasses::Find("PickVehicleController");
  return type;
}

void PickVehicleController::OnCreate() {
  CardGameController::OnCreate();
  // Both events are static and can outlive the controller, so OnReleaseResource has to unsubscribe
  // with the same key, or a later raise would call into a destroyed object.
  PickVehicleView::OnLevelLoadedEvent.Subscribe(this, [this] { OnLevelLoaded(); });
  Item::OnItemSuccessfullyPlacedEvent.Subscribe(this, [this](Item& item) { OnItemSuccessfullyPlaced(item); });
}

void PickVehicleController::OnReleaseResource() {
  PickVehicleView::OnLevelLoadedEvent.Unsubscribe(this);
  Item::OnItemSuccessfullyPlacedEvent.Unsubscribe(this);
  CardGameController::OnReleaseResource();
}

void PickVehicleController::OnStart() {
  CardGameController::OnStart();
  PickVehicleView* view = View();
  if (view && view->gameItems.empty()) {
    // Every picture missing: back to the menu rather than an empty landscape.
    Engine::Log::Warning("PickVehicleController.OnStart() no vehicles; back to the menu");
    LoadScene(SceneClasses::MainController(), true);
  }
}

void PickVehicleController::OnHelpAnimationStarted() {
  PickVehicleView* view = View();
  InitialPlace* place = view ? view->RightItemPlace() : nullptr;
  activeItem = place ? place->SlotItem() : nullptr;
  Item* item = activeItem.Get();
  if (!item || !item->outlineTransform) {
    activeItem = nullptr;
    return;
  }
  helpHandState = HelpHandState::GotoItem;
  activeItemPos = item->Transform().Position();
  activePlacePos = item->AnimationOffset();
}

void PickVehicleController::OnUpdate() {
  CardGameController::OnUpdate();
  Engine::Image* ghost = tempItem.Get();
  if (helpHandState != HelpHandState::GotoPlace || !ghost) return;
  // With kSmallest at 0.3 the target is 3.3333 * 0.3, about 1, which is full size; the copy sets
  // out from 0.9 * 0.3 = 0.27.
  const float target = kHelpItemScale * Item::kSmallest;
  const float now = ghost->Transform().LocalScale().x;
  if (now == target) return;
  float next = Engine::FrameSmoothing::Toward(now, target, kGhostScaleRate, Engine::Time::DeltaTime());
  // Smoothing closes in without landing exactly, so a remainder under kSettled is snapped to the
  // target; the equality test above then ends the work on later frames.
  if (std::abs(next - target) < Item::kSettled) next = target;
  ghost->Transform().SetLocalScale(next);
}

void PickVehicleController::PlayDragEnd() {
  if (PickVehicleView* view = View()) view->PlayHint(false);
  CardGameController::PlayDragEnd();
}

void PickVehicleController::OnItemSuccessfullyPlaced(Item& item) {
  LockHelp();
  StartRoutine(CompleteStepC(&item));
}

Engine::Routine PickVehicleController::CompleteStepC(Engine::Ref<Item> item) {
  StepCompleted = true;
  PickVehicleView* view = View();
  if (!view) co_return;
  // Moved on and stored before the first wait, so leaving during the celebration still counts this
  // vehicle as played.
  view->NextVariation();
  if (view->Place) view->Place->Hide();
  for (const auto& place : view->InitialPlaces) {
    if (InitialPlace* p = place.Get()) p->Hide();
    // The wait runs for a missing place too, so three places take 0.6 seconds before the title is
    // started.
    co_await Engine::WaitForSeconds{kBetweenHides};
  }
  const std::string key = item ? item->GetNode()->Name() : std::string();
  view->StartRoutine(view->ShowTitleC(key));
  // Running speech is waited out frame by frame, so that the praise does not talk over it; without
  // a sound manager there is no such wait.
  auto* sound = Common::Sound::SoundManager::Instance();
  while (sound && sound->IsPlayingSpeech()) co_await Engine::NextFrame{};
  view->PlayHint(true);
  co_await Engine::WaitForSeconds{kAfterPraise};
  // The reference is read again after the waits, since the vehicle may be gone by then.
  if (Item* placed = item.Get()) placed->PlayFinalAnimation();
  co_await Engine::WaitForSeconds{kFinalAnimationSeconds};

  Engine::Animator* celebration = finalAnimator.Get();
  Minigames::FallingRain::Pictures pictures = Minigames::FallingRain::Collect(celebration ? celebration->GetNode() : nullptr);
  if (celebration) celebration->SetEnabled(true);
  co_await Engine::WaitForSeconds{kBeforeRain};
  if (sound) sound->StopSoundFX();
  // The upper bound is exclusive, so the draw is 0 or 1 and the two clips have an even chance.
  std::shared_ptr<Engine::AudioClip> clip = Engine::Random::Global().Range(0, 2) == 0 ? complete1Clip : complete2Clip;
  Minigames::FallingRain::Until until;
  until.seconds = kRainSeconds;
  co_await Minigames::FallingRain::RainC(pictures, clip, until);
  co_await Engine::WaitForSeconds{kBeforeReload};
  Minigames::Progress::ReloadOwnScene(*this);
}

const Minigames::OperationTable<PickVehicleController>& PickVehicleController::Operations() {
  namespace Events = Minigames::PickVehicle::Clips::Events;
  static const Minigames::OperationTable<PickVehicleController> table{
      {Events::kStarted, &PickVehicleController::OnHelpAnimationStarted},
      {Events::kGotoPlace, &PickVehicleController::OnHelpAnimationGotoPlace},
      {Events::kHidden, &PickVehicleController::OnHelpAnimationHidden},
      {Events::kStopped, &PickVehicleController::OnHelpAnimationStoped},
      {"OnBackToMainMenuButtonClick", &PickVehicleController::OnBackToMainMenuButtonClick},
  };
  return table;
}

bool PickVehicleController::InvokeOperation(const std::string& name) {
  // Own names are tried first; one that the table does not hold goes on to the base controller.
  return Operations().Invoke(*this, name) || CardGameController::InvokeOperation(name);
}

}  // namespace Pebblix::Scene::MinigameScene
