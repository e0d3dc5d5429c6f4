/*
 * Hands the point list to the physics as one polyline shape, or no shape at all below two points.
 */
#include "engine/physics/edge_collider_2d.h"

namespace Engine {

void EdgeCollider2D::CollectShapes(const Rect&, std::vector<ColliderShape>& out) const {
  if (points.size() >= 2) out.push_back(ColliderShape::Polyline(points));
}

}  // namespace Engine
