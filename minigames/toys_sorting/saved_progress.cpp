/*
 * Decides whether a saved level can still be played and mends what cannot. VariationsFit judges a
 * toy order against the colours and the toy counts. Repair then works from the colours to the
 * order, the current toy and the slots, each step relying on the ones before. ParseSlot and
 * SlotEntry are the two directions of the slot text.
 */
#include "minigames/toys_sorting/saved_progress.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "common/model/model_manager.h"
#include "engine/core/log.h"
#include "minigames/toys_sorting/toys_sorting_view.h"

namespace Pebblix::Minigames::ToysSorting::SavedProgress {
namespace {

using View = Scene::MinigameScene::ToysSortingView;

// Fits only with exactly as many colours as the level has, each in range and none twice. Missing
// colours do not fit.
bool ColorsFit(const Common::Model::MinigameModel& model) {
  if (!model.Colors) return false;
  const std::vector<int>& colors = *model.Colors;
  if (static_cast<int>(colors.size()) != View::ColorsAt(model.Level)) return false;
  std::set<int> seen;
  for (int c : colors) {
    if (c < 0 || c >= View::kColorCount || !seen.insert(c).second) return false;
  }
  return true;
}

}  // namespace

bool VariationsFit(const Common::Model::MinigameModel& model, const std::vector<int>& variations, const Sizes& sizes) {
  if (!ColorsFit(model)) return false;
  // The toys of the colours in play follow each other in colour order.
  std::vector<int> colorOf;
  // An index counts through the toys of the colours in play, in colour order whatever the order in
  // Colors. With sizes 5, 4, 6, 3 and colours 2 and 0, indexes 0 to 4 are colour 0 and 5 to 10
  // colour 2. A colour with fewer toys than the level's share needs only those it has.
  std::vector<int> wanted(View::kColorCount, 0);
  for (int c = 0; c < View::kColorCount; ++c) {
    if (std::find(model.Colors->begin(), model.Colors->end(), c) == model.Colors->end()) continue;
    colorOf.insert(colorOf.end(), sizes.spritesPerColor[c], c);
    wanted[c] = std::min(sizes.spritesPerColor[c], View::ToysPerColorAt(model.Level));
  }
  std::set<int> seen;
  std::vector<int> have(View::kColorCount, 0);
  for (int index : variations) {
    if (index < 0 || index >= static_cast<int>(colorOf.size()) || !seen.insert(index).second) return false;
    ++have[colorOf[index]];
  }
  return have == wanted;
}

bool Repair(Common::Model::MinigameModel& model) {
  std::vector<std::string> repaired;
  if (model.Colors && !ColorsFit(model)) {
    // The order goes with the colours, because its indexes have no meaning without them; the next
    // step then drops the progress made in that order.
    model.Colors.reset();
    model.Variations.reset();
    repaired.push_back("colours");
  }
  const bool placedWithoutOrder = model.VariationIndex != 0 || (model.Dictionary && !model.Dictionary->empty());
  if (!model.Variations && placedWithoutOrder) {
    model.VariationIndex = 0;
    model.Dictionary.reset();
    repaired.push_back("placed toys without an order");
  }
  if (model.Variations) {
    // A current toy outside the order continues after the toys the save says are placed.
    const int size = static_cast<int>(model.Variations->size());
    int index = model.VariationIndex;
    if (index < 0 || index >= size) {
      int placed = 0;
      if (model.Dictionary) {
        for (const auto& entry : *model.Dictionary) placed += entry.first >= 0 && entry.first < size ? 1 : 0;
      }
      // With 6 toys, a saved index of 9 and entries for 0, 1 and 2, the level continues at 3. If
      // all 6 are placed, the clamp gives 5, the last toy.
      index = std::clamp(placed, 0, std::max(size - 1, 0));
    }
    if (index != model.VariationIndex) {
      repaired.push_back("current toy " + std::to_string(model.VariationIndex) + " -> " + std::to_string(index));
      model.VariationIndex = index;
    }
  }
  if (model.Dictionary) {
    std::set<std::string> taken;
    const std::size_t before = model.Dictionary->size();
    // The slot is rebuilt from its parsed parts before the duplicate check, so "Box__02" and
    // "Box__2" count as the same slot. The first entry visited keeps it.
    std::erase_if(*model.Dictionary, [&](const auto& entry) {
      const auto& [position, slot] = entry;
      const std::optional<SlotName> name = ParseSlot(slot);
      // The current toy may be placed already: the app closed before the next one came out.
      return position < 0 || position > model.VariationIndex || !name || !taken.insert(SlotEntry(name->area, name->slot)).second;
    });
    if (model.Dictionary->size() != before) repaired.push_back("placed toys");
  }
  if (repaired.empty()) return false;
  std::string what;
  for (const std::string& r : repaired) what += (what.empty() ? "" : ", ") + r;
  ReportRepair(what);
  return true;
}

std::optional<SlotName> ParseSlot(const std::string& entry) {
  // Searching from the end lets an area name contain the separator: "Red__Box__3" gives "Red__Box"
  // and 3. "Box__", "Box__3a", "Box__-1", an empty area and a number too large for int are all
  // rejected. The 2 below is the length of kSlotSeparator and must change with it.
  const std::size_t at = entry.rfind(kSlotSeparator);
  if (at == std::string::npos || at == 0) return std::nullopt;
  const char* first = entry.data() + at + 2;
  const char* end = entry.data() + entry.size();
  int slot = 0;
  const auto [ptr, ec] = std::from_chars(first, end, slot);
  if (ec != std::errc() || ptr != end || first == end || slot < 0) return std::nullopt;
  return SlotName{entry.substr(0, at), slot};
}

std::string SlotEntry(const std::string& area, int slot) { return area + kSlotSeparator + std::to_string(slot); }

void ReportRepair(const std::string& what) {
  Engine::Log::Warning("ToysSorting: saved progress did not fit the game and was repaired (" + what + ")");
  if (auto* models = Common::Model::ModelManager::Instance()) models->KeepOriginalOfRepairedSave();
}

}  // namespace Pebblix::Minigames::ToysSorting::SavedProgress
