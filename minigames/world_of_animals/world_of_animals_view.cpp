/*
 * Shows either the continent menu or the play area each time a model is applied. A model with
 * progress is first repaired in place against the continent table, so the level that picks the
 * location key and goes out with the level-loaded event is already in range. Moving on does not
 * edit the current model: a fresh one is handed to the application model instead.
 */
#include "minigames/world_of_animals/world_of_animals_view.h"

#include <algorithm>

#include "common/model/model_manager.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/render_device.h"
#include "engine/widgets/layout_group.h"
#include "minigames/base/progress.h"
#include "minigames/world_of_animals/world_of_animals_tables.h"

namespace Pebblix::Scene::MinigameScene {

using Minigames::WorldOfAnimals::Locations;

// The event is built on the first call and shared by all views, so a listener can subscribe before
// a view exists.
Engine::Event<std::shared_ptr<Common::Model::MinigameModel>, std::string>& WorldOfAnimalsView::OnLevelLoadedEvent() {
  static Engine::Event<std::shared_ptr<Common::Model::MinigameModel>, std::string> event;
  return event;
}

// Levels count from 1 and the keys from 0, so level 3 reads keys[2]. The range check must come
// first, as the index operator does not check.
std::string WorldOfAnimalsView::LevelToLocationKey(int level) {
  const std::vector<std::string>& keys = Locations::Keys();
  if (level < 1 || level > static_cast<int>(keys.size())) {
    Engine::Log::Warning("LevelToLocationKey() unknown level " + std::to_string(level));
    return "";
  }
  return keys[static_cast<std::size_t>(level - 1)];
}

bool WorldOfAnimalsView::Repair(Common::Model::MinigameModel& model) {
  const Locations table;
  // Gives nullptr for a level or step outside the table. The level test guards the key index, and
  // the result points into the local table, so it must not outlive this call.
  auto viewOf = [&](int lvl, int step) -> const Minigames::WorldOfAnimals::LocationView* {
    const auto* location = lvl >= 1 && lvl <= maxLevel ? table.Item(Locations::Keys()[static_cast<std::size_t>(lvl - 1)]) : nullptr;
    if (!location || step < 0 || step >= static_cast<int>(location->Views.size())) return nullptr;
    return &location->Views[static_cast<std::size_t>(step)];
  };
  Minigames::Progress::Shape shape;
  shape.levelCount = maxLevel;
  // The level is clamped because it may be asked for before it is repaired: 0 reads level 1, 9
  // reads level 7.
  shape.stepCount = [&](int lvl) {
    const auto* location = table.Item(Locations::Keys()[static_cast<std::size_t>(std::clamp(lvl, 1, maxLevel) - 1)]);
    return location ? static_cast<int>(location->Views.size()) : 1;
  };
  // Runs after Level and Step were brought in range: the saved order must be the view's animals.
  shape.charactersFit = [&](const std::vector<std::string>& characters) {
    if (characters.empty()) return true;
    const auto* view = viewOf(model.Level, model.Step);
    // The order is free but the animals must match one for one: b, a fits a view of a, b, while a,
    // a does not.
    return view && std::is_permutation(characters.begin(), characters.end(), view->Animals.begin(), view->Animals.end());
  };
  bool repaired = Minigames::Progress::Repair(model, shape, "WorldOfAnimals");
  // An offered animal outside the saved order would skip the animals before it in a new shuffle.
  const std::string character = model.Character.value_or("");
  // Without a saved order this is false, so a saved animal on its own is cleared as well.
  const bool inOrder = model.Characters && std::find(model.Characters->begin(), model.Characters->end(), character) != model.Characters->end();
  if (!character.empty() && !inOrder) {
    Engine::Log::Warning("WorldOfAnimals: saved animal " + character + " is not in the saved order; the view starts afresh");
    model.Character = "";
    repaired = true;
  }
  return repaired;
}

void WorldOfAnimalsView::OnStart() {
  const Engine::RenderDevice* device = Engine::RenderDevice::Current();
  // Without a device 16:9 (about 1.78) is assumed, which keeps the authored spacing; a 4:3 canvas
  // (about 1.33) is below the limit and gets the narrow one.
  const float aspect = device ? device->CanvasAspect() : 16.0f / 9.0f;
  if (Engine::LayoutGroup* grid = bottomGridLayoutGroup.Get(); grid && aspect < kNarrowAspect) grid->spacing = kNarrowSpacing;
}

void WorldOfAnimalsView::OnModelApplied() {
  auto model = Model();
  if (!model) return;
  if (model->HasProgress) Repair(*model);
  if (Engine::Node* menu = MainMenu.Get()) menu->SetActive(!model->HasProgress);
  for (Engine::Node* node : {helpButton.Get(), level.Get()}) {
    if (node) node->SetActive(model->HasProgress);
  }
  if (model->HasProgress) OnLevelLoadedEvent().Raise(model, LevelToLocationKey(model->Level));
}

void WorldOfAnimalsView::NextLevel() {
  auto model = Model();
  // A missing model counts as level 0 and leads to level 1; level 7 gives 8, which wraps to 1.
  int next = (model ? model->Level : 0) + 1;
  if (next > maxLevel) next = 1;
  auto fresh = std::make_shared<Common::Model::MinigameModel>();
  fresh->HasProgress = true;
  fresh->Level = next;
  if (auto* models = Common::Model::ModelManager::Instance()) models->AppModel.SetMinigame(kSceneName, fresh);
}

}  // namespace Pebblix::Scene::MinigameScene
