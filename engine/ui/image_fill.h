// The geometry of filled images: which part of the drawn rectangle a fill amount shows.
// Horizontal and vertical fills keep a strip from the origin side; a radial fill sweeps from the
// origin direction (bottom, right, top, left), measured in the unit square so that the corners
// lie at 45° whatever the rectangle's shape.
#pragma once
#include <array>

#include "engine/core/math.h"

namespace Engine {

struct RadialFill {
  // A fan around points[0] (the centre): the shown part is triangles (0, i, i + 1).
  std::array<Vec2, 7> points{};
  int count = 0;  // 0 when nothing shows
};

// `origin`: 0 keeps the left (horizontal) or bottom (vertical) end, 1 the right or top end.
Rect FilledStrip(const Rect& rect, bool horizontal, int origin, float amount);
// `origin`: 0 bottom, 1 right, 2 top, 3 left; clockwise as seen on the screen.
RadialFill RadialFillFan(const Rect& rect, int origin, bool clockwise, float amount);

}  // namespace Engine
