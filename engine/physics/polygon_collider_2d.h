// PolygonCollider2D: one closed outline in the node's local space (units), convex or not; it is
// split into convex pieces for Box2D. Self-intersecting outlines use their convex hull.
#pragma once
#include "engine/physics/collider_2d.h"

namespace Engine {

class PolygonCollider2D final : public Collider2D {
 public:
  const std::vector<Vec2>& Points() const { return points; }
  void SetPoints(std::vector<Vec2> value);

 protected:
  void CollectShapes(const Rect& rect, std::vector<ColliderShape>& out) const override;

 private:
  std::vector<Vec2> points{{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
};

}  // namespace Engine
