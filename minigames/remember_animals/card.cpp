/*
 * Runs a card through closed, opened and successful, driven by taps, the animator's end-of-turn
 * event and timed routines. A tap only starts the turn; the comparison waits until the animation
 * calls OnOpenAnimationCompleted by name through the operation table. Cards know their grid from a
 * sibling list gathered in Start. The card that completes a pair changes both states, reports the
 * pair to the view and later tests whether the grid is finished.
 */
#include "minigames/remember_animals/card.h"

#include <algorithm>

#include "common/model/minigame_model.h"
#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "minigames/remember_animals/remember_animals_clips.h"
#include "minigames/remember_animals/remember_animals_controller.h"
#include "minigames/remember_animals/remember_animals_view.h"

namespace Pebblix::Minigames::RememberAnimals {

using Scene::MinigameScene::RememberAnimalsController;
using Scene::MinigameScene::RememberAnimalsView;

namespace {
void PlayOnce(const std::shared_ptr<Engine::AudioClip>& clip) {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(clip);
}
}  // namespace

// One event serves all cards and outlives the scenes, so a subscriber must unsubscribe before it
// goes away.
Engine::Event<std::vector<Card*>>& Card::OnLevelCompletedEvent() {
  static Engine::Event<std::vector<Card*>> event;
  return event;
}

std::string Card::Name() const {
  const Engine::Image* image = cardImage.Get();
  return image && image->sprite ? image->sprite->name : std::string();
}

void Card::SetCurrentState(State state) {
  currentState = state;
  Engine::Animator* a = animator.Get();
  if (!a) return;
  switch (state) {
    case State::Closed: a->SetTrigger(Clips::kCloseTrigger); break;
    case State::Opened: a->SetTrigger(Clips::kOpenTrigger); break;
    case State::Successful: a->SetTrigger(Clips::kSuccessTrigger); break;
  }
}

void Card::SetAnimal(const std::string& key, std::shared_ptr<Engine::Sprite> sprite) {
  animalName = key;
  if (Engine::Image* image = cardImage.Get()) image->sprite = std::move(sprite);
}

void Card::Hide() {
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(Clips::kHideTrigger);
}

void Card::Awake() {
  animator = GetNode()->GetComponent<Engine::Animator>();
  sceneController = GetNode()->GetComponentInParent<RememberAnimalsController>();
}

void Card::OnEnable() {
  RememberAnimalsView::OnLevelLoadedEvent().Subscribe(this, [this](Common::Model::MinigameModel& model) { OnLevelLoaded(model); });
}

void Card::OnDisable() { RememberAnimalsView::OnLevelLoadedEvent().Unsubscribe(this); }

// Gathers the active cards under the same parent, this one included. Cards inactive at this moment
// stay out of both the comparison and the test for a finished grid.
void Card::Start() {
  cards.clear();
  Engine::Node* parent = GetNode()->Parent();
  for (int i = 0; parent && i < parent->ChildCount(); ++i) {
    Engine::Node* child = parent->Child(i);
    if (!child->ActiveInHierarchy()) continue;
    if (Card* card = child->GetComponent<Card>()) cards.emplace_back(card);
  }
}

// Restores a pair found earlier. Saved names are sprite names, so the picture must be set before
// this event arrives. The state is written directly because SetCurrentState would fire the Success
// trigger and play the pop.
void Card::OnLevelLoaded(Common::Model::MinigameModel& model) {
  if (!model.Characters) return;
  const std::vector<std::string>& found = *model.Characters;
  if (std::find(found.begin(), found.end(), Name()) == found.end()) return;
  currentState = State::Successful;
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(Clips::kShowSuccessfulTrigger);
}

void Card::OnCardBackClick() {
  // Two fingers on one back in the same frame would open it twice and latch a second "Open"
  // for after it closed again.
  if (currentState != State::Closed) return;
  PlayOnce(flipClip);
  SetCurrentState(State::Opened);
}

void Card::OnCardImageClick() {
  RememberAnimalsView* view = sceneController ? sceneController->View() : nullptr;
  if (view && view->ShowTitle(animalName)) {
    if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  }
}

// Counts the other cards in state Opened, even those still turning. With A open and B just turned,
// the list holds A and the names are compared; with two others open no pair is made, even if one
// picture fits.
void Card::OnOpenAnimationCompleted() {
  std::vector<Card*> open;
  for (const Engine::Ref<Card>& ref : cards) {
    Card* other = ref.Get();
    if (other && other != this && other->currentState == State::Opened) open.push_back(other);
  }
  bool matched = false;
  if (currentState == State::Opened && open.size() == 1 && open[0]->Name() == Name()) {
    SetCurrentState(State::Successful);
    open[0]->SetCurrentState(State::Successful);
    matched = true;
  }
  // A card opened alone also gets its closing timer; if a partner turns up within the 1.5 s, the
  // timer finds the card Successful and leaves it.
  if (currentState != State::Successful) {
    StartRoutine(WaitForCloseC());
  } else if (matched) {
    // A partner still turning when the pair was made ends its turn found; the pair was
    // committed, titled and checked for the end of the round once, here.
    if (RememberAnimalsView* view = sceneController ? sceneController->View() : nullptr) view->CommitCard(Name());
    StartRoutine(ShowTitleC());
  }
}

Engine::Routine Card::WaitForCloseC() {
  co_await Engine::WaitForSeconds{kCloseDelay};
  if (currentState == State::Successful) co_return;
  PlayOnce(flipBackClip);
  // The state becomes Closed as the turn back begins; the Close clip keeps the back's button off
  // until the turn ends, which holds off taps meanwhile.
  SetCurrentState(State::Closed);
}

// The sound comes after 0.3 s, the title 0.5 s later, then the grid test. Two last pairs made less
// than 0.8 s apart can both see a full grid and raise the event; the controller's levelCompleted
// flag accepts only the first.
Engine::Routine Card::ShowTitleC() {
  co_await Engine::WaitForSeconds{kSuccessDelay};
  PlayOnce(successClip);
  co_await Engine::WaitForSeconds{kTitleDelay};
  if (RememberAnimalsView* view = sceneController ? sceneController->View() : nullptr) view->ShowTitle(animalName);
  const bool allFound = std::all_of(cards.begin(), cards.end(), [](const Engine::Ref<Card>& card) {
    return card && card->currentState == State::Successful;
  });
  if (!allFound) co_return;
  std::vector<Card*> grid;
  for (const Engine::Ref<Card>& card : cards) grid.push_back(card.Get());
  OnLevelCompletedEvent().Raise(grid);
}

const OperationTable<Card>& Card::Operations() {
  static const OperationTable<Card> table{
      {Clips::Events::kOpenAnimationCompleted, &Card::OnOpenAnimationCompleted},
      {"OnCardBackClick", &Card::OnCardBackClick},
      {"OnCardImageClick", &Card::OnCardImageClick},
  };
  return table;
}

bool Card::InvokeOperation(const std::string& name) {
  return Operations().Invoke(*this, name) || Engine::Component::InvokeOperation(name);
}

}  // namespace Pebblix::Minigames::RememberAnimals
