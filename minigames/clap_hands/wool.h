// Wool: a tuft knocked off an animal. It waits, invisible, under its side's wool wrap until a hit
// activates it; then it fades in, flies out, spins and swells once, and stays where it landed.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace Engine

namespace Pebblix::Minigames::ClapHands {

class Wool : public Engine::Component {
 public:
  static constexpr float kFadeInRate = 3;
  static constexpr float kFlightRate = 1.5f;
  static constexpr float kSpinDegrees = 300;
  static constexpr float kSwell = 0.3f;

  Engine::Color color = Engine::Color::White();
  float time = 0;
  Engine::Vec2 velocity;
  float scale = 1;
  float maxDist = 0;
  Engine::Ref<Engine::Image> image;
  float direction = 1;

  void Init(std::shared_ptr<Engine::Sprite> sprite);

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace Pebblix::Minigames::ClapHands
