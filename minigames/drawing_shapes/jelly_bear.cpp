/*
 * Turns taps and floor contact into physics on two bodies: impulses deform the soft body, while a
 * velocity set on the rigidbody moves the bear as a whole. Awake looks up the references that both
 * handlers use, and a handler skips the body or sound that is absent.
 */
#include "minigames/drawing_shapes/jelly_bear.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/curves/soft_body.h"
#include "engine/input/pointer_event_data.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"

namespace Pebblix::Minigames::DrawingShapes {

void JellyBear::Awake() {
  source = GetNode()->GetComponent<Engine::AudioSource>();
  if (!jellySprite) jellySprite = GetNode()->GetComponent<Engine::SoftBody>();
  // The main camera draws the jelly too; no camera of its own is needed.
  cam = Engine::Camera::Main();
}

// kTapForce is negative, so scaling the direction towards the tap turns it away: a tap 10 units to
// the right gives {-250, 0}. The strength is 250 whatever the distance.
Engine::Vec2 JellyBear::AwayFrom(Engine::Vec2 bear, Engine::Vec2 tap) {
  constexpr float kNoDirection = 1e-3f;
  const Engine::Vec2 toTap = tap - bear;
  const float length = toTap.Length();
  const Engine::Vec2 direction = length > kNoDirection ? toTap / length : Engine::Vec2{0, -1};
  return direction * kTapForce;
}

void JellyBear::OnPointerClick(Engine::PointerEventData& eventData) {
  const Engine::Camera* camera = cam.Get();
  const Engine::Vec2 tap = camera ? camera->ScreenToWorldPoint(eventData.position) : eventData.worldPosition;
  const Engine::Vec2 force = AwayFrom(Transform().Position(), tap);
  if (Engine::SoftBody* body = jellySprite.Get()) body->AddForceAtPosition(force, tap, Engine::SoftBody::ForceMode::Impulse);
  if (auto* rigid = GetNode()->GetComponent<Engine::Rigidbody2D>()) {
    // Always a hop up, sideways away from the finger: pushed down it would only sink into the floor.
    const Engine::Vec2 away = force.Normalized();
    // Setting the velocity instead of adding to it keeps quick taps from piling up speed. Tapped
    // from the left, away {1, 0} becomes {1, 0.6} and leaps at about {446, 268}; tapped from
    // above, the bear goes straight up at 520.
    rigid->SetVelocity(Engine::Vec2{away.x, std::max(away.y, 0.0f) + kLeapLift}.Normalized() * kJumpSpeed);
  }
  if (Engine::AudioSource* player = source.Get()) player->Play();
}

void JellyBear::OnTriggerEnter2D(Engine::Collider2D* other) {
  if (!other || !other->GetNode()->CompareTag(kFloorTag)) return;
  if (Engine::SoftBody* body = jellySprite.Get()) body->AddForce({0, -kLandingImpulse}, Engine::SoftBody::ForceMode::Impulse);
  if (Engine::AudioSource* player = source.Get()) player->Play();
}

}  // namespace Pebblix::Minigames::DrawingShapes
