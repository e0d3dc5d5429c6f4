// Plugs the physics colliders into the event system's ray casts, so taps reach bodies and the
// colliders of interface nodes, ordered against graphics by draw order.
#pragma once

namespace Engine {

class EventSystem;

// Returns the ray caster's id in the event system.
int AddColliderRaycaster(EventSystem& events);

}  // namespace Engine
