// FallingRain: the finale of raining pictures that many games play: the falling pictures under a
// container, inactive ones included, in a shuffled order, activated one every 0.07 s. Games
// collect first (often before their own waits and animator triggers), then run the rain.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Engine {
class AudioClip;
class Node;
}  // namespace Engine

namespace Pebblix::Minigames {

class FallingDownAnimation;

struct FallingRain {
  static constexpr float kInterval = 0.07f;

  using Pictures = std::vector<Engine::Ref<FallingDownAnimation>>;

  // How the rain ends.
  struct Until {
    // Game seconds from the first frame of the rain; 0: no time limit.
    float seconds = 0;
    // Ends once every picture has been activated and has finished (or was destroyed).
    bool allFinished = false;
    // Ends on the first frame this answers true.
    std::function<bool()> condition;
  };

  // Every FallingDownAnimation under `container`, inactive ones included, shuffled.
  static Pictures Collect(const Engine::Node* container);

  // Plays `clip` (when set) once on the effects channel, then frame by frame: the first picture
  // is activated on the first frame and each next one 0.07 s after the previous, until `until`
  // says the rain is over. Ends at once when `until` sets no end at all. Run it inside the
  // game's own routine (co_await) or with StartRoutine; pass named variables, not temporaries.
  static Engine::Routine RainC(Pictures pictures, std::shared_ptr<Engine::AudioClip> clip, Until until);

  // Whether every picture of the list has finished its run (a destroyed one has).
  static bool AllFinished(const Pictures& pictures);
};

}  // namespace Pebblix::Minigames
