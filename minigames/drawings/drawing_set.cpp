/*
 * Holds the table of drawings and what is derived from it: asset paths, the total and the step to
 * the following drawing. Levels count from 1 and variations from 0, so (2, 3) is grapes. Name,
 * Count, Assets and NextDrawing read the table through Names, so a change to a row carries over to
 * them, but moving a name changes the pair that stands for it.
 */
#include "minigames/drawings/drawing_set.h"

#include <algorithm>

namespace Pebblix::Minigames::Drawings {
namespace {

// Replaces the first occurrence alone, and returns the text unchanged when the key is not in it.
std::string Replace(std::string text, const std::string& key, const std::string& value) {
  const std::size_t at = text.find(key);
  if (at != std::string::npos) text.replace(at, key.size(), value);
  return text;
}

}  // namespace

const std::vector<std::vector<std::string>>& Names() {
  static const std::vector<std::vector<std::string>> names{
      {"bib", "ball", "pyramid", "hammer", "banana", "onion", "potato"},
      {"beanbag-flower", "bucket", "garlic", "grapes", "mushroom", "pepper", "toothbrush"},
      {"blueberries", "carrot", "orange", "pear", "pumpkin", "rocket", "strawberry", "train", "umbrella"},
      {"apple", "beanbag", "bed", "cabbage", "carriage", "cube", "dinosaur", "figs", "flower", "garnet", "lemon",
       "peas", "radish", "tomato", "whirligig", "zucchini"},
      {"broccoli", "corn", "cucumber", "dress", "duck-toy", "pineapple", "sleepwear", "helicopter"},
      {"bear-toy", "car", "cherry", "drum", "hobby-horse", "kite"},
      {"socks"},
      {"airplane", "toys"},
      {"bike", "car-red"},
  };
  return names;
}

const std::string& Name(int level, int variation) {
  // Static because a reference to it is returned and must outlive the call.
  static const std::string none;
  const auto& rows = Names();
  if (level < 1 || level > static_cast<int>(rows.size())) return none;
  const auto& row = rows[static_cast<std::size_t>(level - 1)];
  return variation >= 0 && variation < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(variation)] : none;
}

int Count() {
  int count = 0;
  for (const auto& row : Names()) count += static_cast<int>(row.size());
  return count;
}

std::string PagePath(int level, const std::string& name) {
  // Level 1 with ball gives Textures/games/_svg/3/game-object-ball.
  return Replace(Replace(kPageFormat, "{0}", std::to_string(level + 2)), "{1}", name);
}

std::string PictureName(const std::string& name) { return Replace(kPictureNameFormat, "{0}", name); }

std::string PicturePath(const std::string& name) { return kPictureFolder + PictureName(name); }

std::vector<std::string> Assets() {
  std::vector<std::string> paths;
  const auto& rows = Names();
  for (int level = 1; level <= static_cast<int>(rows.size()); ++level) {
    for (const std::string& name : rows[level - 1]) {
      paths.push_back(PagePath(level, name));
      paths.push_back(PicturePath(name));
    }
  }
  return paths;
}

bool NextDrawing(int& level, int& variation) {
  const int levels = static_cast<int>(Names().size());
  const int at = std::clamp(level, 1, std::max(levels, 1));
  const int count = levels > 0 ? static_cast<int>(Names()[at - 1].size()) : 0;
  // Level 1, variation 6 is the last of seven, so it fails this test and becomes level 2,
  // variation 0 with true; the last drawing of level 9 leads back to level 1.
  if (variation < count - 1) {
    level = at;
    // A negative variation becomes 0, the first of the row.
    variation = std::max(variation, -1) + 1;
    return false;
  }
  variation = 0;
  level = at >= levels ? 1 : at + 1;
  return true;
}

}  // namespace Pebblix::Minigames::Drawings
