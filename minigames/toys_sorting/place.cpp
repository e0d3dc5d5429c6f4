/*
 * Tracks whether a slot is taken and spreads it sideways once to suit the screen shape.
 */
#include "minigames/toys_sorting/place.h"

#include "engine/core/node.h"
#include "engine/render/render_device.h"

namespace Pebblix::Minigames::ToysSorting {

float Place::SpreadFactor(float aspect) {
  // At 16:9 this gives 1 + 0.3 × 0.448 / 0.83, about 1.16; below 1.33 it falls under 1.
  return 1 + kWideSpread * (aspect - kNarrowAspect) / (kWideAspect - kNarrowAspect);
}

void Place::OnEnable() {
  // A second pass would widen again: 100 to 116, then to 135.
  if (spread) return;
  spread = true;
  const Engine::RenderDevice* device = Engine::RenderDevice::Current();
  const float aspect = device ? device->CanvasAspect() : 16.0f / 9.0f;
  Engine::Vec2 position = Transform().AnchoredPosition();
  position.x *= SpreadFactor(aspect);
  Transform().SetAnchoredPosition(position);
}

void Place::Fill(bool fast) {
  empty = false;
  if (Engine::Node* node = particles.Get(); node && !fast) node->SetActive(true);
}

void Place::Clear() {
  empty = true;
  if (Engine::Node* node = particles.Get(); node && node->ActiveSelf()) node->SetActive(false);
}

}  // namespace Pebblix::Minigames::ToysSorting
