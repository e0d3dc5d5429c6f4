/*
 * Moves the strip along a triangle wave of scrollTime while it is unpressed and nearly at rest,
 * and otherwise copies the strip's position into scrollTime.
 */
#include "minigames/sound_of_animals/animated_scroll.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/widgets/scroll_rect.h"

namespace Pebblix::Minigames::SoundOfAnimals {

float AnimatedScroll::TriangleWave(float time) {
  // The wave repeats every 2 units: 0.4 gives 0.4, 1.3 gives 0.7 and 2.25 gives 0.25.
  const float phase = std::fmod(std::fabs(time), 2.0f);
  return phase <= 1 ? phase : 2 - phase;
}

Engine::ScrollRect* AnimatedScroll::Strip() const { return GetNode()->GetComponent<Engine::ScrollRect>(); }

void AnimatedScroll::OnPointerDown(Engine::PointerEventData&) { pressed = true; }

void AnimatedScroll::OnPointerUp(Engine::PointerEventData&) {
  if (!disableOnPress) pressed = false;
}

void AnimatedScroll::Update() {
  drifted = false;
  Engine::ScrollRect* strip = Strip();
  if (!strip) return;
  // A drag that began on an icon never sends this node its press.
  if (strip->Dragging()) pressed = true;
  if (!pressed && strip->Velocity().SqrLength() <= kRestingSpeedSquared) {
    scrollTime += kDriftRate * Engine::Time::DeltaTime();
    strip->SetHorizontalNormalizedPosition(TriangleWave(scrollTime));
    drifted = true;
  } else {
    // Lets a resumed drift start where the strip stands instead of jumping. A position between 0
    // and 1 lies on the rising half, so it moves towards 1 first.
    scrollTime = strip->HorizontalNormalizedPosition();
  }
}

}  // namespace Pebblix::Minigames::SoundOfAnimals
