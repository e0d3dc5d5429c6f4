/*
 * Answers a pointer query through the current runtime's physics world, and gives an empty Hit when
 * there is no world or no collider at the point.
 */
#include "engine/physics/physics_raycaster.h"

#include "engine/core/node.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"

namespace Engine {

PhysicsRaycaster::Hit PhysicsRaycaster::HitTest(Vec2 worldPoint, LayerMask mask) {
  PhysicsWorld2D* world = PhysicsWorld2D::Get();
  if (!world) return {};
  Collider2D* collider = world->OverlapPoint(worldPoint, mask);
  if (!collider) return {};
  return {collider, collider->GetNode()};
}

}  // namespace Engine
