// PolygonCollider2D: one closed outline in the node's local space (units), convex or not; it is
// split into convex pieces for Box2D. Self-intersecting outlines use their convex hull.
#pragma once
#include "engine/physics/point_list_collider_2d.h"

namespace Engine {

class PolygonCollider2D final : public PointListCollider2D {
 public:
  PolygonCollider2D() : PointListCollider2D({{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}) {}

 protected:
  void CollectShapes(const Rect& rect, std::vector<ColliderShape>& out) const override;
};

}  // namespace Engine
