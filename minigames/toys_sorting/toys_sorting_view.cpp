/*
 * Turns the saved model into a playable level. Applying the model repairs it, draws colours and a
 * toy order if they are missing, joins the picture lists of the colours in play, shows the right
 * layout and then announces the level. Variations holds positions in the joined lists and
 * VariationIndex is the cursor that the sprite getters read and move. A saved level keeps its
 * order because the joined lists are rebuilt in the same way on each load.
 */
#include "minigames/toys_sorting/toys_sorting_view.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "common/model/model_manager.h"
#include "common/utils/my_extensions.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "minigames/base/progress.h"
#include "minigames/toys_sorting/background.h"
#include "minigames/toys_sorting/place.h"
#include "minigames/toys_sorting/saved_progress.h"

namespace Pebblix::Scene::MinigameScene {

using Minigames::ToysSorting::Background;
using Minigames::ToysSorting::Place;

// One event shared by all views, created on first use; the argument tells listeners which view has
// loaded.
Engine::Event<ToysSortingView*>& ToysSortingView::OnLevelLoadedEvent() {
  static Engine::Event<ToysSortingView*> event;
  return event;
}

int ToysSortingView::ColorsAt(int level) { return level < 3 ? 2 : level < 5 ? 3 : 4; }
// Together with ColorsAt this gives 20, 20, 30, 30 and 32 toys for levels 1 to 5, one for each
// slot of the layout shown.
int ToysSortingView::ToysPerColorAt(int level) { return level < 5 ? 10 : 8; }

int ToysSortingView::ColorIndexBySprite(const Engine::Sprite* sprite) {
  if (!sprite) return 0;
  const std::string& name = sprite->name;
  // The underscore and the at sign are part of the search, so a colour word inside a toy's key
  // does not count.
  if (name.find("_green@") != std::string::npos) return 1;
  if (name.find("_yellow@") != std::string::npos) return 2;
  if (name.find("_red@") != std::string::npos) return 3;
  return 0;
}

std::string ToysSortingView::KeyBySprite(const Engine::Sprite* sprite) {
  if (!sprite) return {};
  // Without an underscore find returns npos, and substr then gives the whole name.
  return sprite->name.substr(0, sprite->name.find('_'));
}

const ToysSortingView::SpriteList& ToysSortingView::SpritesOf(int color) const {
  const SpriteList* lists[] = {&blueSprites, &greenSprites, &yellowSprites, &redSprites};
  // An index out of range falls to the nearest list: -1 gives blue, 7 gives red.
  return *lists[std::clamp(color, 0, kColorCount - 1)];
}

const ToysSortingView::SpriteList& ToysSortingView::SmallSpritesOf(int color) const {
  const SpriteList* lists[] = {&smallBlueSprites, &smallGreenSprites, &smallYellowSprites, &smallRedSprites};
  return *lists[std::clamp(color, 0, kColorCount - 1)];
}

// Shared by NextSprite and GetSprite. The result is cleared first, so a caller does not keep an
// old picture on failure.
bool ToysSortingView::SpriteAt(int variationIndex, std::shared_ptr<Engine::Sprite>& sprite, const char* warning) {
  sprite = nullptr;
  auto model = Model();
  if (!model) return false;
  const std::vector<int>* variations = model->Variations ? &*model->Variations : nullptr;
  if (!variations || variationIndex < 0 || variationIndex >= static_cast<int>(variations->size())) {
    // VariationIndex stays: a reset to 0 would lose the placed toys of the saved progress.
    Engine::Log::Warning(warning);
    return false;
  }
  // The cursor moves as soon as the position is valid, even if no picture is found below.
  model->VariationIndex = variationIndex;
  // Two lookups: with Variations {12, 3} and position 0, the toy is sprites[12].
  const int index = (*variations)[variationIndex];
  if (index >= 0 && index < static_cast<int>(sprites.size())) sprite = sprites[index];
  return sprite != nullptr;
}

bool ToysSortingView::NextSprite(std::shared_ptr<Engine::Sprite>& sprite) {
  auto model = Model();
  // A new level starts with the cursor at 0, so its first toy comes from GetSprite and this call
  // goes on to position 1. The value used without a model does not matter, as SpriteAt returns
  // early.
  return SpriteAt(model ? model->VariationIndex + 1 : 0, sprite, "NextSprite() sprite == null");
}

bool ToysSortingView::GetSprite(std::shared_ptr<Engine::Sprite>& sprite) {
  auto model = Model();
  return SpriteAt(model ? model->VariationIndex : -1, sprite, "GetSprite() sprite == null");
}

// Uses the same index as the big picture, which works because both joined lists are built in step.
// The cursor stays where it is.
std::shared_ptr<Engine::Sprite> ToysSortingView::GetSmallSprite(int variationIndex) const {
  auto model = Model();
  if (!model || !model->Variations || variationIndex < 0 || variationIndex >= static_cast<int>(model->Variations->size())) {
    return nullptr;
  }
  const int index = (*model->Variations)[variationIndex];
  return index >= 0 && index < static_cast<int>(smallSprites.size()) ? smallSprites[index] : nullptr;
}

Engine::Color ToysSortingView::GetColor(int index) const {
  auto model = Model();
  if (!model || !model->Colors || index < 0 || index >= static_cast<int>(model->Colors->size())) return Engine::Color::White();
  // With Colors {1, 3}, position 1 gives colour 3, which is red. White stands in when either
  // lookup is out of range.
  const int color = (*model->Colors)[index];
  return color >= 0 && color < static_cast<int>(colors.size()) ? colors[color] : Engine::Color::White();
}

void ToysSortingView::NextLevel() {
  auto model = Model();
  // A new model replaces the old one instead of changing it, so colours, order and placed toys are
  // not carried over. Level 4 leads to 5, and 5 to 5 again.
  auto next = std::make_shared<Common::Model::MinigameModel>();
  next->HasProgress = true;
  next->Level = std::min((model ? model->Level : 0) + 1, maxLevel);
  if (auto* models = Common::Model::ModelManager::Instance()) models->AppModel.SetMinigame(kSceneName, next);
}

void ToysSortingView::OnModelApplied() {
  auto model = Model();
  if (!model) return;
  model->HasProgress = true;
  LoadLevel(*model);
}

void ToysSortingView::Repair(Common::Model::MinigameModel& model) const {
  Minigames::ToysSorting::SavedProgress::Sizes sizes;
  // The same minimum as in LoadLevel, so saved positions are checked against the number of
  // pictures that will really be joined.
  for (int c = 0; c < kColorCount; ++c) sizes.spritesPerColor[c] = static_cast<int>(std::min(SpritesOf(c).size(), SmallSpritesOf(c).size()));
  Minigames::Progress::Shape shape;
  shape.levelCount = maxLevel;
  // The lambda refers to the local sizes and the model, so it must not be kept after this function
  // returns.
  shape.variationsFit = [&](const std::vector<int>& variations) {
    return Minigames::ToysSorting::SavedProgress::VariationsFit(model, variations, sizes);
  };
  Minigames::Progress::Repair(model, shape, "ToysSorting");
  Minigames::ToysSorting::SavedProgress::Repair(model);
}

void ToysSortingView::LoadLevel(Common::Model::MinigameModel& model) {
  // Runs before Level is read, so that everything below works with the repaired value.
  Repair(model);
  const int level = model.Level;
  // Without colours the saved order and placed toys have nothing to refer to, so they are dropped
  // together.
  if (!model.Colors) {
    model.Dictionary.reset();
    model.Variations.reset();
    model.VariationIndex = 0;
    std::vector<int> all(kColorCount);
    std::iota(all.begin(), all.end(), 0);
    Common::Utils::MyExtensions::Shuffle(all);
    // Cutting the front of the shuffled list leaves a random choice: at level 1, 4 - 2 = 2 go and
    // 2 remain.
    all.erase(all.begin(), all.begin() + (kColorCount - ColorsAt(level)));
    model.Colors = all;
  }
  if (!model.Dictionary) model.Dictionary.emplace();
  colors = {blueColor, greenColor, yellowColor, redColor};

  // Must be noted before Variations is created below, or a new level would look like a saved one
  // and get no toys.
  const bool drawing = !model.Variations;
  if (drawing) {
    model.Variations.emplace();
    model.VariationIndex = 0;
  }
  const int perColor = ToysPerColorAt(level);
  sprites.clear();
  smallSprites.clear();
  // Goes by colour index, not by the shuffled order of Colors, so the joined lists come out the
  // same on every load and saved positions still fit.
  for (int c = 0; c < kColorCount; ++c) {
    if (std::find(model.Colors->begin(), model.Colors->end(), c) == model.Colors->end()) continue;
    // Big and small pictures match by position; a toy missing either is left out.
    const std::size_t count = std::min(SpritesOf(c).size(), SmallSpritesOf(c).size());
    if (drawing) {
      std::vector<int> indices(count);
      // Positions start where the joined list ends so far: after a first colour with 11 toys, the
      // second gets 11 to 21. The pictures are therefore appended only after the drawing.
      std::iota(indices.begin(), indices.end(), static_cast<int>(sprites.size()));
      Common::Utils::MyExtensions::Shuffle(indices);
      // Drops the surplus of the shuffled positions, so 11 toys become a random 10; a colour with
      // fewer keeps what it has.
      indices.resize(std::min<std::size_t>(count, perColor));
      model.Variations->insert(model.Variations->end(), indices.begin(), indices.end());
    }
    sprites.insert(sprites.end(), SpritesOf(c).begin(), SpritesOf(c).begin() + static_cast<long>(count));
    smallSprites.insert(smallSprites.end(), SmallSpritesOf(c).begin(), SmallSpritesOf(c).begin() + static_cast<long>(count));
  }
  // Mixes the colours; without it the toys would come out one colour after another.
  if (drawing) Common::Utils::MyExtensions::Shuffle(*model.Variations);

  struct Layout {
    Engine::Node* node;
    bool shown;
  };
  // The three conditions exclude each other, so one layout shows at a time. Nodes already in the
  // wanted state are left alone.
  for (const Layout& l : {Layout{bg2.Get(), level < 3}, Layout{bg3.Get(), level == 3 || level == 4}, Layout{bg4.Get(), level > 4}}) {
    if (l.node && l.node->ActiveSelf() != l.shown) l.node->SetActive(l.shown);
  }
  Places.clear();
  Backgrounds.clear();
  for (Place* place : GetNode()->GetComponentsInChildren<Place>()) Places.emplace_back(place);
  for (Background* background : GetNode()->GetComponentsInChildren<Background>()) Backgrounds.emplace_back(background);
  // Raised last, so that listeners find the pictures, places and backgrounds of the new level
  // ready.
  OnLevelLoadedEvent().Raise(this);
}

}  // namespace Pebblix::Scene::MinigameScene
