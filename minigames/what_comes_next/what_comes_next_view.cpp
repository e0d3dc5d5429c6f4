/*
 * Runs one scene load of a picture pattern puzzle. When the model is applied, its saved values are
 * repaired first; LoadLevel then chooses or keeps the background and the order of patterns,
 * collects the scene's places and shuffles the objects. The routine FillPlacesC lays out the row
 * and the cards with short waits and raises OnLevelLoadedEvent at the end. Patterns hold indices
 * into the shuffled objects, so the same pattern can show other pictures at the next load.
 * NextStep only changes the model; its NextState flag is what makes a later LoadLevel draw a new
 * background and order.
 */
#include "minigames/what_comes_next/what_comes_next_view.h"

#include <algorithm>

#include "common/sound/sound_manager.h"
#include "common/utils/my_extensions.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "minigames/base/progress.h"
#include "minigames/what_comes_next/initial_place.h"
#include "minigames/what_comes_next/place.h"

namespace Pebblix::Scene::MinigameScene {

using Minigames::WhatComesNext::InitialPlace;
using Minigames::WhatComesNext::Place;

Engine::Event<Common::Model::MinigameModel&> WhatComesNextView::OnLevelLoadedEvent;

const std::array<WhatComesNextView::Pattern, WhatComesNextView::maxStep>& WhatComesNextView::variations() {
  // The numbers are positions in gameItems after the shuffle, not fixed objects: {6, 6, 7, 6, 6,
  // 7} shows gameItems[6] twice, then gameItems[7], and then the same again.
  static const std::array<Pattern, maxStep> table{{
      {0, 1, 2, 0, 1, 2},
      {3, 4, 5, 5, 4, 3},
      {6, 6, 7, 6, 6, 7},
      {8, 9, 8, 9, 8, 9},
      {10, 11, 11, 10, 11, 11},
  }};
  return table;
}

int WhatComesNextView::RequiredItems() {
  int highest = 0;
  for (const Pattern& pattern : variations()) highest = std::max(highest, *std::max_element(pattern.begin(), pattern.end()));
  // Indices start at 0, so the highest one used, 11, needs 12 objects. A new pattern with a higher
  // index raises this by itself.
  return highest + 1;
}

std::string WhatComesNextView::BackgroundPath(const std::string& number) {
  std::string path = kBackgroundFormat;
  // The 3 is the length of "{0}". The format must contain that mark, because replace throws when
  // find has no match.
  path.replace(path.find("{0}"), 3, number);
  return path;
}

void WhatComesNextView::OnModelApplied() {
  auto model = Model();
  if (!model) return;
  Repair(*model);
  LoadLevel(*model);
}

// Runs before LoadLevel because the later code indexes with the saved step, order and background
// digit without checking them again.
void WhatComesNextView::Repair(Common::Model::MinigameModel& model) const {
  Minigames::Progress::Shape shape;
  shape.levelCount = 1;
  shape.stepCount = [](int) { return maxStep; };
  // A saved order fits only if it holds 0 to 4 once each: {2, 0, 4, 1, 3} passes, {0, 0, 1, 2, 3}
  // does not.
  shape.variationsFit = [](const std::vector<int>& order) {
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(maxStep);
    for (int i = 0; i < maxStep; ++i) all[i] = i;
    return sorted == all;
  };
  Minigames::Progress::Repair(model, shape, kSceneName);
  if (model.Background) {
    const std::string& b = *model.Background;
    // One digit from '0' to '3'. LoadLevel relies on this form when it turns the first character
    // into a number.
    const bool fits = b.size() == 1 && b[0] >= '0' && b[0] < '0' + kBackgroundCount;
    if (!fits) {
      Engine::Log::Warning(std::string(kSceneName) + ": saved background '" + b + "' does not exist; a new one is chosen");
      model.Background.reset();
    }
  }
}

void WhatComesNextView::LoadLevel(Common::Model::MinigameModel& model) {
  if (!model.Background) {
    model.Background = std::to_string(Engine::Random::Global().Range(0, kBackgroundCount));
  } else if (model.NextState) {
    // A new level shows a new landscape: one of the others, each as likely.
    const int previous = (*model.Background)[0] - '0';
    int next = Engine::Random::Global().Range(0, kBackgroundCount - 1);
    // The draw covers one value fewer, and results from the previous number upward move up by one
    // to skip it. With previous 1, the draws 0, 1 and 2 become 0, 2 and 3.
    if (next >= previous) ++next;
    model.Background = std::to_string(next);
  }
  if (Engine::Image* background = backgroundImage.Get()) {
    background->sprite = Engine::AssetCatalog::Instance().Load<Engine::Sprite>(BackgroundPath(*model.Background));
    background->color = Engine::Color::White();
  }
  Places.clear();
  if (Engine::Node* parent = placesParent.Get()) {
    for (Place* place : parent->GetComponentsInChildren<Place>()) Places.emplace_back(place);
  }
  InitialPlaces.clear();
  if (Engine::Node* parent = initialPlacesParent.Get()) {
    for (InitialPlace* slot : parent->GetComponentsInChildren<InitialPlace>()) InitialPlaces.emplace_back(slot);
  }
  // Must come before FillPlacesC starts, as the patterns and the spare cards are both taken by
  // position from this order.
  Common::Utils::MyExtensions::Shuffle(gameItems);
  // The level keeps one order of its patterns across its five loads, so that each comes once.
  if (model.Variations && !model.NextState) {
    steps = *model.Variations;
  } else {
    steps = {0, 1, 2, 3, 4};
    Common::Utils::MyExtensions::Shuffle(steps);
    model.Variations = steps;
  }
  StartRoutine(FillPlacesC());
}

// Objects are compared by key. The pattern's own come first, so the right answer is among the
// candidates; the row 0 1 2 0 1 2 with four slots gives objects 0, 1 and 2 and then the last of
// the list.
std::vector<WhatComesNextView::GameItem> WhatComesNextView::CardCandidates(const std::vector<GameItem>& pattern,
                                                                         const std::vector<GameItem>& items,
                                                                         std::size_t slots) {
  std::vector<GameItem> candidates;
  auto has = [&](const GameItem& item) {
    return std::any_of(candidates.begin(), candidates.end(), [&](const GameItem& c) { return c.key == item.key; });
  };
  for (const GameItem& item : pattern) {
    if (!has(item)) candidates.push_back(item);
  }
  // Pictures already among the cards are skipped, so no card comes twice while there are others.
  for (auto it = items.rbegin(); it != items.rend() && candidates.size() < slots; ++it) {
    if (!has(*it)) candidates.push_back(*it);
  }
  // Reached with free slots only when the distinct objects have run out. Three objects, all in the
  // pattern, and four slots repeat the last object once.
  for (auto it = items.rbegin(); it != items.rend() && candidates.size() < slots; ++it) candidates.push_back(*it);
  return candidates;
}

Engine::Routine WhatComesNextView::FillPlacesC() {
  co_await Engine::WaitForSeconds{kFirstWait};
  auto model = Model();
  // The patterns index gameItems directly and the question mark needs at least one place. On this
  // exit OnLevelLoadedEvent is not raised.
  if (!model || static_cast<int>(gameItems.size()) < RequiredItems() || Places.empty()) {
    Engine::Log::Warning("WhatComesNextView.FillPlacesC() too few objects or places for a pattern");
    co_return;
  }
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(showPlacesClip);
  model->VariationIndex = Engine::Random::Global().Range(0, static_cast<int>(Places.size()));
  // Step counts through the level and steps turns it into a pattern: with the order {3, 0, 4, 1,
  // 2}, step 2 shows pattern 4.
  const Pattern& pattern = variations()[steps[model->Step]];
  std::vector<GameItem> row;
  GameItem right;
  for (std::size_t i = 0; i < Places.size(); ++i) {
    // The remainder starts the pattern over if the scene has more than six places.
    const GameItem& item = gameItems[pattern[i % kRowLength]];
    const bool questionMark = static_cast<int>(i) == model->VariationIndex;
    if (questionMark) right = item;
    row.push_back(item);
    if (Place* place = Places[i].Get()) place->InitPlace(item.sprite, item.key, questionMark);
    co_await Engine::WaitForSeconds{kSlotWait};
  }
  std::vector<GameItem> candidates = CardCandidates(row, gameItems, InitialPlaces.size());
  Common::Utils::MyExtensions::Shuffle(candidates);
  for (std::size_t i = 0; i < InitialPlaces.size() && i < candidates.size(); ++i) {
    InitialPlace* slot = InitialPlaces[i].Get();
    if (!slot) continue;
    slot->InitPlace(candidates[i].sprite, candidates[i].key);
    // The cards were shuffled, so the right one is found again by key. If the right object is on
    // several cards, the last of them is kept.
    if (candidates[i].key == right.key) rightItemPlace = slot;
    co_await Engine::WaitForSeconds{kSlotWait};
  }
  OnLevelLoadedEvent.Raise(*model);
}

bool WhatComesNextView::NextStep() {
  auto model = Model();
  if (!model) return true;
  model->Step += 1;
  // Steps run from 0 to 4. Going from 3 to 4 returns true; going from 4 to 5 sets Step back to 0,
  // marks a new level and returns false.
  if (model->Step != maxStep) return true;
  model->NextState = true;
  model->Step = 0;
  return false;
}

void WhatComesNextView::ShowTitle(const std::string& key) { Minigames::Cards::ShowObjectName(title, speechFormat, key); }

}  // namespace Pebblix::Scene::MinigameScene
