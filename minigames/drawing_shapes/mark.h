// Mark: a round mark on the road. It fills (Full) once the car is close before it, is Active while
// it is the next one to reach, and Empty before that; a mark that fills plays its sound, unless it
// was found full when the road was resumed. Its animator shows the state (integer "State").
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class Animator;
class AudioClip;
class Curve;
}  // namespace Engine

namespace Pebblix::Minigames::DrawingShapes {

class Car;

class Mark : public Engine::Component {
 public:
  enum class State { Empty = 0, Active = 1, Full = 2 };
  static constexpr const char* kStateInteger = "State";
  // The car fills a mark a little before it reaches it.
  static constexpr float kReachAhead = 0.05f;
  // Marks found full in the first second are the ones a resumed road starts with.
  static constexpr float kSilentSeconds = 1;

  // Scene content.
  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<Engine::Curve> spline;
  Engine::Ref<Car> car;
  std::shared_ptr<Engine::AudioClip> collectClip;
  float Progress = 0;

  Engine::Ref<Mark> previosMark;
  std::vector<Engine::Ref<Mark>> marks;
  State currentState = State::Empty;

  bool AllMarked() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetState(State state);
};

}  // namespace Pebblix::Minigames::DrawingShapes
