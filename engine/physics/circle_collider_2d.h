// CircleCollider2D: a circle at the node's pivot plus the offset, or inscribed in the node's rect
// with AutoSizeToRect. Under uneven scale the radius follows the larger axis.
#pragma once
#include "engine/physics/collider_2d.h"

namespace Engine {

class CircleCollider2D final : public Collider2D {
 public:
  float Radius() const { return radius; }  // units, in the node's local space
  void SetRadius(float value);

 protected:
  void CollectShapes(const Rect& rect, std::vector<ColliderShape>& out) const override;

 private:
  float radius = 50;
};

}  // namespace Engine
