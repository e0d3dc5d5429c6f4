/*
 * Runs a single dot through its states and links it to the next one. Init places it relative to
 * the saved step; a right tap then marks it Visited and passes Active on after a delay. The events
 * are static, shared by all dots, and carry the dot that raised them.
 */
#include "minigames/join_the_dots/point.h"

#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/widgets/button.h"
#include "minigames/base/title_pair.h"

namespace Pebblix::Minigames::JoinTheDots {

Engine::Event<Point*> Point::OnPointPresetEvent;
Engine::Event<Point*> Point::OnActivePointClickEvent;
Engine::Event<Point*> Point::OnLastPointSuccessfullyPressedEvent;

const char* Point::StateName(State state) {
  switch (state) {
    case State::Active: return "Active";
    case State::Visited: return "Visited";
    case State::NotVisited: return "NotVisited";
  }
  return "NotVisited";
}

void Point::Awake() { animator = GetNode()->GetComponent<Engine::Animator>(); }

void Point::OnEnable() {
  // Wired here, not by the builder: every dot is a copy of the template.
  if (auto* button = GetNode()->GetComponent<Engine::Button>()) {
    button->OnClick.Subscribe(this, [this] { OnPointClick(); });
  }
}

// Pairs with OnEnable, so a dot switched off and on again does not answer a tap twice.
void Point::OnDisable() {
  if (auto* button = GetNode()->GetComponent<Engine::Button>()) button->OnClick.Unsubscribe(this);
}

void Point::Init(int number, bool hasStar, int step, Point* nextPt) {
  nextPoint = nextPt;
  currentNumber = number;
  if (hasStar) {
    for (Engine::Image* star : {starImage.Get(), starImage2.Get()}) {
      if (!star) continue;
      star->GetNode()->SetActive(true);
      // The star stands for the number.
      if (Engine::Node* parent = star->GetNode()->Parent()) {
        // The search includes inactive labels, because the first star has already hidden this one
        // when the second star's turn comes.
        if (auto* label = parent->GetComponentInChildren<Engine::Text>(true)) label->GetNode()->SetActive(false);
      }
    }
  }
  // With step 3, dots 1 to 3 are Visited, dot 4 is Active and dot 5 onwards NotVisited.
  State state = number == step + 1 ? State::Active : number > step + 1 ? State::NotVisited : State::Visited;
  // A drawing resumed midway shows its dots without the appear animation.
  if (step != 0 && animator) animator->SetLayerWeight(kAppearLayer, 0);
  // Listeners can use the number and the next dot here, but the labels and currentState are set
  // only below.
  if (state == State::Visited) OnPointPresetEvent.Raise(this);
  for (const Engine::Ref<Engine::Text>& label : numbers) {
    if (label) label->text = std::to_string(number);
  }
  SetCurrentState(state);
}

void Point::SetCurrentState(State state) {
  currentState = state;
  // The animator's triggers must be named exactly as StateName spells them.
  if (animator) animator->SetTrigger(StateName(state));
}

void Point::OnPointClick() {
  auto* sound = Common::Sound::SoundManager::Instance();
  if (currentState != State::Active) {
    if (sound) sound->PlaySoundFX(wrongClip);
    return;
  }
  // Before the wait, so that a second tap on this dot counts as a wrong one.
  SetCurrentState(State::Visited);
  SpeakWord(speechFormat, std::to_string(currentNumber));
  if (sound) {
    sound->PlayClick();
    sound->PlaySoundFX(moveClip);
  }
  OnActivePointClickEvent.Raise(this);
  StartRoutine(ActivateNextPoint());
}

Engine::Routine Point::ActivateNextPoint() {
  co_await Engine::WaitForSeconds(kNextPointDelay);
  // No next dot means this was the last.
  if (Point* next = nextPoint.Get()) {
    next->SetCurrentState(State::Active);
  } else {
    OnLastPointSuccessfullyPressedEvent.Raise(this);
  }
}

}  // namespace Pebblix::Minigames::JoinTheDots
