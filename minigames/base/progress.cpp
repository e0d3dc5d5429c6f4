/*
 * Fits a loaded save to the rules a game supplies, correcting the model in place, and reloads the
 * game's scene on request. Repair goes from the outside in: first the level, then the step within
 * that level, then the numbers of that level and step, because each rule is given the values
 * already corrected. Every correction adds a note, and the notes decide the return value, the
 * warning and whether the original save is kept.
 */
#include "minigames/base/progress.h"

#include <algorithm>

#include "common/model/model_manager.h"
#include "engine/core/log.h"
#include "scene/navigation/scene_controller.h"

namespace Pebblix::Minigames::Progress {

bool Repair(Common::Model::MinigameModel& model, const Shape& shape, const std::string& game) {
  std::vector<std::string> repaired;
  // The upper bound is at least 1, because std::clamp is undefined when it lies below the lower
  // one. With five levels, 0 becomes 1 and 9 becomes 5.
  const int level = std::clamp(model.Level, 1, std::max(shape.levelCount, 1));
  if (level != model.Level) {
    repaired.push_back("level " + std::to_string(model.Level) + " -> " + std::to_string(level));
    model.Level = level;
  }
  if (shape.stepCount) {
    // A count of 0 still leaves step 0 valid. With four steps, 3 stays and 4 goes back to 0.
    const int steps = std::max(shape.stepCount(model.Level), 1);
    if (model.Step < 0 || model.Step >= steps) {
      repaired.push_back("step " + std::to_string(model.Step) + " -> 0");
      model.Step = 0;
      if (model.Numbers) model.Numbers->clear();
    }
  }
  if (!model.Numbers) {
    model.Numbers.emplace();
  } else if (shape.isNumber) {
    const std::size_t before = model.Numbers->size();
    std::erase_if(*model.Numbers, [&](int n) { return !shape.isNumber(model.Level, model.Step, n); });
    if (model.Numbers->size() != before) repaired.push_back("numbers");
  }
  if (model.Variations && shape.variationsFit && !shape.variationsFit(*model.Variations)) {
    model.Variations.reset();
    repaired.push_back("variations");
  }
  if (model.Characters && shape.charactersFit && !shape.charactersFit(*model.Characters)) {
    model.Characters.reset();
    repaired.push_back("characters");
  }
  if (repaired.empty()) return false;
  std::string what;
  for (const std::string& r : repaired) what += (what.empty() ? "" : ", ") + r;
  Engine::Log::Warning(game + ": saved progress did not fit the game and was repaired (" + what + ")");
  // The file as it was stays beside the repaired one, for whoever looks into why.
  if (auto* models = Common::Model::ModelManager::Instance()) models->KeepOriginalOfRepairedSave();
  return true;
}

bool ForgetProgress(Common::Model::MinigameModel& model, const std::string& game) {
  if (!model.HasProgress) return false;
  model.HasProgress = false;
  Engine::Log::Warning(game + ": saved progress for a game that keeps none was dropped");
  return true;
}

void ReloadOwnScene(Scene::SceneControllerBase& controller) {
  controller.LoadScene(controller.ControllerClass(), false);
}

}  // namespace Pebblix::Minigames::Progress
