/*
 * Describes a circle by its own radius or by half the rect's shorter side: a 200 by 80 rect gives
 * 40.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>

namespace Engine {

void CircleCollider2D::SetRadius(float value) {
  // A negative radius becomes 0.
  radius = std::max(value, 0.0f);
  MarkShapeChanged();
}

void CircleCollider2D::CollectShapes(const Rect& rect, std::vector<ColliderShape>& out) const {
  if (AutoSizeToRect()) {
    out.push_back(ColliderShape::Circle(rect.Center(), std::min(rect.width, rect.height) * 0.5f));
  } else {
    out.push_back(ColliderShape::Circle({}, radius));
  }
}

}  // namespace Engine
