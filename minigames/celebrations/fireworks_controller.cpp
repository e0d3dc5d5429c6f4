/*
 * Plays a burst as one routine: for each firework it starts the sound, waits a short lead, spawns
 * an effect under its own node and pauses for a random time. Templates and positions are copied
 * before shuffling, so the lists set by the scene keep their order.
 */
#include "minigames/celebrations/fireworks_controller.h"

#include "common/sound/sound_manager.h"
#include "common/utils/my_extensions.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/pool/node_template.h"
#include "minigames/celebrations/destroy_when_particles_done.h"

namespace Pebblix::Minigames {

Engine::Routine FireworksController::StartFireworksC() {
  auto templates = fireworkTemplates;
  auto places = positions;
  if (templates.empty() || places.empty()) {
    // The cycle below takes both indices modulo these counts.
    Engine::Log::Warning("FireworksController.StartFireworksC() needs firework templates and positions");
    co_return;
  }
  Common::Utils::MyExtensions::Shuffle(templates);
  Common::Utils::MyExtensions::Shuffle(places);
  // The caller's routine may outlive this component; nothing of it is touched once it is gone.
  Engine::Ref<FireworksController> self(this);
  // The two indices wrap separately. With three templates and five positions, the seven fireworks
  // take templates 0 1 2 0 1 2 0 and positions 0 1 2 3 4 0 1, so neighbours differ in both.
  for (std::size_t i = 0, x = 0, y = 0; i < static_cast<std::size_t>(numFireworks); ++i, ++x, ++y) {
    x %= templates.size();
    y %= places.size();
    if (clip) {
      if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(clip, true);
    }
    co_await Engine::WaitForSeconds{kSoundLead};
    if (!self) co_return;
    if (templates[x]) {
      if (Engine::Node* effect = templates[x]->Instantiate(GetNode())) {
        effect->Transform().SetLocalPosition({places[y].x, places[y].y});
        DestroyWhenParticlesDone::AddTo(effect);
      }
    }
    co_await Engine::WaitForSeconds{Engine::Random::Global().Range(kPauseMin, kPauseMax)};
    if (!self) co_return;
  }
}

}  // namespace Pebblix::Minigames
