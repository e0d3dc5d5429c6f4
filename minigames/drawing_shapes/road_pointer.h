// RoadPointer: the arrow that runs ahead along the road, from the car to the next mark, to show the
// way. Its own animation loops: as it begins to show it asks the car where to run
// (OnPointerWillAppearEvent), the run takes two seconds, and once it has faded it stops. The run
// is shown a few poses a second (see pose_beat.h), as its fading is.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {
class Curve;
}

namespace Pebblix::Minigames::DrawingShapes {

class RoadPointer : public Engine::Component {
 public:
  static constexpr float kRunSpeed = 0.5f;  // of the run per second

  Engine::Event<> OnPointerWillAppearEvent;
  Engine::Ref<Engine::Curve> currentSpline;
  float progress = 0;
  float fromProgress = 0;
  float toProgress = 0;
  float time = 0;
  std::int64_t shownPose = -1;

  void Init(Engine::Curve* spline);
  void StartAnimation(float from, float to);

  // Called by its animation.
  void OnPointerWillAppear();
  void OnPointerDidDisappear();
  bool InvokeOperation(const std::string& name) override;

 protected:
  void Update() override;

 private:
  void Place(Engine::Curve& road);
};

}  // namespace Pebblix::Minigames::DrawingShapes
