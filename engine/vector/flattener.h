// Flattening: cubic contours to polylines, limited by a step distance, a chord deviation and a
// tangent-angle deviation, all measured after the given transform so that the limits hold in
// the space the polylines end up in. Closed polylines do not repeat their first point. Past a
// fixed point budget per call the curves are no longer subdivided, so hostile input stays bounded.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/vector/contour.h"

namespace Engine::Vector {

struct FlattenOptions {
  float stepDistance = 0;      // longest segment; 0 for no limit
  float maxDeviation = 0.25f;  // farthest the curve may stray from a segment
  float maxAngleDegrees = 10;  // most the tangent may turn along one segment; 0 for no limit
};

struct Polyline {
  std::vector<Vec2> points;
  bool closed = false;
};

Polyline FlattenContour(const Contour& contour, const Affine2D& transform, const FlattenOptions& options);
// Contours that flatten to fewer than two distinct points are left out.
std::vector<Polyline> FlattenContours(const std::vector<Contour>& contours, const Affine2D& transform,
                                      const FlattenOptions& options);

}  // namespace Engine::Vector
