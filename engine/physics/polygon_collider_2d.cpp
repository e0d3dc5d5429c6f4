/*
 * Emits the point list as one polygon; under three points gives none.
 */
#include "engine/physics/polygon_collider_2d.h"

namespace Engine {

void PolygonCollider2D::CollectShapes(const Rect&, std::vector<ColliderShape>& out) const {
  if (points.size() >= 3) out.push_back(ColliderShape::Polygon(points));
}

}  // namespace Engine
