/*
 * Fades an image in and out by moving a 0 to 1 phase back and forth, with a pause before the first
 * fade and after each full cycle.
 */
#include "minigames/clap_hands/footstep.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"

namespace Pebblix::Minigames::ClapHands {

void Footstep::Awake() {
  image = GetNode()->GetComponent<Engine::Image>();
  if (Engine::Image* shown = image.Get()) color = shown->color;
}

void Footstep::OnEnable() {
  if (Engine::Image* shown = image.Get()) shown->color = color.WithAlpha(0);
  time = 0;
  // Half of delay is waited: the default of 1 gives 0.5 seconds.
  delayTime = 0.5f * delay;
}

void Footstep::Update() {
  const float dt = Engine::Time::DeltaTime();
  if (delayTime > 0) {
    delayTime = std::max(0.0f, delayTime - dt);
    return;
  }
  // At 1.2 per second one fade takes about 0.83 seconds.
  time = std::clamp(time + dt * direction * kRate, 0.0f, 1.0f);
  if (Engine::Image* shown = image.Get()) shown->color = color.WithAlpha(kMaxAlpha * time);
  // The exact comparison works because clamp returns the bounds themselves.
  if (time == 0 || time == 1) {
    direction = -direction;
    if (time == 0) delayTime = kRestSeconds;
  }
}

}  // namespace Pebblix::Minigames::ClapHands
