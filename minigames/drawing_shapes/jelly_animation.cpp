/*
 * Plays the jelly reward from start to end: the back sheet fades in, the bear has its time, the
 * fader covers the scene and the node switches itself off.
 */
#include "minigames/drawing_shapes/jelly_animation.h"

#include "common/sound/sound_manager.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"

namespace Pebblix::Minigames::DrawingShapes {

Engine::Routine JellyAnimation::AnimateC() {
  GetNode()->SetActive(true);
  co_await Engine::WaitForSeconds{kStartDelay};
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(clip);
  co_await FadeC(back.Get(), kBackAlpha);
  co_await Engine::WaitForSeconds{kPlaySeconds};
  co_await FadeC(fader.Get(), kFaderAlpha);
  GetNode()->SetActive(false);
}

// Alpha grows by one per second, so reaching 0.5 takes half a second. The image may be gone after
// a frame's wait, hence the repeated checks.
Engine::Routine JellyAnimation::FadeC(Engine::Image* renderer, float alpha) {
  if (!renderer) co_return;
  Engine::Ref<Engine::Image> target(renderer);
  target->GetNode()->SetActive(true);
  for (float t = 0; t < alpha; t += Engine::Time::DeltaTime()) {
    if (!target) co_return;
    target->color = Engine::Color(color.r, color.g, color.b, t);
    co_await Engine::NextFrame{};
  }
  if (target) target->color = Engine::Color(color.r, color.g, color.b, alpha);
}

}  // namespace Pebblix::Minigames::DrawingShapes
