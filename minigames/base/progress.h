// Saved progress, as every game handles it: the repair of the shared model fields against what
// the game holds (a save from an older build, or a damaged file, must not crash or strand the
// child), and the reload of the game's own scene for its next step or level.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/model/minigame_model.h"

namespace Pebblix::Scene {
class SceneControllerBase;
}

namespace Pebblix::Minigames::Progress {

// What the game holds. A missing rule leaves its field alone.
struct Shape {
  int levelCount = 1;                                    // Level runs 1..levelCount
  std::function<int(int level)> stepCount;               // Step runs 0..stepCount − 1
  std::function<bool(int level, int step, int number)> isNumber;  // a kept element of Numbers
  std::function<bool(const std::vector<int>&)> variationsFit;     // Variations as a whole
  std::function<bool(const std::vector<std::string>&)> charactersFit;
};

// Brings Level, Step, Numbers, Variations and Characters inside `shape`: Level clamped; a Step
// out of range goes to 0 and drops the Numbers (they belonged to another step); Numbers that
// name nothing are dropped; Variations or Characters that do not fit are dropped whole, for the
// game to choose afresh. A missing Numbers becomes an empty set without counting as a repair.
// Logs one warning naming `game` when something was repaired; true then.
bool Repair(Common::Model::MinigameModel& model, const Shape& shape, const std::string& game);

// For a game that keeps no progress: a save that says it has some (an older build, a damaged file)
// would make the menu offer to continue a game that cannot; the mark is dropped with one warning.
// True when it was there.
bool ForgetProgress(Common::Model::MinigameModel& model, const std::string& game);

// The next step or level with a fresh scene: the game has written the next state into its model;
// its own scene loads again, without the loading scene.
void ReloadOwnScene(Scene::SceneControllerBase& controller);

}  // namespace Pebblix::Minigames::Progress
