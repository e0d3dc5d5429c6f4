/*
 * Drives the demo's reactions: a timer and clicks push the soft body, a press sets a ball's upward
 * speed, and a tapped region takes the next palette colour. Each behaviour looks up its sibling
 * component when needed and does nothing without it.
 */
#include "engine/demo/physics_demo_behaviours.h"

#include <string>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/curves/soft_body.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/vector_ui/vector_image.h"
#include "engine/vector_ui/vector_region_tap.h"

namespace Engine {

void DemoJellyPoke::Poke(Vec2 worldPoint, Vec2 direction) {
  auto* body = GetNode()->GetComponent<SoftBody>();
  if (!body) return;
  body->AddForceAtPosition(direction * pokeImpulse, worldPoint, SoftBody::ForceMode::Impulse);
  ++pokes;
}

void DemoJellyPoke::Update() {
  clock += Time::DeltaTime();
  if (clock < period) return;
  // Keeps the remainder so the rhythm does not drift: a clock of 1.52 with period 1.5 leaves 0.02.
  // At most one push happens per frame.
  clock -= period;
  auto* body = GetNode()->GetComponent<SoftBody>();
  if (!body) return;
  float side = pushes % 2 == 0 ? 1.0f : -1.0f;
  // Normalising removes the node's scale, so the push has strength swayImpulse along the node's
  // own sideways axis.
  body->AddForce(Transform().TransformVector({side, 0}).Normalized() * swayImpulse, SoftBody::ForceMode::Impulse);
  ++pushes;
}

void DemoJellyPoke::OnPointerClick(PointerEventData& eventData) {
  // Pressed in towards the middle, as a finger would.
  Vec2 away = eventData.worldPosition - Transform().Position();
  Poke(eventData.worldPosition, away.Normalized() * -1.0f);
}

void DemoBallKick::OnPointerDown(PointerEventData&) {
  // A set speed rather than an added one: a burst of taps must not fling a ball through a wall.
  if (auto* body = GetNode()->GetComponent<Rigidbody2D>()) body->SetVelocity({body->Velocity().x, kickSpeed});
}

void DemoRecolour::Awake() {
  if (auto* tap = GetNode()->GetComponent<VectorRegionTap>()) {
    tap->OnRegionTappedEvent.Subscribe(this, [this](int region, const std::string&) { Recolour(region); });
  }
}

void DemoRecolour::Recolour(int region) {
  auto* image = GetNode()->GetComponent<VectorImage>();
  if (!image || palette.empty()) return;
  // One counter serves all regions. The modulo here also covers a palette that was shortened since
  // the last tap.
  image->SetRegionFillColor(region, palette[static_cast<std::size_t>(next) % palette.size()]);
  next = (next + 1) % static_cast<int>(palette.size());
  ++recoloured;
}

}  // namespace Engine
