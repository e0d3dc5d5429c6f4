/*
 * Runs a match between two paws, from the choice of animals to the reload of the scene. A match
 * starts either from the choice screen, once both sides have chosen, or from a loaded model; both
 * ways end in Unlock(). A paw's miss swaps the roles, a paw's loss starts the celebration, and
 * both arrive as static events of Paw. Buttons and animation events come in by name through
 * InvokeOperation(). The flags matchStarting, swapping, completing and leaving keep these steps
 * from overlapping, so each is set before its routine first waits or the scene reloads.
 */
#include "minigames/clap_hands/clap_hands_controller.h"

#include <algorithm>
#include <vector>

#include "common/sound/sound_manager.h"
#include "common/utils/my_extensions.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "minigames/base/help_hand.h"
#include "minigames/base/progress.h"
#include "minigames/base/title_pair.h"
#include "minigames/celebrations/falling_down_animation.h"
#include "minigames/clap_hands/clap_hands_clips.h"
#include "minigames/clap_hands/final_animal.h"
#include "minigames/clap_hands/paw.h"
#include "scene/navigation/scene_class.h"

namespace Pebblix::Scene::MinigameScene {

using Minigames::FallingDownAnimation;
using Minigames::ClapHands::FinalAnimal;
using Minigames::ClapHands::Paw;
namespace Help = Minigames::Help;

// Static, so listeners can subscribe without holding the controller; each event carries the key of
// the animal chosen for its side.
Engine::Event<std::string> ClapHandsController::OnLeftAnimalSelectedEvent;
Engine::Event<std::string> ClapHandsController::OnRightAnimalSelectedEvent;

const SceneClass* ClapHandsController::ControllerClass() const {
  // Looked up once, on the first call, and kept; the class has to be registered by then.
  static const SceneClass* type = SceneClasses::Find("ClapHandsController");
  return type;
}

// Cubic easing, slow at both ends: 0.25 gives 0.0625, 0.5 gives 0.5 and 0.75 gives 0.9375. Both
// halves meet at 0.5, so the movement does not jump.
float ClapHandsController::EaseInOut(float t) {
  if (t < 0.5f) return 4 * t * t * t;
  const float u = t - 1;
  return 4 * u * u * u + 1;
}

void ClapHandsController::OnCreate() {
  MinigameController<ClapHandsView>::OnCreate();
  helpAnimatorInUse = helpAnimator;
  // The last frame in which OnSectionPageChanged() stays silent: a controller created in frame 10
  // is first heard in frame 12.
  firstQuietFrame = Engine::Time::FrameCount() + 1;
  if (ClapHandsView* view = View()) view->RandomStartingScreen();
  // Help stays locked until a match is set up, from the choice screen or from a model.
  SetLocked(true);
  ClapHandsView::OnLevelLoadedEvent.Subscribe(this, [this](std::shared_ptr<Common::Model::MinigameModel> model) {
    OnLevelLoaded(model);
  });
  Paw::OnPawMissEvent.Subscribe(this, [this](Paw* paw) { OnPawMiss(paw); });
  Paw::OnPawLoseEvent.Subscribe(this, [this](bool leftIsLoser) { OnPawLose(leftIsLoser); });
}

void ClapHandsController::OnStart() {
  // The hand rests where the builder put it until a help moves it.
  if (ClapHandsView* view = View(); view && view->HandImage) handOriginalPos = view->HandImage->Transform().Position();
  MinigameController<ClapHandsView>::OnStart();
}

// The events are static and outlive this controller, and their callbacks hold `this`; each
// subscription made in OnCreate() has to be dropped here.
void ClapHandsController::OnReleaseResource() {
  ClapHandsView::OnLevelLoadedEvent.Unsubscribe(this);
  Paw::OnPawMissEvent.Unsubscribe(this);
  Paw::OnPawLoseEvent.Unsubscribe(this);
  MinigameController<ClapHandsView>::OnReleaseResource();
}

void ClapHandsController::OnUpdate() {
  ClapHandsView* view = View();
  // The hand is steered by its target alone: the help events flip the flag, and the hand eases
  // towards the button or back to its resting place.
  Help::EaseHand(view ? view->HandImage.Get() : nullptr, helpHandIsActive ? activePointPos : handOriginalPos, kHandRate);
}

// Locks the help animator and nothing else; the paws have their own lock in LockPaws().
void ClapHandsController::SetLocked(bool locked) {
  if (Engine::Animator* help = HelpAnimator()) help->SetBool(kLockedBool, locked);
}

// Stops a help still running before it offers a new one. After a swap this matters:
// OnHelpAnimationStarted() reads the attacker afresh, so the hand then points at the new
// attacker's button.
void ClapHandsController::Unlock() {
  Engine::Animator* help = HelpAnimator();
  Help::Stop(help);
  SetLocked(false);
  Help::TryStart(help, !helpHandIsActive);
}

void ClapHandsController::LockPaws(bool locked) {
  for (const auto& paw : {leftSidePaw, rightSidePaw}) {
    if (Paw* p = paw.Get()) p->SetControlsLocked(locked);
  }
}

void ClapHandsController::PlayFX(const std::shared_ptr<Engine::AudioClip>& clip) const {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(clip);
}

void ClapHandsController::OnButtonClick() {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
}

void ClapHandsController::OnSectionPageChanged() {
  // The selectors settle on their starting pages as the scene starts; only a swipe is heard.
  if (Engine::Time::FrameCount() <= firstQuietFrame) return;
  PlayFX(swipeClip);
}

void ClapHandsController::OnLeftSelectButtonClick() { Select(true); }
void ClapHandsController::OnRightSelectButtonClick() { Select(false); }

void ClapHandsController::Select(bool left) {
  ClapHandsView* view = View();
  // Once both are chosen the match is being set up; a later press must not set it up again.
  if (!view || matchStarting) return;
  std::string& key = left ? leftAnimal : rightAnimal;
  // Until both sides have chosen, a further press on the same side simply replaces its key.
  key = left ? view->LeftAnimal() : view->RightAnimal();
  Minigames::SpeakWord(speechFormat, key);
  OnButtonClick();
  // Started on each accepted press; the routine ends at once while the other side's key is still
  // empty.
  StartRoutine(CheckMenuAnimalsC());
}

Engine::Routine ClapHandsController::CheckMenuAnimalsC() {
  if (leftAnimal.empty() || rightAnimal.empty() || matchStarting) co_return;
  // Set before the first wait, so a press during that wait is turned away by Select() and a model
  // loaded now by OnLevelLoaded().
  matchStarting = true;
  if (ClapHandsView* view = View()) view->SetChoiceInteractable(false);
  co_await Engine::WaitForSeconds{kBeforeLevelSeconds};
  // Enabling the animator is what plays the menu's exit; its fade runs while the playing field is
  // already shown below.
  if (Engine::Animator* menu = menuAnimator.Get()) menu->SetEnabled(true);
  if (ClapHandsView* view = View()) view->ShowLevel(leftAnimal, rightAnimal);
  // Leaves a frame between showing the field and announcing the animals, so that components woken
  // by ShowLevel() can be ready for the events.
  co_await Engine::NextFrame{};
  OnLeftAnimalSelectedEvent.Raise(leftAnimal);
  OnRightAnimalSelectedEvent.Raise(rightAnimal);
  co_await Engine::WaitForSeconds{kMenuLeavesSeconds};
  if (ClapHandsView* view = View()) view->HideMenu();
  Unlock();
}

void ClapHandsController::OnLevelLoaded(const std::shared_ptr<Common::Model::MinigameModel>& model) {
  // A model applied again in the same scene must not set the paws up a second time (their
  // drawing order and the role animation would turn out of step).
  if (!model || matchStarting) return;
  matchStarting = true;
  SetLocked(false);
  // Taken just when the model names exactly two characters, the left one first; otherwise both
  // keys stay as they were and no selection is announced.
  if (model->Characters && model->Characters->size() == 2) {
    leftAnimal = (*model->Characters)[0];
    rightAnimal = (*model->Characters)[1];
    OnLeftAnimalSelectedEvent.Raise(leftAnimal);
    OnRightAnimalSelectedEvent.Raise(rightAnimal);
  }
  // A variation other than 0 starts with the right side attacking, and the field takes that pose
  // without an animated swap.
  if (model->VariationIndex != 0) {
    if (Engine::Animator* field = levelAnimator.Get()) field->SetTrigger("Swaped");
  }
  Unlock();
}

void ClapHandsController::OnPawMiss(Paw* paw) {
  // One swap at a time: a second miss while the roles change would turn them back out of step.
  if (!paw || swapping || completing) return;
  StartRoutine(LevelSwapRolesC(paw->leftPaw));
}

// The side that missed becomes the defender. If the left paw missed, the left animal stops being
// the attacker and the field gets "Swap"; if the right one missed, the left animal attacks and the
// field gets "SwapBack". Paws and help stay locked through both waits.
Engine::Routine ClapHandsController::LevelSwapRolesC(bool leftMissed) {
  swapping = true;
  LockPaws(true);
  SetLocked(true);
  co_await Engine::WaitForSeconds{kSwapWaitSeconds};
  PlayFX(swapClip);
  if (ClapHandsView* view = View()) view->SetLeftAnimalAttacker(!leftMissed);
  if (Engine::Animator* field = levelAnimator.Get()) field->SetTrigger(leftMissed ? "Swap" : "SwapBack");
  co_await Engine::WaitForSeconds{kSwapWaitSeconds};
  if (Paw* missed = (leftMissed ? leftSidePaw : rightSidePaw).Get()) missed->SwapSiblingIndex();
  swapping = false;
  // A loss may have arrived during the waits. The ending has locked paws and help by then, and
  // unlocking them here would let play go on under the celebration.
  if (completing) co_return;
  LockPaws(false);
  Unlock();
}

void ClapHandsController::OnPawLose(bool leftIsLoser) {
  // The first loss ends the match; nothing after it may start a second ending.
  if (completing) return;
  completing = true;
  LockPaws(true);
  StartRoutine(LevelCompleteC(!leftIsLoser));
}

// Picks the container on the winner's side, gathers its pictures, fades the field out, then drops
// the winner and the shuffled pictures before the scene reloads.
Engine::Routine ClapHandsController::LevelCompleteC(bool leftWins) {
  SetLocked(true);
  Help::Stop(HelpAnimator());
  if (ClapHandsView* view = View()) view->ResetModel();
  ClapHandsView* view = View();
  Engine::Node* container = view ? (leftWins ? view->FinalItemContainerLeft : view->FinalItemContainerRight).Get() : nullptr;
  std::vector<Engine::Ref<FallingDownAnimation>> animals;
  Engine::Ref<FinalAnimal> finalAnimal;
  if (container) {
    // Switching the container on does not start pictures that are inactive themselves; they wait
    // for the loop below.
    container->SetActive(true);
    finalAnimal = container->GetComponentInChildren<FinalAnimal>(true);
    const Engine::Node* finalNode = finalAnimal ? finalAnimal->GetNode() : nullptr;
    for (FallingDownAnimation* falling : container->GetComponentsInChildren<FallingDownAnimation>(true)) {
      // The winner falls on its own.
      if (finalNode && (falling->GetNode() == finalNode || falling->GetNode()->IsChildOf(finalNode))) continue;
      animals.emplace_back(falling);
    }
    Common::Utils::MyExtensions::Shuffle(animals);
  }
  if (Engine::Animator* field = levelAnimator.Get()) field->SetTrigger("Complete");
  co_await Engine::WaitForSeconds{kCompleteWaitSeconds};

  PlayFX(completeClip);
  if (FinalAnimal* winner = finalAnimal.Get()) {
    // The easing is set before Activate(), so the fall uses it from its first frame.
    if (auto* falling = winner->GetNode()->GetComponent<FallingDownAnimation>()) falling->EaseFunc = EaseInOut;
    winner->Activate(leftWins ? leftAnimal : rightAnimal);
  }
  const float start = Engine::Time::TimeSinceStartup();
  float countdown = 0;
  std::size_t next = 0;
  // Ends by time alone: the celebration lasts its full length even when the pictures have run out,
  // and pictures still waiting at the end do not fall.
  while (Engine::Time::TimeSinceStartup() - start < kCelebrationSeconds) {
    countdown -= Engine::Time::DeltaTime();
    if (countdown <= 0 && next < animals.size()) {
      FallingDownAnimation* falling = animals[next++].Get();
      if (falling && !falling->GetNode()->ActiveSelf()) {
        falling->EaseFunc = EaseInOut;
        falling->GetNode()->SetActive(true);
      }
      // Restarted for a destroyed or already active picture too, so unlike in FallingRain such an
      // entry costs a beat.
      countdown = kFallingInterval;
    }
    co_await Engine::NextFrame{};
  }
  // A press on retry during the celebration has already asked for the reload; a second one must
  // not follow.
  if (leaving) co_return;
  leaving = true;
  Minigames::Progress::ReloadOwnScene(*this);
}

void ClapHandsController::OnRetryButtonClick() {
  if (leaving) return;
  // Set first, so that neither another press nor the end of LevelCompleteC() reloads the scene
  // again.
  leaving = true;
  OnButtonClick();
  if (ClapHandsView* view = View()) view->ResetModel();
  Minigames::Progress::ReloadOwnScene(*this);
}

void ClapHandsController::OnHelpButtonClick() {
  OnButtonClick();
  Help::TryStart(HelpAnimator(), !helpHandIsActive);
}

void ClapHandsController::OnHelpAnimationStarted() {
  ClapHandsView* view = View();
  if (!view) return;
  const bool leftAttacks = view->LeftAnimalAttacker();
  Engine::Node* target = (leftAttacks ? view->AttackTextLeft : view->AttackTextRight).Get();
  Engine::Image* hand = view->HandImage.Get();
  if (!target || !hand) return;
  activePointPos = target->Transform().Position();
  // The hand starts beside the button, to the right for a left attacker and to the left for a
  // right one, and glides onto it. This start also replaces the old resting place, so the hand
  // returns here when the help stops.
  handOriginalPos = activePointPos + Engine::Vec2{leftAttacks ? kHandOffset : -kHandOffset, 0};
  hand->Transform().SetPosition(handOriginalPos);
  // Set, not added: a hand turned again at every help would end up pointing anywhere.
  hand->Transform().SetLocalRotation(leftAttacks ? kHandDegrees : -kHandDegrees);
  // Set last: without a target or a hand the method has returned above and the flag stays as it
  // was.
  helpHandIsActive = true;
}

void ClapHandsController::OnHelpAnimationStoped() { helpHandIsActive = false; }

const Minigames::OperationTable<ClapHandsController>& ClapHandsController::Operations() {
  namespace Events = Minigames::ClapHands::Clips::Events;
  // Scene buttons and clip events refer to methods by these strings, so a renamed method must keep
  // its string here. The two help names come from the clips' constants, which keeps both sides in
  // step.
  static const Minigames::OperationTable<ClapHandsController> table{
      {Events::kHelpStarted, &ClapHandsController::OnHelpAnimationStarted},
      {Events::kHelpStopped, &ClapHandsController::OnHelpAnimationStoped},
      {"OnLeftSelectButtonClick", &ClapHandsController::OnLeftSelectButtonClick},
      {"OnRightSelectButtonClick", &ClapHandsController::OnRightSelectButtonClick},
      {"OnSectionPageChanged", &ClapHandsController::OnSectionPageChanged},
      {"OnButtonClick", &ClapHandsController::OnButtonClick},
      {"OnRetryButtonClick", &ClapHandsController::OnRetryButtonClick},
      {"OnHelpButtonClick", &ClapHandsController::OnHelpButtonClick},
      {"OnBackToMainMenuButtonClick", &ClapHandsController::OnBackToMainMenuButtonClick},
  };
  return table;
}

bool ClapHandsController::InvokeOperation(const std::string& name) {
  // The own table is asked first; the base class gets just the names it does not handle.
  return Operations().Invoke(*this, name) || MinigameController<ClapHandsView>::InvokeOperation(name);
}

}  // namespace Pebblix::Scene::MinigameScene
