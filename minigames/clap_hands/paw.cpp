/*
 * Runs one paw's side of the match, from button taps through animation events to hits, misses and
 * false alarms. A tap only starts an animation; the clip's event later decides the outcome, using
 * the attacking flag to tell whether a strike is still under way. The two paws talk through static
 * events that reach both of them, and a pull-away clears that flag on each subscribed paw. Lost
 * tufts and false alarms are written to the view's model, from which OnAnimalSelected rebuilds the
 * paw.
 */
#include "minigames/clap_hands/paw.h"

#include <algorithm>

#include "common/localization/localization.h"
#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/platform/services/device_services.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/widgets/button.h"
#include "minigames/base/operation_table.h"
#include "minigames/clap_hands/clap_hands_clips.h"
#include "minigames/clap_hands/clap_hands_controller.h"
#include "minigames/clap_hands/counter.h"
#include "minigames/clap_hands/indicator.h"
#include "minigames/clap_hands/wool.h"

namespace Pebblix::Minigames::ClapHands {

using Scene::MinigameScene::ClapHandsController;
using Scene::MinigameScene::ClapHandsView;

// Shared by both paws. The first three carry the paw that acted, while OnPawLoseEvent carries true
// when the left paw is the loser.
Engine::Event<Paw*> Paw::OnAttackAnimationEvent;
Engine::Event<Paw*> Paw::OnAvoidAttackAnimationEvent;
Engine::Event<Paw*> Paw::OnPawMissEvent;
Engine::Event<bool> Paw::OnPawLoseEvent;

namespace {

void PlayFX(const std::shared_ptr<Engine::AudioClip>& clip) {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(clip);
}

void SetInteractable(const Engine::Ref<Engine::Button>& button, bool value) {
  if (Engine::Button* b = button.Get()) b->interactable = value;
}

}  // namespace

void Paw::Awake() { animator = GetNode()->GetComponent<Engine::Animator>(); }

void Paw::OnEnable() {
  // Each paw listens for its own side's choice only, so leftPaw must be set before the component
  // is enabled.
  auto& selected = leftPaw ? ClapHandsController::OnLeftAnimalSelectedEvent : ClapHandsController::OnRightAnimalSelectedEvent;
  selected.Subscribe(this, [this](std::string key) { OnAnimalSelected(key); });
  OnAttackAnimationEvent.Subscribe(this, [this](Paw* paw) { OnOtherPawAttack(paw); });
  OnAvoidAttackAnimationEvent.Subscribe(this, [this](Paw* paw) { OnAnyPawAvoidAttack(paw); });
}

void Paw::OnDisable() {
  ClapHandsController::OnLeftAnimalSelectedEvent.Unsubscribe(this);
  ClapHandsController::OnRightAnimalSelectedEvent.Unsubscribe(this);
  OnAttackAnimationEvent.Unsubscribe(this);
  OnAvoidAttackAnimationEvent.Unsubscribe(this);
}

int Paw::ScoreNumber() const {
  return leftPaw ? ClapHandsView::LeftAnimalScore : ClapHandsView::RightAnimalScore;
}
int Paw::AttemptsNumber() const {
  return leftPaw ? ClapHandsView::LeftAnimalAttempts : ClapHandsView::RightAnimalAttempts;
}
void Paw::StoreNumber(int modelNumber, int value) const {
  if (ClapHandsView* view = clapHandsView.Get()) view->SetModelNumber(modelNumber, value);
}

// Rebuilds the paw for an animal: picks its sprites, refills the tuft queue, shows the matching
// body and tint, then takes the saved hits and false alarms out of the model.
void Paw::OnAnimalSelected(const std::string& key) {
  curAnimalWoolSprites.clear();
  for (const auto& sprite : woolSprites) {
    // Sprites are matched by the key appearing anywhere in their name, so one animal can have
    // several and each tuft draws one at random.
    if (sprite && sprite->name.find(key) != std::string::npos) curAnimalWoolSprites.push_back(sprite);
  }
  // A second selection must not stack the tufts of the first.
  woolQueue.clear();
  Engine::Random& random = Engine::Random::Global();
  for (int i = 0; woolWrap && i < woolWrap->ChildCount(); ++i) {
    Engine::Node* tuft = woolWrap->Child(i);
    Wool* wool = tuft->GetComponent<Wool>();
    if (!wool) continue;
    // Tufts wait switched off in the queue; a hit switches the next one on.
    if (tuft->ActiveSelf()) tuft->SetActive(false);
    std::shared_ptr<Engine::Sprite> sprite;
    if (!curAnimalWoolSprites.empty()) {
      sprite = curAnimalWoolSprites[random.Range(0, static_cast<int>(curAnimalWoolSprites.size()))];
    }
    wool->Init(sprite);
    woolQueue.emplace_back(wool);
  }
  // The total is taken before saved losses are removed, since later hits compute the loss from it.
  // With 5 tufts and 2 saved hits, 3 remain queued, and the next hit gives 5 - 2 = 3.
  woolItemTotal = static_cast<int>(woolQueue.size());
  for (int i = 0; animals && i < animals->ChildCount(); ++i) {
    Engine::Node* body = animals->Child(i);
    body->SetActive(body->Name() == key);
  }
  if (Engine::Image* image = pawImage.Get()) {
    auto tint = pawTints.find(key);
    image->color = tint != pawTints.end() ? tint->second : Engine::Color::White();
  }

  ClapHandsView* view = clapHandsView.Get();
  // The view repaired the saved numbers; the clamps keep a damaged one from emptying what is not there.
  const int lost = std::clamp(view ? view->GetModelNumber(ScoreNumber()) : 0, 0, woolItemTotal);
  for (int i = 0; i < lost; ++i) woolQueue.pop_front();
  if (Counter* c = counter.Get()) c->UpdateNumber(lost);
  falseAlarmCounter = std::clamp(view ? view->GetModelNumber(AttemptsNumber()) : 0, 0, ClapHandsView::kMarkCount);
  for (int i = 0; i < falseAlarmCounter; ++i) {
    if (Indicator* marks = indicator.Get()) marks->Restore(i, leftPaw);
  }
  // Three saved false alarms mean the defender was chained when the match was left, so the chain
  // is put back.
  if (falseAlarmCounter == ClapHandsView::kMarkCount) showShackle = StartRoutine(ShowShackleC());
  // Only the left paw does this; if both paws reacted, the order would be changed twice.
  if (leftPaw && view && !view->LeftAnimalAttacker()) SwapSiblingIndex();
}

void Paw::OnAttackButtonClick() {
  if (controlsLocked) return;
  // A reset still pending from the last hit would otherwise clear the attacking flag in the middle
  // of this new strike.
  if (resetAttacking) StopRoutine(resetAttacking);
  resetAttacking = {};
  SetInteractable(attackButton, false);
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  if (Engine::Animator* a = animator.Get()) {
    a->ResetTrigger(kAttackTrigger);
    a->SetTrigger(kAttackTrigger);
  }
  StartRoutine(ButtonBackC(attackButton, false));
  attacking = true;
}

void Paw::OnAttackAnimation() {
  // The flag was set by the tap, so finding it cleared here means that a paw pulled away before
  // the strike landed.
  if (!attacking) {
    OnPawMissEvent.Raise(this);
    PlayFX(missClip);
    return;
  }
  PlayFX(slapClip);
  OnAttackAnimationEvent.Raise(this);
  // The flag outlives the hit by 0.4 seconds, so a pull-away just too late is not counted as a
  // false alarm.
  resetAttacking = StartRoutine(ResetAttackingC());
}

Engine::Routine Paw::ResetAttackingC() {
  co_await Engine::WaitForSeconds{kAttackingAfterHitSeconds};
  attacking = false;
  resetAttacking = {};
}

void Paw::PlayHitVoice() const {
  auto* localization = Common::Localization::Localization::Instance();
  const bool english = localization && localization->Language().find(kEnglish) != std::string::npos;
  // The English voices are chosen when the language name contains "English"; an empty list plays
  // nothing.
  const auto& clips = english ? hitEnClips : hitClips;
  if (clips.empty()) return;
  PlayFX(clips[Engine::Random::Global().Range(0, static_cast<int>(clips.size()))]);
}

void Paw::OnOtherPawAttack(Paw* paw) {
  // The event reaches the striking paw too, which must not hit itself. A side with no tufts left
  // ignores further strikes.
  if (paw == this || woolQueue.empty()) return;
  if (auto* services = Engine::Platform::DeviceServices::Current(); services && services->vibrator) {
    services->vibrator->Vibrate();
  }
  if (Engine::Animator* splash = splashAnimator.Get()) splash->SetTrigger(kSplashTrigger);
  PlayHitVoice();

  Engine::Ref<Wool> tuft = woolQueue.front();
  woolQueue.pop_front();
  if (Wool* wool = tuft.Get()) wool->GetNode()->SetActive(true);
  const int lost = woolItemTotal - TuftsLeft();
  if (Counter* c = counter.Get()) c->UpdateNumber(lost);
  StoreNumber(ScoreNumber(), lost);

  // The chain counts from the third false alarm, also in the moment before it shows.
  if (shackleActivated) {
    // A chain still waiting to appear is cancelled, or it would show up after the hit that frees
    // the defender. Without a chain, a hit leaves the false alarms as they were: two stay two.
    if (showShackle) StopRoutine(showShackle);
    showShackle = {};
    falseAlarmCounter = 0;
    StoreNumber(AttemptsNumber(), 0);
    if (Indicator* marks = indicator.Get()) marks->Rebind();
    StartRoutine(HideShackleC());
  }
  // Raised last, when the counter and the model already hold the final hit.
  if (woolQueue.empty()) OnPawLoseEvent.Raise(leftPaw);
}

void Paw::OnAvoidAttackButtonClick() {
  if (controlsLocked || shackleActivated) return;
  SetInteractable(avoidAttackButton, false);
  PlayFX(avoidAttackClip);
  if (Engine::Animator* a = animator.Get()) {
    a->ResetTrigger(kAvoidAttackTrigger);
    a->SetTrigger(kAvoidAttackTrigger);
  }
  StartRoutine(ButtonBackC(avoidAttackButton, true));
}

void Paw::OnAvoidAttackAnimation() {
  Paw* other = otherPaw.Get();
  // This test must come before the event at the end, whose handlers clear the attacking flag; the
  // other way round, each pull-away would look like a false alarm.
  if ((!other || !other->Attacking()) && falseAlarmCounter < ClapHandsView::kMarkCount) {
    bool marksRemain = true;
    if (Indicator* marks = indicator.Get()) {
      // MarkPaw advances falseAlarmCounter itself through the reference; without an indicator it
      // is counted by hand.
      marksRemain = marks->MarkPaw(falseAlarmCounter);
    } else {
      ++falseAlarmCounter;
    }
    if (!marksRemain || falseAlarmCounter >= ClapHandsView::kMarkCount) showShackle = StartRoutine(ShowShackleC());
    StoreNumber(AttemptsNumber(), falseAlarmCounter);
  }
  OnAvoidAttackAnimationEvent.Raise(this);
}

// Cancels a strike on its way: when its clip event arrives, OnAttackAnimation finds the flag
// cleared and reports a miss.
void Paw::OnAnyPawAvoidAttack(Paw*) { attacking = false; }

Engine::Routine Paw::ButtonBackC(Engine::Ref<Engine::Button> button, bool avoid) {
  co_await Engine::WaitForSeconds{kButtonPauseSeconds};
  // Checked after the wait, because a lock or a chain may have arrived in that half second. The
  // chain holds back only the pull-away button.
  if (!controlsLocked && !(avoid && shackleActivated)) SetInteractable(button, true);
}

Engine::Routine Paw::ShowShackleC() {
  // Set before the wait, so pull-aways are refused and a hit can free the defender even while the
  // chain is not yet visible.
  shackleActivated = true;
  SetInteractable(avoidAttackButton, false);
  co_await Engine::WaitForSeconds{kShackleSeconds};
  PlayFX(shackleClip);
  if (Engine::Animator* chain = shackleAnimator.Get()) chain->GetNode()->SetActive(true);
  // Clearing the handle tells OnOtherPawAttack that no chain is pending any more.
  showShackle = {};
}

Engine::Routine Paw::HideShackleC() {
  if (!controlsLocked) SetInteractable(avoidAttackButton, true);
  Engine::Animator* chain = shackleAnimator.Get();
  // A chain not shown yet has no "Hide" to play; a trigger left set would hide the next chain at once.
  if (chain && chain->GetNode()->ActiveInHierarchy()) chain->SetTrigger(kHideTrigger);
  // The chain's node stays on for 0.3 seconds after the trigger, and only then does the paw stop
  // counting as chained.
  co_await Engine::WaitForSeconds{kShackleSeconds};
  if (Engine::Animator* c = shackleAnimator.Get()) c->GetNode()->SetActive(false);
  shackleActivated = false;
}

// Moves this paw's parent to the place of the other paw's parent in the sibling order. Nothing
// happens if either parent is missing or both paws share one.
void Paw::SwapSiblingIndex() {
  Engine::Node* mine = GetNode()->Parent();
  Paw* other = otherPaw.Get();
  Engine::Node* theirs = other ? other->GetNode()->Parent() : nullptr;
  if (!mine || !theirs || mine == theirs) return;
  mine->SetSiblingIndex(theirs->SiblingIndex());
}

void Paw::SetControlsLocked(bool locked) {
  controlsLocked = locked;
  SetInteractable(attackButton, !locked);
  // Unlocking does not free a chained defender: the pull-away button stays off while
  // shackleActivated is set.
  SetInteractable(avoidAttackButton, !locked && !shackleActivated);
}

const OperationTable<Paw>& Paw::Operations() {
  // Maps the names sent by animation clips and buttons to methods; a name missing here goes on to
  // the base class in InvokeOperation.
  static const OperationTable<Paw> table{
      {Clips::Events::kAttack, &Paw::OnAttackAnimation},
      {Clips::Events::kAvoidAttack, &Paw::OnAvoidAttackAnimation},
      {"OnAttackButtonClick", &Paw::OnAttackButtonClick},
      {"OnAvoidAttackButtonClick", &Paw::OnAvoidAttackButtonClick},
  };
  return table;
}

bool Paw::InvokeOperation(const std::string& name) {
  return Operations().Invoke(*this, name) || Engine::Component::InvokeOperation(name);
}

}  // namespace Pebblix::Minigames::ClapHands
