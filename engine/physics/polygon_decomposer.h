// PolygonDecomposer: splits a collider outline into convex, counter-clockwise pieces Box2D accepts
// (ear clipping; a self-intersecting outline gives its hull). Box2D rounds polygons by a skin, so
// pieces are inset by it to keep the outline where it was drawn.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace Engine {

class PolygonDecomposer {
 public:
  using Outline = std::vector<Vec2>;

  // `weld`: corners closer than this are one corner. Pieces with an area below `minArea` are dropped.
  static std::vector<Outline> ConvexPieces(const Outline& outline, int maxVertices, float weld, float minArea);
  static Outline ConvexHull(const Outline& points, float weld);
  static float SignedArea(const Outline& outline);  // positive when counter-clockwise
  static bool IsConvex(const Outline& outline);
  static bool IsSimple(const Outline& outline);
  // A convex counter-clockwise piece moved inwards by `distance`; the piece itself when too thin.
  static Outline Inset(const Outline& convex, float distance);

 private:
  static Outline Cleaned(const Outline& outline, float weld);
  static std::vector<Outline> Triangulate(const Outline& ccw);
  static void SplitConvex(const Outline& convex, int maxVertices, std::vector<Outline>& out);
};

}  // namespace Engine
