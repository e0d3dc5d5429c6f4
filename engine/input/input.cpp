/*
 * Each query looks up the current EventSystem afresh and passes the question on, so game code may
 * poll before a system exists or after it is gone.
 */
#include "engine/input/input.h"

#include "engine/input/event_system.h"

namespace Engine {

PointerState Input::GetPointer(int pointerId) {
  EventSystem* system = EventSystem::Current();
  return system ? system->GetPointer(pointerId) : PointerState{};
}

// A finger lifted in an earlier frame is no longer known, so it reads as a default position.
Vec2 Input::PointerPosition(int pointerId) { return GetPointer(pointerId).position; }

PointerState Input::GetPrimaryPointer() {
  EventSystem* system = EventSystem::Current();
  return system ? system->GetPrimaryPointer() : PointerState{};
}

bool Input::AnyPointerDown() {
  EventSystem* system = EventSystem::Current();
  return system && system->AnyPointerDown();
}

bool Input::AnyPointerHeld() {
  EventSystem* system = EventSystem::Current();
  return system && system->AnyPointerHeld();
}

bool Input::GetKeyDown(Key key) {
  EventSystem* system = EventSystem::Current();
  return system && system->GetKeyDown(key);
}

}  // namespace Engine
