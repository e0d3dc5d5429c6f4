// PhysicsRaycaster: what the input event system asks the physics about a pointer — the top-most
// collider under a world point whose node is active, and the node it belongs to. The event system
// decides which handler on that node or above receives the event.
#pragma once
#include "engine/core/math.h"
#include "engine/physics/physics_layers.h"

namespace Engine {

class Collider2D;
class Node;

class PhysicsRaycaster {
 public:
  struct Hit {
    Collider2D* collider = nullptr;
    Node* node = nullptr;  // the collider's node
    explicit operator bool() const { return collider != nullptr; }
  };

  // Empty when nothing is there or no app is running. Valid for the current frame only.
  static Hit HitTest(Vec2 worldPoint, LayerMask mask = kDefaultRaycastLayers);
};

}  // namespace Engine
