// PointListCollider2D: the base of the colliders whose shape is a list of points in the node's
// local space (units); setting the list rebuilds the shape. The derived class says what the
// points outline.
#pragma once
#include <vector>

#include "engine/physics/collider_2d.h"

namespace Engine {

class PointListCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& Points() const { return points; }
  void SetPoints(std::vector<Vec2> value);

 protected:
  explicit PointListCollider2D(std::vector<Vec2> initial) : points(std::move(initial)) {}

  std::vector<Vec2> points;
};

}  // namespace Engine
