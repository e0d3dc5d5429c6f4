// FireworksController: one short, randomised burst of firework effects at prepared positions
// around its node, with a sound for each. Callers wait for StartFireworksC; the spawned effects
// remove themselves once their particles are done.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace Engine {
class AudioClip;
class NodeTemplate;
}  // namespace Engine

namespace Pebblix::Minigames {

class FireworksController : public Engine::Component {
 public:
  static constexpr int numFireworks = 7;
  static constexpr float kSoundLead = 0.1f;  // the sound starts this long before its effect
  static constexpr float kPauseMin = 0.1f;
  static constexpr float kPauseMax = 0.4f;

  // Scene content.
  std::vector<std::shared_ptr<Engine::NodeTemplate>> fireworkTemplates;
  std::vector<Engine::Vec3> positions;  // local to this node
  std::shared_ptr<Engine::AudioClip> clip;  // optional

  // Plays one burst and ends after the last firework's pause. Without effects or positions
  // there is nothing to show: a warning and no burst.
  Engine::Routine StartFireworksC();
};

}  // namespace Pebblix::Minigames
