// The saved progress of Toys Sorting checked against the game: the colours in play for the
// level, the order of the toys, the current toy and the slots of the placed toys ("area__slot"
// by position in the order; the current toy is placed too when the app closed before the next
// came out). What does not fit is repaired with a warning, never trusted: a
// level that cannot be finished strands the child.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/model/minigame_model.h"

namespace Pebblix::Minigames::ToysSorting::SavedProgress {

inline constexpr const char* kSlotSeparator = "__";

// How many toys (big and small picture) each colour has.
struct Sizes {
  std::array<int, 4> spritesPerColor{};
};

// Variations as a whole fit the model's level and colours: every index names a toy of a colour
// in play, none twice, each colour with its full share.
bool VariationsFit(const Common::Model::MinigameModel& model, const std::vector<int>& variations, const Sizes& sizes);

// Colors, VariationIndex and the Dictionary's keys and texts brought in line with the level and
// the order (run after Variations were checked); true and one warning when something changed.
bool Repair(Common::Model::MinigameModel& model);

struct SlotName {
  std::string area;
  int slot = 0;
};
std::optional<SlotName> ParseSlot(const std::string& entry);
std::string SlotEntry(const std::string& area, int slot);

// Logs the repair and keeps the save file as it was beside the repaired one.
void ReportRepair(const std::string& what);

}  // namespace Pebblix::Minigames::ToysSorting::SavedProgress
