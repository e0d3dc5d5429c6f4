// BoxCollider2D: a rectangle centred on the node's pivot plus the offset, or covering the node's
// rect with AutoSizeToRect. Rotated and scaled with the node.
#pragma once
#include "engine/physics/collider_2d.h"

namespace Engine {

class BoxCollider2D final : public Collider2D {
 public:
  Vec2 Size() const { return size; }  // units, in the node's local space
  void SetSize(Vec2 value);

 protected:
  void CollectShapes(const Rect& rect, std::vector<ColliderShape>& out) const override;

 private:
  Vec2 size{100, 100};
};

}  // namespace Engine
