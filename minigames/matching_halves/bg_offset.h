// BgOffset: a background wider than any screen, shifted sideways by the screen's shape so that
// a narrow (4:3) screen still shows its left part.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class Image;
}

namespace Pebblix::Minigames::MatchingHalves {

class BgOffset : public Engine::Component {
 public:
  static constexpr float kWideShape = 0.462f;   // height over width where the shift is 0
  static constexpr float kShapeRange = 0.288f;  // from there to the full shift (4:3)

  // Scene content.
  float maxOffset = 0;
  Engine::Ref<Engine::Image> bgImage;

  // 0 on the widest screen, 1 on a 4:3 one.
  static float ShiftFor(float width, float height);

 protected:
  void Start() override;
};

}  // namespace Pebblix::Minigames::MatchingHalves
