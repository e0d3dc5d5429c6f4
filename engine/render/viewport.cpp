/*
 * Fits the canvas to a target by aspect; scaling and hit tests both go through Of, so they agree
 * on where the bars lie.
 */
#include "engine/render/viewport.h"

#include <algorithm>

#include "engine/render/camera.h"

namespace Engine {

float Viewport::CanvasAspect(float w, float h) {
  // Negated comparisons send a NaN size down this branch too.
  if (!(w > 0) || !(h > 0)) return 16.0f / 9.0f;
  return std::clamp(w / h, kNarrowestAspect, kWidestAspect);
}

Rect Viewport::Of(float w, float h) {
  if (!(w > 0) || !(h > 0)) return {0, 0, std::max(w, 0.0f), std::max(h, 0.0f)};
  float aspect = w / h;
  if (aspect < kNarrowestAspect) {
    // A 900 × 1600 target (aspect 0.5625) gets height 675 and y 462.5.
    float height = w / kNarrowestAspect;
    return {0, (h - height) * 0.5f, w, height};
  }
  if (aspect > kWidestAspect) {
    float width = h * kWidestAspect;
    return {(w - width) * 0.5f, 0, width, h};
  }
  return {0, 0, w, h};
}

float Viewport::PixelsPerUnit(float w, float h) { return Of(w, h).height / Camera::kReferenceHeight; }

bool Viewport::Contains(float w, float h, Vec2 p) {
  Rect r = Of(w, h);
  return p.x >= r.x && p.x < r.XMax() && p.y >= r.y && p.y < r.YMax();
}

}  // namespace Engine
