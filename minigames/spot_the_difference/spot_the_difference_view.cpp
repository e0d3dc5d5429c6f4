/*
 * Translates between the saved place in the book (Level, Step and the found Numbers) and the nodes
 * that show it. When a model is applied, LoadLevel repairs it, sets the ticks and leaves just the
 * current spread active. For moving on, NextSpreadAfter or NextLevel works out the target and
 * MoveTo writes it to the model. Model and nodes are looked up again on each call, and a missing
 * one ends the call early instead of failing.
 */
#include "minigames/spot_the_difference/spot_the_difference_view.h"

#include <algorithm>

#include "common/model/model_manager.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "minigames/base/progress.h"
#include "minigames/spot_the_difference/difference.h"
#include "minigames/spot_the_difference/page.h"
#include "minigames/spot_the_difference/page_picture.h"

namespace Pebblix::Scene::MinigameScene {

using Minigames::SpotTheDifference::Difference;
using Minigames::SpotTheDifference::Page;
using Minigames::SpotTheDifference::PagePicture;

// Row and column are what saved progress stores as Level and Step, so moving an entry changes the
// picture a saved place leads to. The name also selects the theme and seeds the differences in
// PlanSpread.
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
  // A level is found only if there was a model, so Step can be read here without a second check.
  return level ? level->Find(kStepPrefix + std::to_string(model->Step)) : nullptr;
}

Engine::Node* SpotTheDifferenceView::NextLevel(bool changeNumber) {
  auto model = Model();
  if (!model) return nullptr;
  // The target is worked out before the model changes, so the returned node is the same with or
  // without changeNumber. From level 3 both calls return "Level4".
  const NextSpread first = FirstSpreadOfNextLevel(*model);
  if (changeNumber) MoveTo(first);
  return LevelNode(first.level);
}

SpotTheDifferenceView::NextSpread SpotTheDifferenceView::FirstSpreadOfNextLevel(const Common::Model::MinigameModel& model) const {
  // Level 7 leads to 8, and 8 leads to 8 again, so finishing the last level restarts it at step 0,
  // still flagged as a next level.
  const int next = std::min(model.Level + 1, LevelCount());
  Engine::Node* level = LevelNode(next);
  return {level && level->ChildCount() > 0 ? level->Child(0) : nullptr, next, 0, true};
}

SpotTheDifferenceView::NextSpread SpotTheDifferenceView::NextSpreadAfter(const Engine::Node* spread) const {
  const Engine::Node* level = spread ? spread->Parent() : nullptr;
  auto model = Model();
  // The default result has a null spread but level 1 and step 0. Check the spread before calling
  // MoveTo, or the player is sent back to the start.
  if (!level || !model) return {};
  const int index = spread->SiblingIndex();
  // The sibling index doubles as the step, which holds because MakeLevels adds the spreads in step
  // order. In level 1 with five spreads, index 3 leads to step 4 and index 4 to level 2, step 0.
  if (index < level->ChildCount() - 1) return {level->Child(index + 1), model->Level, index + 1, false};
  return FirstSpreadOfNextLevel(*model);
}

void SpotTheDifferenceView::MoveTo(const NextSpread& next) {
  auto model = Model();
  if (!model) return;
  model->Level = next.level;
  model->Step = next.step;
  // Replaces the found pairs with an empty set, since child indices mean nothing on another
  // spread.
  model->Numbers.emplace();
}

void SpotTheDifferenceView::MarkFound(int index) {
  auto model = Model();
  if (!model) return;
  if (!model->Numbers) model->Numbers.emplace();
  // One index stands for the pair because both pages list their spots in the same order. Adding it
  // twice changes nothing.
  model->Numbers->insert(index);
}

void SpotTheDifferenceView::UpdateAnimPages(Engine::Image* left, Engine::Image* right) {
  struct Face {
    Engine::Image* face;
    Engine::Image* page;
  };
  for (const Face& f : {Face{leftAnimPageImage.Get(), left}, Face{rightAnimPageImage.Get(), right}}) {
    // The sides are handled separately, so a missing left page does not stop the right one from
    // being copied.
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

// Describes the built book to the shared repair through callbacks. Step counts and spot indices
// are read from the nodes themselves, so they fit what can be shown.
bool SpotTheDifferenceView::Repair(Common::Model::MinigameModel& model) const {
  Minigames::Progress::Shape shape;
  shape.levelCount = LevelCount();
  shape.stepCount = [this](int level) {
    Engine::Node* node = LevelNode(level);
    return node ? node->ChildCount() : 0;
  };
  // A kept index must name a spot on both pages.
  shape.isNumber = [this](int level, int step, int index) {
    Engine::Node* levelNode = LevelNode(level);
    Engine::Node* spread = levelNode ? levelNode->Find(kStepPrefix + std::to_string(step)) : nullptr;
    auto isSpot = [&](const char* name) {
      Engine::Node* page = spread ? spread->Find(name) : nullptr;
      // Child 0 is the picture and has no Difference, so index 0 is rejected. On a spread with
      // three pairs, 1 to 3 are accepted.
      return page && index >= 0 && index < page->ChildCount() && page->Child(index)->GetComponent<Difference>();
    };
    return isSpot(Page::kPageA) && isSpot(Page::kPageB);
  };
  return Minigames::Progress::Repair(model, shape, "SpotTheDifference");
}

void SpotTheDifferenceView::LoadLevel(Common::Model::MinigameModel& model) {
  if (!LevelWrap.Get()) {
    Engine::Log::Error("SpotTheDifferenceView.LoadLevel() the book has no levels");
    return;
  }
  // Must run first, because the ticks and CurrentSpread below read the Level and Step it may
  // change.
  Repair(model);
  if (Engine::Node* ticks = progressWrap.Get()) {
    for (int i = 0; i < ticks->ChildCount(); ++i) {
      Engine::Node* tick = ticks->Child(i);
      // Level 3 shows ticks 0, 1 and 2. SetActive is called just for ticks whose state differs.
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
