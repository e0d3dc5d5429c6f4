#include "minigames/spot_the_difference/spot_the_difference_view.h"

#include <algorithm>

#include "common/model/model_manager.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "minigames/spot_the_difference/difference.h"
#include "minigames/spot_the_difference/page.h"
#include "minigames/spot_the_difference/page_picture.h"

namespace Pebblix::Scene::MinigameScene {

using Minigames::SpotTheDifference::Difference;
using Minigames::SpotTheDifference::Page;
using Minigames::SpotTheDifference::PagePicture;

const std::vector<std::vector<std::string>>& SpotTheDifferenceView::SpriteNames() {
  // The names are the pictures' own, spellings included.
  static const std::vector<std::vector<std::string>> names{
      {"watermelon", "baby_clothing", "ball", "car", "whirligig"},
      {"bucket", "hot_veg", "onoion", "pumpkin", "whirligig"},
      {"carrots", "fig", "oranges", "sock", "whirligig"},
      {"bib", "duck", "lemons", "pyramid", "tomato_potato"},
      {"airplane", "apples", "ball", "car", "dino", "elefant", "grape", "helicopter", "plane", "strawberry_plums"},
      {"ighthous", "bike", "cherries", "dress", "flowers", "haribo", "house", "rocket", "space", "vagon"},
      {"bed", "bridge", "castle", "concrete_mixer", "cubes", "fishes", "house", "mushroom", "tractor", "train"},
      {"bear", "berries", "cubes", "fridge", "horse", "house", "kite", "ship", "asphalt_mashine", "butterflies"},
  };
  return names;
}

Engine::Node* SpotTheDifferenceView::LevelNode(int level) const {
  Engine::Node* wrap = LevelWrap.Get();
  return wrap ? wrap->Find(kLevelPrefix + std::to_string(level)) : nullptr;
}

Engine::Node* SpotTheDifferenceView::CurrentSpread() const {
  auto model = Model();
  Engine::Node* level = model ? LevelNode(model->Level) : nullptr;
  return level ? level->Find(kStepPrefix + std::to_string(model->Step)) : nullptr;
}

Engine::Node* SpotTheDifferenceView::NextLevel(bool changeNumber) {
  auto model = Model();
  if (!model) return nullptr;
  const int next = std::min(model->Level + 1, LevelCount());
  if (changeNumber) {
    model->Step = 0;
    model->Level = next;
  }
  return LevelNode(next);
}

void SpotTheDifferenceView::UpdateAnimPages(Engine::Image* left, Engine::Image* right) {
  struct Face {
    Engine::Image* face;
    Engine::Image* page;
  };
  for (const Face& f : {Face{leftAnimPageImage.Get(), left}, Face{rightAnimPageImage.Get(), right}}) {
    if (!f.face || !f.page) continue;
    PagePicture::ShowCopy(f.face, f.page);
    f.face->Transform().SetPosition(f.page->Transform().Position());
  }
}

void SpotTheDifferenceView::OnModelApplied() {
  auto model = Model();
  if (!model) return;
  model->HasProgress = true;
  LoadLevel(*model);
}

bool SpotTheDifferenceView::Repair(Common::Model::MinigameModel& model) const {
  bool changed = false;
  const int level = std::clamp(model.Level, 1, LevelCount());
  if (level != model.Level) {
    model.Level = level;
    changed = true;
  }
  Engine::Node* levelNode = LevelNode(model.Level);
  const int spreads = levelNode ? levelNode->ChildCount() : 0;
  if (model.Step < 0 || model.Step >= std::max(spreads, 1)) {
    model.Step = 0;
    // Finds of another spread mean nothing here.
    if (model.Numbers && !model.Numbers->empty()) model.Numbers->clear();
    changed = true;
  }
  if (!model.Numbers) {
    model.Numbers.emplace();
    return changed;
  }
  // A kept index must name a spot on both pages.
  Engine::Node* spread = levelNode ? levelNode->Find(kStepPrefix + std::to_string(model.Step)) : nullptr;
  Engine::Node* pageA = spread ? spread->Find(Page::kPageA) : nullptr;
  Engine::Node* pageB = spread ? spread->Find(Page::kPageB) : nullptr;
  auto isSpot = [](Engine::Node* page, int index) {
    return page && index >= 0 && index < page->ChildCount() && page->Child(index)->GetComponent<Difference>();
  };
  const std::size_t before = model.Numbers->size();
  std::erase_if(*model.Numbers, [&](int index) { return !isSpot(pageA, index) || !isSpot(pageB, index); });
  return changed || model.Numbers->size() != before;
}

void SpotTheDifferenceView::LoadLevel(Common::Model::MinigameModel& model) {
  if (!LevelWrap.Get()) {
    Engine::Log::Error("SpotTheDifferenceView.LoadLevel() the book has no levels");
    return;
  }
  if (Repair(model)) {
    Engine::Log::Warning("SpotTheDifferenceView.LoadLevel() saved progress did not fit the book and was repaired: level " +
                         std::to_string(model.Level) + ", spread " + std::to_string(model.Step));
    if (auto* models = Common::Model::ModelManager::Instance()) models->KeepOriginalOfRepairedSave();
  }
  if (Engine::Node* ticks = progressWrap.Get()) {
    for (int i = 0; i < ticks->ChildCount(); ++i) {
      Engine::Node* tick = ticks->Child(i);
      if (tick->ActiveSelf() != (i < model.Level)) tick->SetActive(i < model.Level);
    }
  }
  Engine::Node* current = CurrentSpread();
  // One spread at a time, also when the model is applied again.
  for (int l = 1; l <= LevelCount(); ++l) {
    Engine::Node* level = LevelNode(l);
    for (int s = 0; level && s < level->ChildCount(); ++s) {
      Engine::Node* spread = level->Child(s);
      if (spread != current && spread->ActiveSelf()) spread->SetActive(false);
    }
  }
  if (current && !current->ActiveSelf()) current->SetActive(true);
}

}  // namespace Pebblix::Scene::MinigameScene
