/*
 * Swaps in a new local-space point list and marks the shape changed.
 */
#include "engine/physics/point_list_collider_2d.h"

namespace Engine {

void PointListCollider2D::SetPoints(std::vector<Vec2> value) {
  points = std::move(value);
  MarkShapeChanged();
}

}  // namespace Engine
