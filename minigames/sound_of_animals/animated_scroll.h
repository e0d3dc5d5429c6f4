// AnimatedScroll: drifts the icon strip slowly from end to end and back until the child touches
// it; by default the first touch stops the drift for good. It says whether the strip's latest
// move was its own, so that only the child's scrolls count as the child's.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/pointer_handlers.h"

namespace Engine {
class ScrollRect;
}

namespace Pebblix::Minigames::SoundOfAnimals {

class AnimatedScroll : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
 public:
  static constexpr float kDriftRate = 0.01f;          // strip lengths per second
  static constexpr float kRestingSpeedSquared = 0.001f;

  bool disableOnPress = true;
  bool pressed = false;
  float scrollTime = 0;

  // The triangle wave between 0 and 1: rises from 0 to 1, falls back, and so on.
  static float TriangleWave(float time);
  // True when this frame's move of the strip was the drift's.
  bool Drifted() const { return drifted; }

  void OnPointerDown(Engine::PointerEventData& eventData) override;
  void OnPointerUp(Engine::PointerEventData& eventData) override;

 protected:
  void Update() override;

 private:
  Engine::ScrollRect* Strip() const;
  bool drifted = false;
};

}  // namespace Pebblix::Minigames::SoundOfAnimals
