// Easing: the standard shaping functions for tweens, each mapping progress 0..1 to 0..1 (Back and
// Elastic overshoot in between). Input outside 0..1 is clamped, so a tween that runs past its end
// rests on its final value. For per-frame smoothing toward a moving target see frame_smoothing.h.
#pragma once

namespace Engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  OutBack,
  OutElastic,
  OutBounce,
  SmoothStep,
};

namespace Easing {
float Linear(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
float OutBack(float t);
float OutElastic(float t);
float OutBounce(float t);
float SmoothStep(float t);
// For tables of tweens that name their easing.
float Evaluate(Ease ease, float t);
}  // namespace Easing

}  // namespace Engine
