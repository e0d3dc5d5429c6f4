/*
 * Describes a box as one four-cornered polygon around the pivot or the rect's centre.
 */
#include "engine/physics/box_collider_2d.h"

namespace Engine {

void BoxCollider2D::SetSize(Vec2 value) {
  size = value;
  MarkShapeChanged();
}

void BoxCollider2D::CollectShapes(const Rect& rect, std::vector<ColliderShape>& out) const {
  Vec2 centre = AutoSizeToRect() ? rect.Center() : Vec2{};
  Vec2 half = (AutoSizeToRect() ? rect.Size() : size) * 0.5f;
  // Corners run counter-clockwise from the lower left; the default size of 100 by 100 gives -50 to
  // 50 on both axes.
  out.push_back(ColliderShape::Polygon({centre + Vec2{-half.x, -half.y}, centre + Vec2{half.x, -half.y},
                                        centre + Vec2{half.x, half.y}, centre + Vec2{-half.x, half.y}}));
}

}  // namespace Engine
