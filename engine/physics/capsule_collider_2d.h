// CapsuleCollider2D: a box with round ends along its direction, `size` across and along; a size
// whose length is not above its width is a circle. With AutoSizeToRect the node's rect gives the size.
#pragma once
#include "engine/physics/collider_2d.h"

namespace Engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D final : public Collider2D {
 public:
  Vec2 Size() const { return size; }
  void SetSize(Vec2 value);
  CapsuleDirection2D Direction() const { return direction; }
  void SetDirection(CapsuleDirection2D value);

 protected:
  void CollectShapes(const Rect& rect, std::vector<ColliderShape>& out) const override;

 private:
  Vec2 size{50, 100};
  CapsuleDirection2D direction = CapsuleDirection2D::Vertical;
};

}  // namespace Engine
