// EdgeCollider2D: an open chain of line segments in the node's local space (units), solid from both
// sides. It has no area: point queries never hit it, rays and bodies do.
#pragma once
#include "engine/physics/collider_2d.h"

namespace Engine {

class EdgeCollider2D final : public Collider2D {
 public:
  const std::vector<Vec2>& Points() const { return points; }
  void SetPoints(std::vector<Vec2> value);

 protected:
  void CollectShapes(const Rect& rect, std::vector<ColliderShape>& out) const override;

 private:
  std::vector<Vec2> points{{-50, 0}, {50, 0}};
};

}  // namespace Engine
