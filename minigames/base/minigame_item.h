// MinigameItem: one playable object of a game's table — its key in asset paths, speech paths and
// localization keys, and how many picture variants exist for it (numbered from 1).
#pragma once
#include <string>

namespace Pebblix::Minigames {

class MinigameItem {
 public:
  explicit MinigameItem(std::string name, int variationCount = 1)
      : name(std::move(name)), variationCount(variationCount < 1 ? 1 : variationCount) {}
  const std::string& Name() const { return name; }
  int VariationCount() const { return variationCount; }

 private:
  std::string name;
  int variationCount;
};

}  // namespace Pebblix::Minigames
