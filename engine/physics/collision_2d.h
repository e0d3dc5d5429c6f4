// Collision2D: what a collision callback receives — the two colliders and the contact points, in
// world canvas units. Normals point from the other collider towards the receiving one (a ball
// resting on a floor sees (0, 1)). Pointers are valid during the callback only: keep Refs.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;
  float separation = 0;  // negative while overlapping
};

struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider
  Rigidbody2D* rigidbody = nullptr;     // the other collider's body; nullptr when it is static
  Collider2D* thisCollider = nullptr;   // the receiving side's collider
  Rigidbody2D* thisRigidbody = nullptr;
  std::vector<ContactPoint2D> contacts;  // empty on exit
};

}  // namespace Engine
