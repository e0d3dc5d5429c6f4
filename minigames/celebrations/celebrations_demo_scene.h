// "CelebrationsDemo": a developer scene (not on the menu) that shows the celebrations in a loop —
// a burst of fireworks, then a rain of pictures that puff when tapped.
#pragma once

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Pebblix::Minigames {

class FireworksController;

constexpr const char* kCelebrationsDemoScene = "CelebrationsDemo";

class CelebrationsDemo : public Engine::Component {
 public:
  static constexpr float kFirstBurstDelay = 0.5f;
  static constexpr float kPauseBetween = 0.6f;

  // Scene content.
  Engine::Ref<FireworksController> fireworks;
  Engine::Ref<Engine::Node> rainContainer;

 protected:
  void Start() override;

 private:
  Engine::Routine LoopC();
};

void RegisterCelebrationsDemoScene();

}  // namespace Pebblix::Minigames
