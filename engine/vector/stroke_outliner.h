// Stroke outlining: polylines to the outline polygons of their stroke (width, joins, caps, miter
// limit as SVG draws them), unioned by Clipper so that overlaps are covered once and a
// translucent stroke has no darker seams. Works in the polylines' own space.
#pragma once
#include <vector>

#include "engine/vector/flattener.h"

namespace Engine::Vector {

enum class LineJoin { Miter, Round, Bevel };
enum class LineCap { Butt, Round, Square };

struct StrokeStyle {
  float width = 1;
  LineJoin join = LineJoin::Miter;
  LineCap cap = LineCap::Butt;
  float miterLimit = 4;  // longest miter as a multiple of the width; longer ones are bevelled
};

// Closed polygons (holes wound against their outers) to fill with the non-zero rule. tolerance
// is how far round joins and caps may stray from the true circle. False when the union fails.
bool OutlineStroke(const std::vector<Polyline>& lines, const StrokeStyle& style, float tolerance,
                   std::vector<Polyline>& outline);

}  // namespace Engine::Vector
