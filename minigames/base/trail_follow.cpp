/*
 * Advances a piece along a curve one frame at a time and finds the point it should face. Follow
 * searches a short window ahead for the point nearest the finger and eases toward it.
 */
#include "minigames/base/trail_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/frame_smoothing.h"
#include "engine/curves/curve.h"

namespace Pebblix::Minigames::TrailFollow {

float Follow(const Engine::Curve& trail, float progress, Engine::Vec2 piece, Engine::Vec2 finger, float deltaSeconds) {
  // NaN passes through a clamp, so a progress that is not finite starts again at 0.
  const float from = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
  // Falls evenly from 1 at the finger to 0 at kReach: 10 units away gives 0.75, and so a rate of
  // 0.75² × 30, about 16.9.
  const float k = Engine::Mathf::Clamp01(1 - Engine::Vec2::Distance(piece, finger) / kReach);
  if (k <= 0) return from;
  // Bounded by the end: on a closed trail the search would wrap and answer a point behind.
  const float to = std::min(from + kLookAhead, 1.0f);
  const float q = trail.ClosestParameter(finger, from, to, kSearchStep);
  const float next = Engine::FrameSmoothing::Toward(from, q, k * k * kRate, deltaSeconds);
  return std::max(from, Engine::Mathf::Clamp01(next));
}

float AheadOf(const Engine::Curve& trail, float progress, float ahead) {
  const float p = progress + ahead;
  // From 0.95 with 0.1 ahead, a closed trail gives 0.05 and an open one 1.
  if (trail.Closed()) return p - std::floor(p);
  return std::min(p, 1.0f);
}

}  // namespace Pebblix::Minigames::TrailFollow
