// SpreadPlan: the two pictures of one spread as data — each page's background, the objects drawn
// on it and the difference spots, with as many differences as the level number. A plan depends
// only on the picture name, the level and the spread, so a spread looks the same every time.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Pebblix::Minigames::SpotTheDifference {

// Page units: one page of the open book, centred on its own middle.
constexpr Engine::Vec2 kPageSize{730, 900};

enum class DifferenceKind { Missing, Colour, Swap, Bigger, Mirrored };

struct ArtItem {
  std::string sprite;
  Engine::Vec2 position;
  float size = 0;
  bool mirrored = false;
};

struct SpotPlace {
  std::string name;
  Engine::Vec2 position;
  float size = 0;
  DifferenceKind kind = DifferenceKind::Missing;
};

struct PagePlan {
  std::string background;
  std::vector<ArtItem> art;     // in drawing order, back to front
  std::vector<SpotPlace> spots; // the same names in the same order on both pages
};

struct SpreadPlan {
  std::string name;
  PagePlan pageA;
  PagePlan pageB;
};

// `name` is the picture name of the spread (a row entry of the level's table).
SpreadPlan PlanSpread(const std::string& name, int level, int step);
// Every picture a plan can use: backgrounds, objects and their variants.
std::vector<std::string> PlannedPictures();

std::string ObjectSprite(const std::string& key);
std::string PageSprite(const std::string& background);

}  // namespace Pebblix::Minigames::SpotTheDifference
