// Per-frame smoothing: a value that eases toward a target at rate k is set once per frame to
// lerp(current, target, clamp01(k × delta)). Call it once per frame with that frame's delta —
// calling it twice a frame doubles the rate. Rotations take the shorter arc.
#pragma once
#include "engine/core/math.h"

namespace Engine::FrameSmoothing {

// The blend factor of one frame; a large rate or a long frame lands exactly on the target.
constexpr float Factor(float rate, float deltaSeconds) { return Mathf::Clamp01(rate * deltaSeconds); }

constexpr float Toward(float current, float target, float rate, float deltaSeconds) {
  return Mathf::LerpUnclamped(current, target, Factor(rate, deltaSeconds));
}
constexpr Vec2 Toward(Vec2 current, Vec2 target, float rate, float deltaSeconds) {
  return Vec2::Lerp(current, target, Factor(rate, deltaSeconds));
}
constexpr Vec3 Toward(Vec3 current, Vec3 target, float rate, float deltaSeconds) {
  return Vec3::Lerp(current, target, Factor(rate, deltaSeconds));
}
constexpr Color Toward(Color current, Color target, float rate, float deltaSeconds) {
  return Color::Lerp(current, target, Factor(rate, deltaSeconds));
}
// Degrees; the result is not wrapped (350 toward 10 passes through 360, which is 0).
inline float TowardAngle(float current, float target, float rate, float deltaSeconds) {
  return Mathf::LerpAngle(current, target, Factor(rate, deltaSeconds));
}

}  // namespace Engine::FrameSmoothing
