/*
 * Deals the rounds from an order of vehicle positions and an index into it. When a model arrives,
 * the cycle is restored from preferences if the model has none, then checked, stored and handed to
 * a coroutine that sets the landscape, the outline and the waiting vehicles, speaks the question
 * and raises the loaded event. After a win the controller calls NextVariation, and the reloaded
 * scene plays the next position. Index 0 stands for the start of a cycle and brings a new shuffle.
 */
#include "minigames/pick_vehicle/pick_vehicle_view.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <sstream>

#include "common/localization/localization.h"
#include "common/sound/sound_manager.h"
#include "common/utils/my_extensions.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/platform/core/preferences.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "minigames/base/progress.h"
#include "minigames/pick_vehicle/initial_place.h"
#include "minigames/pick_vehicle/place.h"

namespace Pebblix::Scene::MinigameScene {

using Minigames::PickVehicle::InitialPlace;

Engine::Event<> PickVehicleView::OnLevelLoadedEvent;

std::string PickVehicleView::BackgroundPath(const std::string& bgKey) {
  std::string path = kBackgroundFormat;
  // The format has to contain {0}: without it find returns npos and replace throws.
  path.replace(path.find("{0}"), 3, bgKey);
  return path;
}

void PickVehicleView::OnModelApplied() {
  auto model = Model();
  if (!model) return;
  // Preferences count only when the model carries no order and stands at 0; otherwise the model's
  // own cycle wins. Repair has to come before LoadLevel, whose coroutine uses the index unchecked.
  if (!model->Variations && model->VariationIndex == 0) RestoreCycle(*model);
  Repair(*model);
  LoadLevel(*model);
}

// Reads "2,0,1|1" as one run of numbers, 2, 0, 1 and 1: the last is the index, the rest are the
// order. The model is written only after the whole text has been read, so a bad text leaves it
// untouched.
void PickVehicleView::RestoreCycle(Common::Model::MinigameModel& model) {
  const std::string text = Engine::Preferences::GetString(kCycleKey);
  if (text.empty()) return;
  std::vector<int> numbers;
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    int n = 0;
    auto [next, error] = std::from_chars(at, end, n);
    const bool separator = next == end || *next == ',' || *next == '|';
    // Parsing stops at the first character that is no digit, so what follows a number must be a
    // comma, a bar or the end. A bar with nothing after it lacks the index and is refused.
    if (error != std::errc() || !separator || (*next == '|' && next + 1 == end)) {
      Engine::Log::Warning(std::string(kSceneName) + ": remembered cycle '" + text + "' does not read; a new cycle begins");
      return;
    }
    numbers.push_back(n);
    at = next == end ? end : next + 1;
  }
  const auto bar = text.find('|');
  if (bar == std::string::npos || numbers.size() < 2 || text.find('|', bar + 1) != std::string::npos) {
    Engine::Log::Warning(std::string(kSceneName) + ": remembered cycle '" + text + "' does not read; a new cycle begins");
    return;
  }
  model.VariationIndex = numbers.back();
  numbers.pop_back();
  // What does not fit the vehicles is repaired like a saved cycle.
  model.Variations = numbers;
}

void PickVehicleView::StoreCycle(const Common::Model::MinigameModel& model) {
  if (!model.Variations) return;
  std::ostringstream text;
  for (std::size_t i = 0; i < model.Variations->size(); ++i) text << (i ? "," : "") << (*model.Variations)[i];
  text << "|" << model.VariationIndex;
  Engine::Preferences::SetString(kCycleKey, text.str());
}

void PickVehicleView::Repair(Common::Model::MinigameModel& model) const {
  // The menu must never offer to continue this game.
  Minigames::Progress::ForgetProgress(model, kSceneName);
  const int count = static_cast<int>(gameItems.size());
  Minigames::Progress::Shape shape;
  // An order fits when it holds each position exactly once: for three vehicles 2,0,1 passes, while
  // 0,0,2 and 0,1 fail.
  shape.variationsFit = [count](const std::vector<int>& order) {
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(count);
    std::iota(all.begin(), all.end(), 0);
    return sorted == all;
  };
  Minigames::Progress::Repair(model, shape, kSceneName);
  // Index 0 fits even without an order, because LoadLevel then deals one; any other index needs an
  // order and must stay below the number of vehicles.
  const bool indexFits = model.VariationIndex >= 0 && (model.VariationIndex == 0 || (model.Variations && model.VariationIndex < count));
  if (!indexFits) {
    Engine::Log::Warning(std::string(kSceneName) + ": saved place in the cycle " + std::to_string(model.VariationIndex) +
                         " does not fit; a new cycle begins");
    model.VariationIndex = 0;
  }
}

void PickVehicleView::LoadLevel(Common::Model::MinigameModel& model) {
  // Index 0 gets a fresh order even if one is present; above 0 the order is kept, so that no
  // vehicle returns before the cycle is through.
  if (!model.Variations || model.VariationIndex == 0) {
    std::vector<int> order(gameItems.size());
    std::iota(order.begin(), order.end(), 0);
    Common::Utils::MyExtensions::Shuffle(order);
    model.Variations = order;
  }
  StoreCycle(model);
  InitialPlaces.clear();
  if (Engine::Node* parent = initialPlacesParent.Get()) {
    for (InitialPlace* place : parent->GetComponentsInChildren<InitialPlace>()) InitialPlaces.emplace_back(place);
  }
  StartRoutine(FillPlacesC());
}

bool PickVehicleView::HasEveryCategory(const std::vector<GameItem>& items) {
  for (PickVehicleCategory c : {PickVehicleCategory::Water, PickVehicleCategory::Sky, PickVehicleCategory::Ground}) {
    if (std::none_of(items.begin(), items.end(), [c](const GameItem& item) { return item.category == c; })) return false;
  }
  return true;
}

// Returns the right vehicle first, then one from each other category: for the car, others in the
// order bus, canoe, ferry, rocket give the canoe and the rocket. The scan takes the first match,
// so variety comes from the caller's shuffle. With too few vehicles the result is shorter than
// three.
std::vector<PickVehicleView::GameItem> PickVehicleView::Candidates(const GameItem& right, const std::vector<GameItem>& others) {
  std::vector<GameItem> candidates{right};
  auto first = [&](auto differs) -> const GameItem* {
    for (const GameItem& item : others) {
      if (item.key != right.key && differs(item)) return &item;
    }
    return nullptr;
  };
  const GameItem* second = first([&](const GameItem& item) { return item.category != right.category; });
  if (second) candidates.push_back(*second);
  const GameItem* third = second ? first([&](const GameItem& item) {
    return item.category != right.category && item.category != second->category;
  })
                                 : nullptr;
  if (third) candidates.push_back(*third);
  if (candidates.size() < 3) {
    Engine::Log::Warning("PickVehicleView.FillPlacesC() fewer than three categories of vehicles; others fill the round");
    for (const GameItem& item : others) {
      if (candidates.size() >= 3) break;
      const bool taken = std::any_of(candidates.begin(), candidates.end(), [&](const GameItem& c) { return c.key == item.key; });
      if (!taken) candidates.push_back(item);
    }
  }
  return candidates;
}

Engine::Routine PickVehicleView::FillPlacesC() {
  auto model = Model();
  if (!model || !model->Variations || gameItems.empty()) {
    Engine::Log::Warning("PickVehicleView.FillPlacesC() no vehicles to play with");
    co_return;
  }
  // A copy: the scene's own list keeps the order the saved cycle counts in.
  std::vector<GameItem> items = gameItems;
  // The index picks a position in the order, and the number there picks the vehicle: with the
  // order 2,0,1 and index 1 that is vehicle 0.
  const GameItem right = items[(*model->Variations)[model->VariationIndex]];
  items.erase(std::find_if(items.begin(), items.end(), [&](const GameItem& item) { return item.key == right.key; }));
  Common::Utils::MyExtensions::Shuffle(items);
  items.insert(items.begin(), right);
  if (Engine::Image* background = backgroundImage.Get()) {
    background->sprite = Engine::AssetCatalog::Instance().Load<Engine::Sprite>(BackgroundPath(right.bgKey));
    background->color = Engine::Color::White();
  }
  co_await Engine::WaitForSeconds{kFirstWait};

  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(showPlacesClip);
  Engine::Node* outline = Place ? Place->InitPlace(right.key) : nullptr;
  std::vector<GameItem> candidates = Candidates(right, items);
  Common::Utils::MyExtensions::Shuffle(candidates);
  co_await Engine::WaitForSeconds{kPlaceWait};

  for (std::size_t i = 0; i < InitialPlaces.size() && i < candidates.size(); ++i) {
    InitialPlace* place = InitialPlaces[i].Get();
    if (!place) continue;
    if (candidates[i].key == right.key) rightItemPlace = place;
    place->InitPlace(candidates[i].key, outline);
    co_await Engine::WaitForSeconds{kPlaceWait};
  }
  if (!right.speechVariants.empty()) {
    const int n = Engine::Random::Global().Range(0, static_cast<int>(right.speechVariants.size()));
    PlayIntro(right.speechVariants[n]);
  }
  // Raised once the places are filled and the question is asked; the early return above raises
  // nothing.
  OnLevelLoadedEvent.Raise();
}

void PickVehicleView::NextVariation() {
  auto model = Model();
  if (!model) return;
  const int count = model->Variations ? static_cast<int>(model->Variations->size()) : 0;
  // With 19 vehicles index 18 wraps to 0, which makes the next load shuffle; without an order the
  // count is 0 and the index becomes 0 as well.
  model->VariationIndex = model->VariationIndex + 1 >= count ? 0 : model->VariationIndex + 1;
  StoreCycle(*model);
}

void PickVehicleView::PlayVehicle(const std::string& key) { Minigames::SpeakWord(speechFormat, key); }

void PickVehicleView::PlayIntro(const std::string& key) { Minigames::SpeakWord(introFormat, key); }

void PickVehicleView::PlayHint(bool success) {
  // Range leaves out its upper bound, so the + 1 lets the last hint of each kind be drawn.
  const int n = success ? Engine::Random::Global().Range(kFirstSuccessHint, kLastSuccessHint + 1)
                        : Engine::Random::Global().Range(kFirstFailureHint, kLastFailureHint + 1);
  PlayIntro(kHintPrefix + std::to_string(n));
}

// The key is taken by value because it is read after the wait, when the caller's string may be
// gone.
Engine::Routine PickVehicleView::ShowTitleC(std::string key) {
  co_await Engine::WaitForSeconds{kTitleWait};
  title.Show(Common::Localization::Localization::GetValue(kTitlePrefix + key, ""));
}

}  // namespace Pebblix::Scene::MinigameScene
