// Footstep: a footprint on the choice screen that fades in to half opacity and out again, then
// rests for ten seconds (nothing moves, nothing is drawn anew, while it rests).
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Engine {
class Image;
}

namespace Pebblix::Minigames::ClapHands {

class Footstep : public Engine::Component {
 public:
  static constexpr float kRate = 1.2f;
  static constexpr float kMaxAlpha = 0.5f;
  static constexpr float kRestSeconds = 10;

  float delay = 1;
  Engine::Ref<Engine::Image> image;
  Engine::Color color;
  float time = 0;
  float delayTime = 0;
  float direction = 1;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace Pebblix::Minigames::ClapHands
