// A contour: one subpath of a vector shape as a chain of cubic Bézier segments. Lines, quadratics
// and arcs are stored as cubics too, so every later stage handles a single curve kind.
// Coordinates are the shape's own user space; the shape's transform places them.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace Engine::Vector {

struct CubicSegment {
  Vec2 control1;
  Vec2 control2;
  Vec2 end;
};

struct Contour {
  Vec2 start;
  std::vector<CubicSegment> segments;
  // A closed contour ends on its start (the closing line is an explicit segment) and is stroked
  // with a join there instead of two caps.
  bool closed = false;
};

}  // namespace Engine::Vector
