// ICollisionListener: collision and trigger callbacks for components on a collider's node or its
// Rigidbody2D's node (enabled, on an active node). They run after each physics step, and at once
// (exit, both sides) when a collider is disabled or destroyed.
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
