// CubicBezier: one cubic segment (start, two handles, end) — the piece every curve is made of,
// whichever way its points were given.
#pragma once
#include "engine/core/math.h"

namespace Engine {

struct CubicBezier {
  Vec2 p0, p1, p2, p3;

  Vec2 Point(float t) const {
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
  }
  Vec2 Derivative(float t) const {
    float u = 1 - t;
    return (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
  }
};

}  // namespace Engine
