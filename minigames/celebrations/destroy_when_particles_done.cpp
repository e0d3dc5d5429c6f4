/*
 * Polls the particle systems below a node in each update and destroys the node at the first update
 * that finds none alive after an earlier one did.
 */
#include "minigames/celebrations/destroy_when_particles_done.h"

#include "engine/core/node.h"
#include "engine/fx/particle_system.h"

namespace Pebblix::Minigames {

DestroyWhenParticlesDone* DestroyWhenParticlesDone::AddTo(Engine::Node* effect) {
  if (!effect) return nullptr;
  if (auto* existing = effect->GetComponent<DestroyWhenParticlesDone>()) return existing;
  return effect->AddComponent<DestroyWhenParticlesDone>();
}

void DestroyWhenParticlesDone::Update() {
  bool alive = false;
  for (const Engine::ParticleSystem* system : GetNode()->GetComponentsInChildren<Engine::ParticleSystem>()) {
    alive = alive || system->IsAlive();
  }
  if (alive) {
    // Latched, so that an effect whose systems have not started yet is not taken for a finished
    // one.
    sawAlive = true;
  } else if (sawAlive) {
    Engine::Destroy(GetNode());
  }
}

}  // namespace Pebblix::Minigames
