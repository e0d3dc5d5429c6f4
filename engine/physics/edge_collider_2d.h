// EdgeCollider2D: an open chain of line segments in the node's local space (units), solid from both
// sides. It has no area: point queries never hit it, rays and bodies do.
#pragma once
#include "engine/physics/point_list_collider_2d.h"

namespace Engine {

class EdgeCollider2D final : public PointListCollider2D {
 public:
  EdgeCollider2D() : PointListCollider2D({{-50, 0}, {50, 0}}) {}

 protected:
  void CollectShapes(const Rect& rect, std::vector<ColliderShape>& out) const override;
};

}  // namespace Engine
