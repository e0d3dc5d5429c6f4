/*
 * Collects falling pictures into a shuffled list of references and activates them one by one from
 * a routine. The pictures move themselves once active; RainC() just paces them and watches for the
 * end. The references turn empty when a picture is destroyed, which both the pacing and
 * AllFinished() rely on.
 */
#include "minigames/celebrations/falling_rain.h"

#include "common/sound/sound_manager.h"
#include "common/utils/my_extensions.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "minigames/celebrations/falling_down_animation.h"

namespace Pebblix::Minigames {

FallingRain::Pictures FallingRain::Collect(const Engine::Node* container) {
  Pictures pictures;
  if (!container) return pictures;
  for (FallingDownAnimation* picture : container->GetComponentsInChildren<FallingDownAnimation>(true)) {
    pictures.emplace_back(picture);
  }
  Common::Utils::MyExtensions::Shuffle(pictures);
  return pictures;
}

bool FallingRain::AllFinished(const Pictures& pictures) {
  for (const auto& picture : pictures) {
    if (picture && !picture->Finished()) return false;
  }
  return true;
}

Engine::Routine FallingRain::RainC(Pictures pictures, std::shared_ptr<Engine::AudioClip> clip, Until until) {
  if (until.seconds <= 0 && !until.allFinished && !until.condition) {
    // A rain without an end would hold its caller for ever.
    Engine::Log::Warning("FallingRain.RainC() has no end; nothing falls");
    co_return;
  }
  if (clip) {
    if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(clip, true);
  }
  float elapsed = 0;
  float countdown = 0;
  std::size_t next = 0;
  while (true) {
    // Time and condition are tested before the activation, so no picture starts in the frame that
    // ends the rain.
    if (until.seconds > 0 && elapsed >= until.seconds) break;
    if (until.condition && until.condition()) break;
    countdown -= Engine::Time::DeltaTime();
    // A picture destroyed meanwhile is skipped without costing a beat.
    while (next < pictures.size() && !pictures[next]) ++next;
    if (countdown <= 0 && next < pictures.size()) {
      pictures[next++]->GetNode()->SetActive(true);
      // Restarted in full, not carried over: at 60 frames per second the next picture comes after
      // five frames, about 0.083 s.
      countdown = kInterval;
    }
    // An empty list ends here on the first frame.
    if (until.allFinished && next >= pictures.size() && AllFinished(pictures)) break;
    co_await Engine::NextFrame{};
    elapsed += Engine::Time::DeltaTime();
  }
}

}  // namespace Pebblix::Minigames
