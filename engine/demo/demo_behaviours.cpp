/*
 * Drives the demo's motion from frame time. DemoDirector computes most shapes directly from one
 * running clock and skips empty references, while DemoPulse waits for its operation and then plays
 * a short countdown.
 */
#include "engine/demo/demo_behaviours.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/widgets/circle_graphic.h"
#include "engine/widgets/dashed_ring.h"
#include "engine/widgets/paged_scroll_rect.h"
#include "engine/widgets/polyline.h"
#include "engine/widgets/skewed_image.h"

namespace Engine {
namespace {
constexpr int kWavePoints = 48;
constexpr float kRingDegreesPerSecond = 20;
}  // namespace

void DemoDirector::Update() {
  float dt = Time::DeltaTime();
  time += dt;
  pageClock += dt;
  if (PagedScrollRect* p = pages.Get(); p && pageClock >= kPageSeconds) {
    // The clock restarts even during a drag, so that turn is skipped and the next try comes a full
    // period later.
    pageClock = 0;
    if (!p->Dragging()) p->NextPage();
  }
  if (ScrollRect* s = strip.Get(); s && !s->Dragging() && s->Velocity().SqrLength() < 1) {
    // A triangle wave: across and back, so every tile comes into view.
    float phase = std::fmod(time / kStripPeriod, 1.0f);
    // At 3 s of the 12 s period the phase is 0.25 and the position 0.5; at 9 s it is 0.5 again, on
    // the way back.
    s->SetHorizontalNormalizedPosition(phase < 0.5f ? phase * 2 : 2 - phase * 2);
  }
  if (DashedRing* r = ring.Get()) r->startAngle = 90 - time * kRingDegreesPerSecond;
  if (Polyline* w = wave.Get()) {
    w->points.resize(kWavePoints);
    for (int i = 0; i < kWavePoints; ++i) {
      float u = static_cast<float>(i) / (kWavePoints - 1);
      w->points[i] = {(u - 0.5f) * waveWidth, std::sin(u * 4 * kPi + time * 3) * 40};
    }
  }
  if (SkewedImage* k = skewed.Get()) k->skewX = std::sin(time * 1.5f) * 25;
  if (CircleGraphic* c = progress.Get()) c->fillAmount = std::fmod(time / 3, 1.0f);
}

bool DemoPulse::InvokeOperation(const std::string& name) {
  if (name != "Pulse") return Component::InvokeOperation(name);
  if (Node* t = target.Get()) {
    // A pulse restarted midway keeps the first base scale; reading the swollen one would make the
    // target grow with each repeat.
    if (left <= 0) baseScale = t->Transform().LocalScale();
    left = kSeconds;
  }
  if (ParticleSystem* p = burst.Get()) p->Emit(kParticles);
  return true;
}

void DemoPulse::Update() {
  Node* t = target.Get();
  if (!t || left <= 0) return;
  left = std::max(0.0f, left - Time::DeltaTime());
  // The half sine starts at 0, peaks at 1.35 times the base and ends at 0, so the target settles
  // at its own scale.
  float k = 1 + kSwell * std::sin(kPi * (1 - left / kSeconds));
  t->Transform().SetLocalScale(Vec3{baseScale.x * k, baseScale.y * k, baseScale.z});
}

}  // namespace Engine
