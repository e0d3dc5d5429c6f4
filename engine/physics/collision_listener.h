// ICollisionListener: the collision and trigger callbacks. A component that also derives from this
// interface receives them when it sits on a collider's node or on the node of the collider's
// Rigidbody2D, and is enabled on an active node. They run after each physics step (enter, stay,
// exit), and at once when a collider is disabled or destroyed (exit, on both sides).
#pragma once
#include "engine/physics/collision_2d.h"

namespace Engine {

class ICollisionListener {
 public:
  virtual ~ICollisionListener() = default;

  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  // `other` is the collider that entered, stays in or left this trigger (or the trigger entered).
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

}  // namespace Engine
