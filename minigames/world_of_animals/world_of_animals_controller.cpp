/*
 * Drives the scene around the map: the continent menu, the help hand and the end of a level. A
 * menu press stores the level in the model, flies a copy of the button to the middle and reloads
 * the scene, whose start builds the level from that model. When the map reports completion, the
 * panel slides out, pictures rain down, the view steps to the next level and the scene reloads
 * again. A hint takes helpHandState from Hidden through GotoAnimal and GotoPlace back to Hidden;
 * the clip's events move it on by name through InvokeOperation, and OnUpdate steers the hand to
 * match.
 */
#include "minigames/world_of_animals/world_of_animals_controller.h"

#include <charconv>
#include <vector>

#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/widgets/button.h"
#include "minigames/base/progress.h"
#include "minigames/celebrations/falling_down_animation.h"
#include "minigames/celebrations/falling_rain.h"
#include "minigames/world_of_animals/animal_item.h"
#include "minigames/world_of_animals/initial_place.h"
#include "minigames/world_of_animals/map.h"
#include "minigames/world_of_animals/place.h"
#include "minigames/world_of_animals/world_of_animals_clips.h"
#include "scene/navigation/scene_class.h"

namespace Pebblix::Scene::MinigameScene {

using Minigames::WorldOfAnimals::AnimalItem;
using Minigames::WorldOfAnimals::InitialPlace;
using Minigames::WorldOfAnimals::Map;
using Minigames::WorldOfAnimals::Place;
namespace Help = Minigames::Help;

namespace {

void PlayFX(const std::shared_ptr<Engine::AudioClip>& clip) {
  if (auto* sound = Common::Sound::SoundManager::Instance(); sound && clip) sound->PlaySoundFX(clip);
}

}  // namespace

const SceneClass* WorldOfAnimalsController::ControllerClass() const {
  static const SceneClass* type = SceneClasses::Find("WorldOfAnimalsController");
  return type;
}

void WorldOfAnimalsController::OnCreate() {
  MinigameController<WorldOfAnimalsView>::OnCreate();
  // Locked until the first animal has been shown.
  helpLock.SetBusy(HelpAnimator(), true);
  Map::OnCompleteEvent().Subscribe(this, [this] { OnLevelComplete(); });
}

// Undoes OnCreate in reverse. The event is static and its handler captures this, so the
// subscription must not outlive the controller.
void WorldOfAnimalsController::OnReleaseResource() {
  Map::OnCompleteEvent().Unsubscribe(this);
  MinigameController<WorldOfAnimalsView>::OnReleaseResource();
}

void WorldOfAnimalsController::OnStart() {
  // The base start applies the saved model, which builds the level.
  MinigameController<WorldOfAnimalsView>::OnStart();
  WorldOfAnimalsView* view = View();
  // The hand's position in the scene becomes its resting place, to which UpdateHand sends it back
  // whenever the state is Hidden.
  if (Engine::Image* hand = view ? view->HandImage.Get() : nullptr) handOriginalPos = hand->Transform().Position();
}

void WorldOfAnimalsController::OnUpdate() { UpdateHand(); }

// The button's node name is its level number, and the whole name must be digits a number can be
// read from: "3" gives 3, while "3a" or an empty name sets level 1 and returns without animation
// or reload.
void WorldOfAnimalsController::OnMenuButtonClick(Engine::Node* button) {
  WorldOfAnimalsView* view = View();
  auto model = view ? view->Model() : nullptr;
  if (!button || !model) return;
  const std::string& name = button->Name();
  int level = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), level);
  if (error != std::errc{} || end != name.data() + name.size()) {
    model->Level = 1;
    return;
  }
  model->Level = level;
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  Engine::Node* menu = view->MainMenu.Get();
  if (!menu) return;
  // The copy hangs under the menu's parent, so it stays visible when the menu is switched off
  // below.
  Engine::Node* copy = Engine::Instantiate(button, menu->Parent(), true);
  // The button's own animation drives its scale, which the flight needs to set itself. The copy
  // also takes no further presses.
  if (auto* animator = copy->GetComponent<Engine::Animator>()) animator->SetEnabled(false);
  if (auto* pressable = copy->GetComponent<Engine::Button>()) pressable->interactable = false;
  menu->SetActive(false);
  // The model is captured as a shared pointer, so it lasts until the flight ends. Progress is
  // marked only then, right before the reload.
  StartRoutine(AnimatePressedMenuButtonC(copy, [this, model] {
    model->HasProgress = true;
    Minigames::Progress::ReloadOwnScene(*this);
  }));
}

// Flies the button to the menu's centre, pauses, then swells and fades it. The copy can vanish
// during a wait, so the reference is read again in each frame; if it is gone, the routine ends and
// completeCallback is not called.
Engine::Routine WorldOfAnimalsController::AnimatePressedMenuButtonC(Engine::Ref<Engine::Node> button, std::function<void()> completeCallback) {
  WorldOfAnimalsView* view = View();
  Engine::Node* menu = view ? view->MainMenu.Get() : nullptr;
  Engine::Node* node = button.Get();
  if (!node || !menu) co_return;
  const Engine::Vec3 startScale = node->Transform().LocalScale();
  const Engine::Vec2 startPosition = node->Transform().Position();
  const Engine::Vec2 targetPosition = menu->Transform().Position();
  const Engine::Vec3 flyScale{kFlyScale, kFlyScale, 1};
  // t grows with frame time, so the flight lasts about 1 / kFlyRate seconds at any frame rate. e
  // eases out: at t = 0.5 it is already 0.75.
  for (float t = 0; t <= 1; t += kFlyRate * Engine::Time::DeltaTime()) {
    Engine::Node* copy = button.Get();
    if (!copy) co_return;
    const float e = t * (2 - t);
    copy->Transform().SetLocalScale(Engine::Vec3::Lerp(startScale, flyScale, e));
    copy->Transform().SetPosition(Engine::Vec2::Lerp(startPosition, targetPosition, e));
    co_await Engine::NextFrame{};
  }
  co_await Engine::WaitForSeconds(kFlyPause);
  PlayFX(appearanceClip);
  node = button.Get();
  if (!node) co_return;
  auto* group = node->AddComponent<Engine::CanvasGroup>();
  const Engine::Vec3 growFrom = node->Transform().LocalScale();
  const Engine::Vec3 growTo{kGrowScale, kGrowScale, 1};
  for (float t = 0; t <= 1; t += kGrowRate * Engine::Time::DeltaTime()) {
    Engine::Node* copy = button.Get();
    if (!copy) co_return;
    // Squaring t makes a slow start: halfway through, alpha is still 0.75 and the growth is a
    // quarter done.
    group->alpha = 1 - t * t;
    copy->Transform().SetLocalScale(Engine::Vec3::Lerp(growFrom, growTo, t * t));
    co_await Engine::NextFrame{};
  }
  // The last t drawn in the loop can be a little below 1, so the end value is set outright.
  group->alpha = 0;
  if (completeCallback) completeCallback();
}

// The flag lets the end sequence start once, even if the event comes again. Help is locked before
// it is stopped, so no new hint can slip in between.
void WorldOfAnimalsController::OnLevelComplete() {
  if (completing) return;
  completing = true;
  SetHelpBusy(true);
  StopHelp();
  StartRoutine(LevelCompleteC());
}

// Gathers the pictures before the first wait, then runs the slide, the rain and the level change
// one after the other.
Engine::Routine WorldOfAnimalsController::LevelCompleteC() {
  WorldOfAnimalsView* view = View();
  Minigames::FallingRain::Pictures pictures = Minigames::FallingRain::Collect(view ? view->Animals() : nullptr);
  co_await Engine::WaitForSeconds(kCompleteDelay);
  if (Engine::Animator* animator = levelAnimator.Get()) {
    animator->SetEnabled(true);
    animator->SetTrigger(Minigames::WorldOfAnimals::Clips::kCompleteTrigger);
  }
  co_await Engine::WaitForSeconds(kCompleteAnimationSeconds);
  Minigames::FallingRain::Until until;
  until.seconds = kRainSeconds;
  co_await Minigames::FallingRain::RainC(pictures, completeClip, until);
  // The view is fetched again because the pointer from the start may be out of date after the
  // waits. NextLevel comes before the reload, as the reloaded scene builds whatever level the
  // model then holds.
  if (WorldOfAnimalsView* v = View()) v->NextLevel();
  Minigames::Progress::ReloadOwnScene(*this);
}

void WorldOfAnimalsController::PlayDragStart() { PlayFX(dragStartClip); }
void WorldOfAnimalsController::PlayDragEnd() { PlayFX(dragEndClip); }
void WorldOfAnimalsController::PlaySuccess() { PlayFX(successClip); }

// Stops a running hint, then locks help for this pointer. ReleaseHelp takes the same pointer id,
// so each finger gives back its own hold.
void WorldOfAnimalsController::HoldHelp(int pointerId) {
  StopHelp();
  helpLock.Hold(HelpAnimator(), pointerId);
}

void WorldOfAnimalsController::ReleaseHelp(int pointerId) { helpLock.Release(HelpAnimator(), pointerId); }
void WorldOfAnimalsController::SetHelpBusy(bool busy) { helpLock.SetBusy(HelpAnimator(), busy); }
void WorldOfAnimalsController::StopHelp() { Help::Stop(HelpAnimator()); }

void WorldOfAnimalsController::OnHelpButtonClick() {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  if (helpLock.Locked() || helpHandState != HelpHandState::Hidden) return;
  // The animation starts only once there is something to show: a hint that found nothing must
  // not run with a hand flying to a stale target.
  OnHelpAnimationStarted();
  // The state doubles as the result of the call above: it is GotoAnimal only if animal, place and
  // view were all found.
  if (helpHandState != HelpHandState::GotoAnimal) return;
  // If the animation cannot start, the state must return to Hidden, or the test at the top would
  // refuse every later click.
  if (!Help::TryStart(HelpAnimator(), true)) HelpHandSetHidden();
}

// Picks the first animal in the panel and the place of the same name. Nothing is changed until
// both are found, and their positions are stored once, so the hand flies to where they were when
// the hint began.
void WorldOfAnimalsController::OnHelpAnimationStarted() {
  InitialPlace* panel = initialPlace.Get();
  AnimalItem* animal = panel ? panel->GetNode()->GetComponentInChildren<AnimalItem>() : nullptr;
  WorldOfAnimalsView* view = View();
  if (!animal || !view) return;
  Place* place = nullptr;
  if (Engine::Node* places = view->PlacesParent.Get()) {
    for (Place* candidate : places->GetComponentsInChildren<Place>()) {
      if (candidate->GetNode()->Name() == animal->GetNode()->Name()) {
        place = candidate;
        break;
      }
    }
  }
  if (!place) {
    Engine::Log::Warning("OnHelpAnimationStarted() AnimalItem place cannot be null");
    return;
  }
  activeAnimal = animal;
  helpHandState = HelpHandState::GotoAnimal;
  activeAnimalPos = animal->Transform().Position();
  activePlacePos = place->Transform().Position();
}

void WorldOfAnimalsController::OnHelpAnimationGotoPlace() {
  Help::Advance(helpHandState, HelpHandState::GotoAnimal, HelpHandState::GotoPlace);
  AnimalItem* animal = activeAnimal.Get();
  WorldOfAnimalsView* view = View();
  Engine::Image* hand = view ? view->HandImage.Get() : nullptr;
  // The state is tested after the advance, so an event arriving once the hint is over makes no
  // copy of the animal.
  if (helpHandState != HelpHandState::GotoPlace || !animal || !hand) return;
  Help::MakeGhost(hand->GetNode(), animal->GetNode()->GetComponent<Engine::Image>());
}

// The common end of a hint, reached from the hidden event, the stopped event and a failed start.
// It drops the animal and the copy on the hand and opens the way for the next click.
void WorldOfAnimalsController::HelpHandSetHidden() {
  activeAnimal = nullptr;
  WorldOfAnimalsView* view = View();
  if (Engine::Image* hand = view ? view->HandImage.Get() : nullptr) Help::RemoveGhost(hand->GetNode());
  helpHandState = HelpHandState::Hidden;
}

void WorldOfAnimalsController::OnHelpAnimationHidden() { HelpHandSetHidden(); }
void WorldOfAnimalsController::OnHelpAnimationStoped() { HelpHandSetHidden(); }

// Runs each frame, also without a hint. Every state has its own target and rate, so a change of
// helpHandState alone is enough to send the hand elsewhere.
void WorldOfAnimalsController::UpdateHand() {
  WorldOfAnimalsView* view = View();
  Help::SteerHand(view ? view->HandImage.Get() : nullptr, helpHandState,
                  {{HelpHandState::Hidden, handOriginalPos, kHiddenRate},
                   {HelpHandState::GotoAnimal, activeAnimalPos, kGotoAnimalRate},
                   {HelpHandState::GotoPlace, activePlacePos, kGotoPlaceRate}});
}

const Minigames::OperationTable<WorldOfAnimalsController>& WorldOfAnimalsController::Operations() {
  namespace Events = Minigames::WorldOfAnimals::Clips::Events;
  // The keys are the constants the clips are built with, so a name changed there stays in step
  // here.
  static const Minigames::OperationTable<WorldOfAnimalsController> table{
      {Events::kGotoPlace, &WorldOfAnimalsController::OnHelpAnimationGotoPlace},
      {Events::kHidden, &WorldOfAnimalsController::OnHelpAnimationHidden},
      {Events::kStopped, &WorldOfAnimalsController::OnHelpAnimationStoped},
  };
  return table;
}

// The controller's own table comes first; a name it does not know goes to the base class, whose
// answer is returned.
bool WorldOfAnimalsController::InvokeOperation(const std::string& name) {
  return Operations().Invoke(*this, name) || MinigameController<WorldOfAnimalsView>::InvokeOperation(name);
}

}  // namespace Pebblix::Scene::MinigameScene
