/*
 * Computes the tween curves as stateless formulas over clamped progress. Callers either use a
 * curve directly or pass an Ease value to Evaluate, which forwards to the matching function. The
 * piecewise curves are built so that neighbouring pieces meet at the same value.
 */
#include "engine/anim/easing.h"

#include <cmath>

#include "engine/core/math.h"

namespace Engine::Easing {

namespace {
// The customary overshoot of a back ease (about 10%).
constexpr float kBackOvershoot = 1.70158f;
// Length of one full swing, as a share of the progress.
constexpr float kElasticPeriod = 0.3f;
// The square of kBounceSpan, so the first arc reaches exactly 1 at t = 1 / 2.75.
constexpr float kBounceScale = 7.5625f;
constexpr float kBounceSpan = 2.75f;
}  // namespace

float Linear(float t) { return Mathf::Clamp01(t); }

float InQuad(float t) {
  t = Mathf::Clamp01(t);
  return t * t;
}

float OutQuad(float t) {
  t = Mathf::Clamp01(t);
  return t * (2 - t);
}

float InOutQuad(float t) {
  t = Mathf::Clamp01(t);
  // Both halves give 0.5 at the middle.
  return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

float InCubic(float t) {
  t = Mathf::Clamp01(t);
  return t * t * t;
}

float OutCubic(float t) {
  float u = 1 - Mathf::Clamp01(t);
  return 1 - u * u * u;
}

float InOutCubic(float t) {
  t = Mathf::Clamp01(t);
  if (t < 0.5f) return 4 * t * t * t;
  float u = 1 - t;
  return 1 - 4 * u * u * u;
}

float OutBack(float t) {
  float u = Mathf::Clamp01(t) - 1;
  // Here u runs from -1 to 0. At t = 0.5 the result is already about 1.088, which then settles
  // back to 1.
  return 1 + u * u * ((kBackOvershoot + 1) * u + kBackOvershoot);
}

float OutElastic(float t) {
  t = Mathf::Clamp01(t);
  // The formula alone would end about 0.0005 above 1, as the swing has not fully died out.
  if (t == 0 || t == 1) return t;
  return std::pow(2.0f, -10 * t) * std::sin((t - kElasticPeriod / 4) * (2 * kPi) / kElasticPeriod) + 1;
}

float OutBounce(float t) {
  t = Mathf::Clamp01(t);
  if (t < 1 / kBounceSpan) return kBounceScale * t * t;
  if (t < 2 / kBounceSpan) {
    // Centres t on this arc's low point, where the value is 0.75; at both edges the square adds
    // 0.25 and reaches 1. The later arcs work alike, narrower and shallower.
    t -= 1.5f / kBounceSpan;
    return kBounceScale * t * t + 0.75f;
  }
  if (t < 2.5f / kBounceSpan) {
    t -= 2.25f / kBounceSpan;
    return kBounceScale * t * t + 0.9375f;
  }
  t -= 2.625f / kBounceSpan;
  return kBounceScale * t * t + 0.984375f;
}

float SmoothStep(float t) {
  t = Mathf::Clamp01(t);
  return t * t * (3 - 2 * t);
}

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return Linear(t);
    case Ease::InQuad: return InQuad(t);
    case Ease::OutQuad: return OutQuad(t);
    case Ease::InOutQuad: return InOutQuad(t);
    case Ease::InCubic: return InCubic(t);
    case Ease::OutCubic: return OutCubic(t);
    case Ease::InOutCubic: return InOutCubic(t);
    case Ease::OutBack: return OutBack(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::SmoothStep: return SmoothStep(t);
  }
  return Linear(t);
}

}  // namespace Engine::Easing
