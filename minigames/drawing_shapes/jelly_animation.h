// JellyAnimation: the reward after a road: the screen darkens, a jelly bear drops onto its floor
// and can be poked for ten seconds, then everything fades to black for the next road.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Engine {
class AudioClip;
class Image;
}  // namespace Engine

namespace Pebblix::Minigames::DrawingShapes {

class JellyAnimation : public Engine::Component {
 public:
  static constexpr float kStartDelay = 0.1f;
  static constexpr float kBackAlpha = 0.6f;
  static constexpr float kPlaySeconds = 10;
  static constexpr float kFaderAlpha = 1;

  // Scene content.
  Engine::Ref<Engine::Image> back;
  Engine::Ref<Engine::Image> fader;
  std::shared_ptr<Engine::AudioClip> clip;
  Engine::Color color = Engine::Color(0, 0, 0, 1);

  // Runs to its end inside the caller's routine: it deactivates its own node when done.
  Engine::Routine AnimateC();

 private:
  Engine::Routine FadeC(Engine::Image* renderer, float alpha);
};

}  // namespace Pebblix::Minigames::DrawingShapes
