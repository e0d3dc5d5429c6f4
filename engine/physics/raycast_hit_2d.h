// RaycastHit2D: one hit of a ray or point query, in world canvas units. The collider pointer is
// valid until the next physics change: use it at once or keep a Ref.
#pragma once
#include "engine/core/math.h"

namespace Engine {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;  // along the ray, units
  float fraction = 0;  // of the ray's length
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace Engine
