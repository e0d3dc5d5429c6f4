/*
 * Carries its node along a Curve by a progress of 0..1 between two curve parameters. Update()
 * converts speed into progress through the world length of that range and resolves any overshoot
 * according to the mode. It then calls Place() and raises the end events last, so handlers find
 * the node already in position. Place() also reads direction, which Update() can flip, to face the
 * way of travel.
 */
#include "engine/curves/curve_mover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/curves/curve.h"

namespace Engine {

namespace {
// A frame never wraps more laps than this (a huge speed on a tiny curve).
constexpr int kMaxLapsPerFrame = 16;
}

void CurveMover::SetSpeed(float unitsPerSecond) {
  speed = std::isfinite(unitsPerSecond) ? std::max(unitsPerSecond, 0.0f) : 0.0f;
}

void CurveMover::SetRange(float start, float end) {
  // The start may lie above the end, which runs the range against the curve's direction.
  startParameter = std::isfinite(start) ? start : 0;
  endParameter = std::isfinite(end) ? end : 1;
}

void CurveMover::SetOrientToTangent(bool value, float rotationOffsetDegrees) {
  orientToTangent = value;
  rotationOffset = rotationOffsetDegrees;
}

void CurveMover::Play() {
  // Playing again after a finished Once run restarts it; otherwise playback resumes where it
  // stopped.
  if (progress >= 1 && mode == CurveMoveMode::Once) progress = 0;
  moving = true;
  direction = direction == 0 ? 1 : direction;
}

float CurveMover::Parameter() const { return startParameter + (endParameter - startParameter) * progress; }

void CurveMover::SetProgress(float value) {
  progress = std::isfinite(value) ? Mathf::Clamp01(value) : 0;
  Place();
}

void CurveMover::Start() {
  Place();
  if (playOnStart) Play();
}

void CurveMover::Update() {
  Curve* path = curve.Get();
  if (!moving || !path) return;
  // The range 0.25..0.75 on a curve 200 long spans 100, so a speed of 50 over 0.1 s adds 0.05.
  float span = std::fabs(endParameter - startParameter) * path->Length(CurveSpace::World);
  if (span <= 1e-6f) {
    Place();
    return;
  }
  progress += direction * speed * Time::DeltaTime() / span;
  int reachedEnd = 0, reachedStart = 0;
  // A progress of 1.2 becomes 0.2 in Loop, 1 in Once and 0.8 when bouncing back. Each pass counts
  // one end event.
  for (int lap = 0; lap < kMaxLapsPerFrame && (progress > 1 || progress < 0); ++lap) {
    if (progress > 1) {
      ++reachedEnd;
      if (mode == CurveMoveMode::Once) {
        progress = 1;
        moving = false;
      } else if (mode == CurveMoveMode::Loop) {
        progress -= 1;
      } else {
        progress = 2 - progress;
        direction = -1;
      }
    } else {
      ++reachedStart;
      progress = -progress;
      direction = 1;
    }
  }
  // Cuts off whatever overshoot is left at the lap limit.
  progress = Mathf::Clamp01(progress);
  // Landing exactly on 1 never enters the loop above, so a Once run ends here.
  if (mode == CurveMoveMode::Once && progress >= 1 && moving) {
    moving = false;
    ++reachedEnd;
  }
  Place();
  for (int i = 0; i < reachedEnd; ++i) OnReachedEndEvent.Raise();
  for (int i = 0; i < reachedStart; ++i) OnReachedStartEvent.Raise();
}

void CurveMover::Place() {
  Curve* path = curve.Get();
  if (!path || !GetNode()) return;
  float t = Parameter();
  Transform().SetPosition(path->PositionAt(t));
  if (orientToTangent) {
    Vec2 tangent = path->TangentAt(t);
    // Travel runs against the curve's own direction when going back.
    float sense = (endParameter < startParameter ? -1.0f : 1.0f) * direction;
    tangent = tangent * sense;
    Transform().SetRotation(std::atan2(tangent.y, tangent.x) * kRadToDeg + rotationOffset);
  }
}

}  // namespace Engine
