// JellyBear: the jelly bear of the reward. It falls onto the floor (a body and a trigger below it
// that meets the collider tagged "Floor"), wobbles and sounds when it lands, and jumps away from a
// finger that taps it.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/pointer_handlers.h"
#include "engine/physics/collision_listener.h"

namespace Engine {
class AudioSource;
class Camera;
class Rigidbody2D;
class SoftBody;
}  // namespace Engine

namespace Pebblix::Minigames::DrawingShapes {

class JellyBear : public Engine::Component, public Engine::IPointerClickHandler, public Engine::ICollisionListener {
 public:
  static constexpr const char* kFloorTag = "Floor";
  static constexpr float kTapForce = -250;
  // Units per second the whole bear leaps when poked, and the squash of a landing.
  static constexpr float kJumpSpeed = 520;
  static constexpr float kLandingImpulse = 160;
  static constexpr float kLeapLift = 0.6f;

  Engine::Ref<Engine::SoftBody> jellySprite;
  Engine::Ref<Engine::AudioSource> source;
  Engine::Ref<Engine::Camera> cam;

  void OnPointerClick(Engine::PointerEventData& eventData) override;
  void OnTriggerEnter2D(Engine::Collider2D* other) override;

  // Away from `tap`: straight up for a tap on the bear's very centre, which has no direction.
  static Engine::Vec2 AwayFrom(Engine::Vec2 bear, Engine::Vec2 tap);

 protected:
  void Awake() override;
};

}  // namespace Pebblix::Minigames::DrawingShapes
