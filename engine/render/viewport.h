// Viewport: the part of a render target that the canvas fills. The app is landscape: the canvas
// keeps an aspect between 4:3 and 2.16:1, and a target outside that range shows bars — above and
// below on tall targets, left and right on very wide ones — so nothing is ever off-screen. The
// viewport is centred, so the world origin stays at the target's centre. Pixels, y down.
#pragma once
#include "engine/core/math.h"

namespace Engine {

struct Viewport {
  static constexpr float kNarrowestAspect = 4.0f / 3.0f;
  // 2.16:1 as the canvas holds it: 2333 units wide.
  static constexpr float kWidestAspect = 2333.0f / 1080.0f;

  // The canvas aspect (width / height) for a target of this pixel size.
  static float CanvasAspect(float targetWidth, float targetHeight);
  // The canvas's rectangle on the target; the whole target when its aspect is in range.
  static Rect Of(float targetWidth, float targetHeight);
  // Target pixels per canvas unit (the canvas is 1080 units high).
  static float PixelsPerUnit(float targetWidth, float targetHeight);
  // Whether a target point lies on the canvas rather than on a bar.
  static bool Contains(float targetWidth, float targetHeight, Vec2 point);
};

}  // namespace Engine
