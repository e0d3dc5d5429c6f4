// Fill tessellation over GLU's tessellator: polylines (each taken as closed) to the triangles of
// the region a fill rule selects, and that region's outline for the feather fringe. Works in any
// space; "counter-clockwise" below means in a y-up one.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/vector/flattener.h"
#include "engine/vector/triangle_mesh.h"

namespace Engine::Vector {

enum class FillRule { NonZero, EvenOdd };

// Appends the region's triangles in one colour; false (and nothing appended) when the
// tessellator fails.
bool TessellateFill(const std::vector<Polyline>& contours, FillRule rule, Color color, TriangleMesh& mesh);

// The region's outline: exterior loops counter-clockwise, holes clockwise, so the region is
// always on a loop's left.
bool TraceFillOutline(const std::vector<Polyline>& contours, FillRule rule, std::vector<std::vector<Vec2>>& loops);

}  // namespace Engine::Vector
