/*
 * Turns the saved model into what the screen shows. Applying a model runs LoadLevel, which first
 * repairs values that cannot be played, then keeps or chooses the animal, and after that sets the
 * title, the visible grid and the picture. It ends by raising OnPuzzleLoaded with the sprite, when
 * the rest is in place. The table of animals drives all of it: its names are saved in the model
 * and build the picture paths and title keys.
 */
#include "minigames/animal_puzzles/animal_puzzles_view.h"

#include <algorithm>

#include "common/localization/localization.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "minigames/animal_puzzles/place.h"
#include "minigames/animal_puzzles/puzzle.h"
#include "minigames/base/progress.h"

namespace Pebblix::Scene::MinigameScene {

using Minigames::MinigameItem;
using Minigames::AnimalPuzzles::Place;

// One event shared by all views, created on first use. The sprite it carries is null when the view
// has no picture image.
Engine::Event<std::shared_ptr<Engine::Sprite>>& AnimalPuzzlesView::OnPuzzleLoaded() {
  static Engine::Event<std::shared_ptr<Engine::Sprite>> event;
  return event;
}

// Row order is playing order, since a finished animal is followed by the next row. Names are also
// stored in saves: after a rename, Repair treats the old name as unknown and drops the progress.
const std::vector<MinigameItem>& AnimalPuzzlesView::animals() {
  static const std::vector<MinigameItem> table{
      MinigameItem("alligator", 3), MinigameItem("bear", 3),     MinigameItem("bird", 2),       MinigameItem("cat", 3),
      MinigameItem("iguana", 1),    MinigameItem("chicken", 2),  MinigameItem("cow", 2),        MinigameItem("dog", 4),
      MinigameItem("elephant", 1),  MinigameItem("elk", 1),      MinigameItem("ferret", 1),     MinigameItem("fish", 3),
      MinigameItem("fox", 3),       MinigameItem("frog", 1),     MinigameItem("giraffe", 2),    MinigameItem("goat", 1),
      MinigameItem("goose", 2),     MinigameItem("hedgehog", 3), MinigameItem("horse", 1),      MinigameItem("lamb", 1),
      MinigameItem("lion", 2),      MinigameItem("monkey", 1),   MinigameItem("mouse", 1),      MinigameItem("octopus", 1),
      MinigameItem("owl", 1),       MinigameItem("parrot", 1),   MinigameItem("pig", 4),        MinigameItem("polar-bear", 1),
      MinigameItem("rabbit", 4),    MinigameItem("cock", 1),     MinigameItem("snake", 2),      MinigameItem("squirrel", 1),
      MinigameItem("stork", 1),     MinigameItem("turtle", 1),   MinigameItem("whale", 1),      MinigameItem("wolf", 3),
  };
  return table;
}

std::string AnimalPuzzlesView::PicturePath(const std::string& name, int variation) {
  std::string path = kPictureFormat;
  path.replace(path.find("{0}"), 3, name);
  path.replace(path.find("{1}"), 3, std::to_string(variation));
  return path;
}

// Levels 1 to 4 give grids of 2 to 5 pieces a side; any other level gives 0, which callers treat
// as no grid.
int AnimalPuzzlesView::GridOf(int level) { return level >= 1 && level <= kLevelCount ? level + 1 : 0; }

// Searches the list filled by the last LoadLevel, so it finds nothing before a level is loaded;
// callers must expect null.
Place* AnimalPuzzlesView::PlaceOf(int number) const {
  for (Place* place : places) {
    if (place->Number() == number) return place;
  }
  return nullptr;
}

void AnimalPuzzlesView::OnModelApplied() {
  auto model = Model();
  if (!model) return;
  model->HasProgress = true;
  LoadLevel(*model);
}

namespace {

// Compares names exactly. The pointer leads into the static table and stays valid.
const MinigameItem* FindAnimal(const std::string& name) {
  for (const MinigameItem& item : AnimalPuzzlesView::animals()) {
    if (item.Name() == name) return &item;
  }
  return nullptr;
}

void DrawAnimal(Common::Model::MinigameModel& model, std::size_t row) {
  const MinigameItem& item = AnimalPuzzlesView::animals()[row];
  model.Character = item.Name();
  // Range leaves out its upper bound, hence the + 1: for 3 variations the draw is from 1 to 3.
  model.VariationIndex = Engine::Random::Global().Range(1, item.VariationCount() + 1);
}

}  // namespace

// With no animal saved, any row is drawn. Otherwise the animal stays unless NextState is set, and
// then the following row is taken, wrapping at the end: "wolf" at index 35 of 36 leads to (35 + 1)
// % 36 = 0, "alligator". NextState is not cleared here; the controller does that during the
// opening.
void AnimalPuzzlesView::ChooseAnimal(Common::Model::MinigameModel& model) {
  const auto& table = animals();
  if (!model.Character || model.Character->empty()) {
    DrawAnimal(model, static_cast<std::size_t>(Engine::Random::Global().Range(0, static_cast<int>(table.size()))));
    return;
  }
  if (!model.NextState) return;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].Name() == *model.Character) {
      DrawAnimal(model, (i + 1) % table.size());
      return;
    }
  }
}

// Checks run from the animal to its picture to the placed pieces, as each depends on the one
// before. Whenever the animal or picture is replaced, Numbers is emptied, because the saved pieces
// belonged to another picture.
void AnimalPuzzlesView::Repair(Common::Model::MinigameModel& model) const {
  // An animal the table does not hold has no picture, and nothing would ever move on from it.
  if (model.Character && !model.Character->empty() && !FindAnimal(*model.Character)) {
    Engine::Log::Warning("AnimalPuzzles: the saved animal '" + *model.Character + "' is unknown; a new one is chosen");
    model.Character.reset();
    model.Numbers.emplace();
  }
  if (const MinigameItem* item = model.Character ? FindAnimal(*model.Character) : nullptr) {
    if (model.VariationIndex < 1 || model.VariationIndex > item->VariationCount()) {
      Engine::Log::Warning("AnimalPuzzles: picture " + std::to_string(model.VariationIndex) + " of '" + item->Name() +
                           "' does not exist; another is chosen");
      model.VariationIndex = Engine::Random::Global().Range(1, item->VariationCount() + 1);
      model.Numbers.emplace();
    }
  }
  Minigames::Progress::Shape shape;
  shape.levelCount = kLevelCount;
  // A 3x3 grid accepts 1 to 9. For a level out of range the grid is 0, so no number passes.
  shape.isNumber = [](int level, int, int number) {
    const int grid = GridOf(level);
    return number >= 1 && number <= grid * grid;
  };
  Minigames::Progress::Repair(model, shape, "AnimalPuzzles");
  // Every piece saved as placed leaves nothing to place and nothing would complete the picture.
  const int grid = GridOf(model.Level);
  // Needs the level as Progress::Repair left it. On level 2, for example, 9 saved numbers fill the
  // grid and are cleared.
  if (model.Numbers && grid > 0 && static_cast<int>(model.Numbers->size()) >= grid * grid) {
    Engine::Log::Warning("AnimalPuzzles: every piece is saved as placed; the picture starts again");
    model.Numbers.emplace();
  }
}

// Shows the places and pieces of one level and hides the rest; a level outside 1 to 4 hides all.
// Nodes already in the right state are not touched.
void AnimalPuzzlesView::SwitchLevel(int level) {
  const Engine::Ref<Engine::Node>* pairs[][2] = {
      {&place2x2, &puzzle2x2}, {&place3x3, &puzzle3x3}, {&place4x4, &puzzle4x4}, {&place5x5, &puzzle5x5}};
  for (int i = 0; i < kLevelCount; ++i) {
    for (const Engine::Ref<Engine::Node>* node : pairs[i]) {
      if (Engine::Node* n = node->Get(); n && n->ActiveSelf() != (level == i + 1)) n->SetActive(level == i + 1);
    }
  }
}

void AnimalPuzzlesView::LoadLevel(Common::Model::MinigameModel& model) {
  // Repair comes before the choice: it clears an unknown animal, which ChooseAnimal then sees as
  // none and replaces.
  Repair(model);
  ChooseAnimal(model);
  const std::string name = model.Character.value_or("");
  if (Engine::Text* title = Title.Get()) {
    title->text = Common::Localization::Localization::GetValue(kTitleKeyPrefix + name, "");
  }
  SwitchLevel(model.Level);
  Engine::Image* picture = PuzzleImage.Get();
  if (picture) {
    picture->sprite = Engine::TextureCache::Instance().Load(PicturePath(name, model.VariationIndex),
                                                             {pictureUnits, pictureUnits});
  }
  // Gathered again on each load, after the switch of grids: every grid has its own place number 1,
  // and PlaceOf returns the first match.
  places = GetNode()->GetComponentsInChildren<Place>();
  OnPuzzleLoaded().Raise(picture ? picture->sprite : nullptr);
}

}  // namespace Pebblix::Scene::MinigameScene
