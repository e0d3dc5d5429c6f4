/*
 * Builds a capsule from two end circles and a rectangle between them, or from a single circle when
 * it is too short for that. Setters only mark the shape as changed.
 */
#include "engine/physics/capsule_collider_2d.h"

namespace Engine {

void CapsuleCollider2D::SetSize(Vec2 value) {
  size = value;
  MarkShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D value) {
  direction = value;
  MarkShapeChanged();
}

void CapsuleCollider2D::CollectShapes(const Rect& rect, std::vector<ColliderShape>& out) const {
  Vec2 centre = AutoSizeToRect() ? rect.Center() : Vec2{};
  Vec2 extent = AutoSizeToRect() ? rect.Size() : size;
  bool vertical = direction == CapsuleDirection2D::Vertical;
  float across = vertical ? extent.x : extent.y;
  float along = vertical ? extent.y : extent.x;
  float radius = across * 0.5f;
  // Without this, reach would be zero or negative and the rectangle would collapse or turn inside
  // out.
  if (along <= across) {
    out.push_back(ColliderShape::Circle(centre, radius));
    return;
  }
  // The default 50 by 100 gives radius 25 and reach 25: circles at y 25 and -25 joined by a 50 by
  // 50 rectangle.
  float reach = along * 0.5f - radius;  // from the centre to each end's circle
  Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
  Vec2 side = vertical ? Vec2{1, 0} : Vec2{0, 1};
  out.push_back(ColliderShape::Circle(centre + axis * reach, radius));
  out.push_back(ColliderShape::Circle(centre - axis * reach, radius));
  out.push_back(ColliderShape::Polygon({centre - axis * reach - side * radius, centre - axis * reach + side * radius,
                                        centre + axis * reach + side * radius, centre + axis * reach - side * radius}));
}

}  // namespace Engine
