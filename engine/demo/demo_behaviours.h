// The moving parts of the engine demo scene: the director that turns pages, drifts the scroll
// strip and animates the shapes on a clock, and the pulse that the help hand's animation event
// ("Pulse") sets off on its target. Demo content only; games never use these.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Engine {

class CircleGraphic;
class DashedRing;
class Node;
class PagedScrollRect;
class ParticleSystem;
class Polyline;
class ScrollRect;
class SkewedImage;

class DemoDirector : public Component {
 public:
  static constexpr float kPageSeconds = 2.5f;
  static constexpr float kStripPeriod = 12;  // seconds from one end of the strip to the other and back

  Ref<PagedScrollRect> pages;
  Ref<ScrollRect> strip;
  Ref<DashedRing> ring;
  Ref<Polyline> wave;
  Ref<SkewedImage> skewed;
  Ref<CircleGraphic> progress;
  float waveWidth = 340;

 protected:
  void Update() override;

 private:
  float time = 0;
  float pageClock = 0;
};

// On "Pulse": the target swells and settles over a short while and the burst emits.
class DemoPulse : public Component {
 public:
  static constexpr float kSeconds = 0.35f;
  static constexpr float kSwell = 0.35f;
  static constexpr int kParticles = 14;

  Ref<Node> target;
  Ref<ParticleSystem> burst;

  bool InvokeOperation(const std::string& name) override;

 protected:
  void Update() override;

 private:
  float left = 0;
  Vec3 baseScale{1, 1, 1};
};

}  // namespace Engine
