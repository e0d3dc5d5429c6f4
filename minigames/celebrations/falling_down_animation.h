// FallingDownAnimation: a picture that falls (or rises) across the screen once each time its node
// is activated; a tap makes it vanish in a puff. Games keep many of them inactive under a
// container and let them rain one after another (FallingRain).
#pragma once
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/pointer_handlers.h"

namespace Engine {
class Image;
class NodeTemplate;
}  // namespace Engine

namespace Pebblix::Minigames {

class FallingDownAnimation : public Engine::Component, public Engine::IPointerDownHandler {
 public:
  // Scene content.
  std::shared_ptr<Engine::NodeTemplate> magicPoof;  // optional
  bool inverse = false;                             // false: fall downward; true: rise upward
  bool destroyAfter = true;
  float speedFrom = 0.4f;  // per second
  float speedTo = 0.5f;
  bool randomEnd = false;  // stop at a random height instead of leaving the screen
  float scale = 1;         // multiplier of the movement's progress
  // The easing of the progress; without one the progress is squared.
  std::function<float(float)> EaseFunc;

  // The run in progress.
  float speed = 0.4f;
  float timestamp = 0;  // game seconds since app start
  Engine::Vec2 startPosition;
  Engine::Vec2 endPosition;

  // True once this run reached its end or the picture was tapped away.
  bool Finished() const { return finished; }

  void OnPointerDown(Engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  // Canvas height + own height; the root canvas's height, else the reference height.
  float LeaveHeight() const;

  Engine::Ref<Engine::Image> image;
  bool finished = false;
};

}  // namespace Pebblix::Minigames
