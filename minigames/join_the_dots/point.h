// Point: one numbered dot. The one to tap next is Active and pulses; a tap on it speaks its
// number, marks it Visited and, a second later, makes the next dot Active (or, for the last dot,
// reports the drawing joined). A tap on any other dot only plays the wrong sound.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Engine {
class Animator;
class AudioClip;
class Image;
class Text;
}  // namespace Engine

namespace Pebblix::Minigames::JoinTheDots {

class Point : public Engine::Component {
 public:
  enum class State { Active = 0, Visited = 1, NotVisited = 2 };
  static constexpr const char* speechFormat = "Sounds/speech/{0}/numbers/number-{1}-{2}";
  static constexpr float kNextPointDelay = 1;
  static constexpr int kAppearLayer = 1;

  // Scene content (the template's).
  std::vector<Engine::Ref<Engine::Text>> numbers;
  std::shared_ptr<Engine::AudioClip> wrongClip;
  std::shared_ptr<Engine::AudioClip> moveClip;
  Engine::Ref<Engine::Image> starImage;
  Engine::Ref<Engine::Image> starImage2;

  static Engine::Event<Point*> OnPointPresetEvent;
  static Engine::Event<Point*> OnActivePointClickEvent;
  static Engine::Event<Point*> OnLastPointSuccessfullyPressedEvent;

  static const char* StateName(State state);

  void Init(int number, bool hasStar, int step, Point* nextPt);
  void OnPointClick();

  int CurrentNumber() const { return currentNumber; }
  State CurrentState() const { return currentState; }
  void SetCurrentState(State state);
  Point* NextPoint() const { return nextPoint.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Routine ActivateNextPoint();

  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<Point> nextPoint;
  int currentNumber = 1;
  State currentState = State::NotVisited;
};

}  // namespace Pebblix::Minigames::JoinTheDots
