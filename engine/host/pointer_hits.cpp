/*
 * Adds a ray caster that turns the screen point into world space, tests it against the physics
 * colliders and reports the node hit.
 */
#include "engine/host/pointer_hits.h"

#include "engine/input/event_system.h"
#include "engine/physics/physics_raycaster.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/render/camera.h"

namespace Engine {

int AddColliderRaycaster(EventSystem& events) {
  return events.AddRaycaster(EventSystem::kGraphicRaycasterPriority, [&events](Vec2 screen) -> std::optional<RaycastHit> {
    // No physics world counts as a miss, the same as a point with no collider under it.
    if (!PhysicsWorld2D::Get()) return std::nullopt;
    Vec2 world = events.ScreenToWorld(screen);
    PhysicsRaycaster::Hit hit = PhysicsRaycaster::HitTest(world);
    if (!hit) return std::nullopt;
    RaycastHit result;
    result.node = hit.node;
    result.screenPosition = screen;
    result.worldPosition = world;
    result.priority = EventSystem::kGraphicRaycasterPriority;
    return result;
  });
}

}  // namespace Engine
