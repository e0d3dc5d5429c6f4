// Star: one of the stars the car leaves behind. Hidden (transparent) while the component is
// disabled; the car enables the stars it has passed, which turn white and spin. The spin is
// shown a few poses a second (see pose_beat.h): eighty stars turning every frame kept the window
// drawing all the time.
#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class Image;
}

namespace Pebblix::Minigames::DrawingShapes {

class Star : public Engine::Component {
 public:
  Engine::Ref<Engine::Image> image;
  float angle = 0;
  float speed = 0;      // degrees per second
  float Progress = 0;   // shown once the car is past this point of the road
  std::int64_t shownPose = -1;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

}  // namespace Pebblix::Minigames::DrawingShapes
