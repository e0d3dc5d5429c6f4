/*
 * Launches a tuft with random velocity, distance and turning sense, then plays a flight of about
 * one second. Init has to run before a flight: it rewinds the clock and makes the picture
 * transparent. Update computes alpha, position and scale from the clock, while the rotation adds
 * up frame by frame, and it does nothing once the clock has passed 1.
 */
#include "minigames/clap_hands/wool.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace Pebblix::Minigames::ClapHands {

void Wool::Awake() {
  if (!image) image = GetNode()->GetComponent<Engine::Image>();
}

void Wool::Init(std::shared_ptr<Engine::Sprite> sprite) {
  Awake();
  Engine::Random& random = Engine::Random::Global();
  if (Engine::Image* shown = image.Get()) {
    // Without its picture a tuft would fly off as a plain square: it shows nothing instead.
    shown->SetEnabled(sprite != nullptr);
    shown->sprite = std::move(sprite);
    color = shown->color;
    shown->color = color.WithAlpha(0);
  }
  velocity = {random.Range(-0.5f, 0.5f), random.Range(0.7f, 1.0f)};
  maxDist = random.Range(400.0f, 500.0f) * (random.Value() < 0.5f ? -1.0f : 1.0f);
  time = 0;
  direction = random.Value() < 0.5f ? -1.0f : 1.0f;
  scale = 1;
}

void Wool::Update() {
  if (time > 1) return;
  const float dt = Engine::Time::DeltaTime();
  time += dt;
  Engine::Image* shown = image.Get();
  if (shown && shown->color.a < 1) shown->color.a = Engine::Mathf::Clamp01(kFadeInRate * time);
  Engine::RectTransform& t = Transform();
  // The factor reaches 1 after 2/3 of a second, so the tuft lands before its swell ends.
  t.SetAnchoredPosition(velocity * (maxDist * Engine::Mathf::Clamp01(kFlightRate * time)));
  t.SetLocalRotation(t.LocalRotation() + dt * kSpinDegrees * (1 - std::pow(time, 5.0f)) * direction);
  // One cosine wave: scale 1 at time 0, 1.6 at 0.5 and 1 again at 1.
  scale = 1 + kSwell * (std::cos(Engine::kPi * (2 * time - 1)) + 1);
  t.SetLocalScale(scale);
}

}  // namespace Pebblix::Minigames::ClapHands
