/*
 * Slides a background sideways once, at start, by a share of maxOffset that depends on the canvas
 * shape.
 */
#include "minigames/matching_halves/bg_offset.h"

#include <algorithm>

#include "engine/core/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/viewport.h"
#include "engine/ui/image.h"

namespace Pebblix::Minigames::MatchingHalves {

float BgOffset::ShiftFor(float width, float height) {
  if (width <= 0 || height <= 0) return 0;
  // At 16:9 the shape is 0.5625, giving (0.5625 - 0.462) / 0.288, about 0.35 of the full shift.
  // Shapes beyond either end are clamped.
  return std::clamp((height / width - kWideShape) / kShapeRange, 0.0f, 1.0f);
}

void BgOffset::Start() {
  Engine::Image* image = bgImage.Get();
  if (!image) return;
  // The canvas, not the window: outside the supported shapes the screen is letterboxed.
  const Engine::Vec2 screen = Engine::Camera::ScreenSize();
  const float aspect = Engine::Viewport::CanvasAspect(screen.x, screen.y);
  // The aspect is width over height, so a height of 1 fits it.
  const float t = ShiftFor(aspect, 1);
  Engine::RectTransform& rect = image->Transform();
  rect.SetAnchoredPosition({maxOffset * t, rect.AnchoredPosition().y});
}

}  // namespace Pebblix::Minigames::MatchingHalves
