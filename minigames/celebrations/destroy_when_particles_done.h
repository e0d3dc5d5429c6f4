// DestroyWhenParticlesDone: removes a spawned effect's node once every particle system in it has
// played and its last particle died, so that bursts and puffs do not pile up in the scene. An
// effect that never starts playing (or loops) is left alone.
#pragma once
#include "engine/core/component.h"

namespace Engine {
class Node;
}

namespace Pebblix::Minigames {

class DestroyWhenParticlesDone : public Engine::Component {
 public:
  // Adds the component unless the node has it already; returns it (nullptr for no node).
  static DestroyWhenParticlesDone* AddTo(Engine::Node* effect);

 protected:
  void Update() override;

 private:
  bool sawAlive = false;
};

}  // namespace Pebblix::Minigames
