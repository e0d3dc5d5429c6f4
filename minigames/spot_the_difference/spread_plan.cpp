/*
 * Works out both pages of a spread from its picture name, level and step. PlanSpread finds the
 * theme, Place puts its hero and companions into slots, and a seeded sequence picks which things
 * differ, while Allows limits how. The result is written twice, as spots in pair order and as art
 * sorted by height. PlannedPictures walks the same tables to list what such plans can draw.
 */
#include "minigames/spot_the_difference/spread_plan.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <sstream>
#include <string_view>

#include "engine/core/log.h"
#include "minigames/spot_the_difference/spread_tables.h"

namespace Pebblix::Minigames::SpotTheDifference {
namespace {

constexpr const char* kObjectPath = "Textures/games/spotTheDifference/objects/";
constexpr const char* kPagePath = "Textures/games/spotTheDifference/pages/";
constexpr int kBaseCompanions = 4;  // a level-L picture holds the hero and L + 4 more things
constexpr float kBigger = 1.4f;
constexpr float kLargestToGrow = 160;  // larger things grown would cover their neighbours
constexpr float kSpotMargin = 16;
constexpr int kGentleLevels = 2;  // the youngest players get only the plainest differences

// The loops and the used counter in PlanSpread assume five entries, so a new kind means changing
// those as well.
constexpr DifferenceKind kKindRotation[] = {DifferenceKind::Colour, DifferenceKind::Swap, DifferenceKind::Missing,
                                            DifferenceKind::Mirrored, DifferenceKind::Bigger};

// Returns null for a key without a row. Such a thing is still placed and drawn, but Allows then
// leaves it just Missing and Bigger.
const Tables::Object* FindObject(std::string_view key) {
  for (const Tables::Object& o : Tables::Objects()) {
    if (key == o.key) return &o;
  }
  return nullptr;
}

// A level's own version wins over the general one: "house" on level 6 first looks for "house#6",
// then for "house". This matters because names such as "house" and "whirligig" occur in several
// levels.
const Tables::Theme* FindTheme(const std::string& name, int level) {
  const std::string own = name + "#" + std::to_string(level);
  for (const Tables::Theme& t : Tables::Themes()) {
    if (own == t.name) return &t;
  }
  for (const Tables::Theme& t : Tables::Themes()) {
    if (name == t.name) return &t;
  }
  return nullptr;
}

std::vector<std::string> Split(const char* text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The same numbers on every platform, unlike the standard distributions.
class Sequence {
 public:
  explicit Sequence(std::uint32_t seed) : state(seed) {}
  int Below(int n) {
    state = state * 1664525u + 1013904223u;
    // The low eight bits are dropped because they repeat in short cycles in a generator of this
    // type. n must be above zero, as it is the divisor.
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
  }

 private:
  std::uint32_t state;
};

// FNV-1a, written out because std::hash may differ between standard libraries and would then
// change the differences. The cast to unsigned char removes the platform's choice of char sign.
std::uint32_t Hash(std::string_view text) {
  std::uint32_t h = 2166136261u;
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// "red-apple" → "RedApple": the node name both spots of the pair share.
std::string SpotName(const std::string& key) {
  std::string name;
  bool upper = true;
  for (char c : key) {
    if (c == '-') {
      upper = true;
      continue;
    }
    name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  return name;
}

// A thing in its slot. object is null when the tables have no row for the key.
struct Placed {
  std::string key;
  Tables::Slot slot;
  const Tables::Object* object;
};

std::vector<Placed> Place(const Tables::Theme& theme, int level) {
  const Tables::Layout& layout = theme.heroUpper ? Tables::SkyLayout() : Tables::GroundLayout();
  std::vector<Placed> placed{{theme.hero, layout.hero, FindObject(theme.hero)}};
  std::vector<std::string> companions = Split(theme.companions);
  // Level 3 keeps at most the first 7 companions. The list runs from most to least important, so
  // the cut drops the least important, and min keeps resize from adding empty names.
  companions.resize(std::min(companions.size(), static_cast<std::size_t>(kBaseCompanions + level)));
  std::size_t nextUpper = 0, nextLower = 0;
  for (const std::string& key : companions) {
    const Tables::Object* object = FindObject(key);
    const bool upper = object && object->upper;
    // A band that is full lends the other band's places.
    std::size_t& own = upper ? nextUpper : nextLower;
    // Both are references to the counters, so borrowing a place also advances the lending band and
    // no slot is handed out twice.
    std::size_t& other = upper ? nextLower : nextUpper;
    const std::span<const Tables::Slot> ownSlots = upper ? layout.upper : layout.lower;
    const std::span<const Tables::Slot> otherSlots = upper ? layout.lower : layout.upper;
    if (own < ownSlots.size()) {
      placed.push_back({key, ownSlots[own++], object});
    } else if (other < otherSlots.size()) {
      // When both bands are full, the thing is left out of the picture.
      placed.push_back({key, otherSlots[other++], object});
    }
  }
  return placed;
}

// Missing suits any thing, so a chosen thing can be changed even if the other kinds are ruled out.
bool Allows(DifferenceKind kind, const Placed& p, const std::vector<Placed>& all, int level) {
  const Tables::Object* o = p.object;
  switch (kind) {
    case DifferenceKind::Missing:
      return true;
    case DifferenceKind::Colour:
      // Reads the first character: an empty string means there is no variant.
      return o && *o->colour;
    case DifferenceKind::Swap:
      // A stand-in that is already in the picture would not look like a change.
      return o && *o->swap && std::none_of(all.begin(), all.end(), [&](const Placed& q) { return q.key == o->swap; });
    case DifferenceKind::Mirrored:
      return level > kGentleLevels && o && o->mirrorable;
    case DifferenceKind::Bigger:
      // The largest slot allowed, 160, grows to 224.
      return level > kGentleLevels && p.slot.size <= kLargestToGrow;
  }
  return false;
}

}  // namespace

std::string ObjectSprite(const std::string& key) { return kObjectPath + key; }
std::string PageSprite(const std::string& background) { return kPagePath + background; }

SpreadPlan PlanSpread(const std::string& name, int level, int step) {
  SpreadPlan plan;
  plan.name = name;
  const Tables::Theme* theme = FindTheme(name, level);
  if (!theme) {
    Engine::Log::Warning("SpotTheDifference: no picture for '" + name + "'");
    theme = &Tables::Themes().front();
  }
  plan.pageA.background = plan.pageB.background = PageSprite(theme->background);
  const std::vector<Placed> placed = Place(*theme, level);

  // Which things differ, and how: fixed by the spread, spread over the picture.
  Sequence sequence(Hash(name) + static_cast<std::uint32_t>(level * 131 + step * 17));
  std::vector<int> order(placed.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // A Fisher-Yates shuffle from the end. The first entries of order then name the things that
  // differ.
  for (std::size_t n = order.size(); n > 1; --n) std::swap(order[n - 1], order[sequence.Below(static_cast<int>(n))]);
  const int differences = std::min(level, static_cast<int>(placed.size()));
  const int firstKind = sequence.Below(5);

  struct Change {
    DifferenceKind kind = DifferenceKind::Missing;
    int pair = -1;  // index of the spot pair, -1: the same on both pages
  };
  // Indexed like placed, while pairs are numbered by their position in order. With order[0] = 4,
  // the fifth thing becomes pair 0.
  std::vector<Change> changes(placed.size());
  int used[5] = {};
  for (int j = 0; j < differences; ++j) {
    const Placed& p = placed[order[j]];
    Change& change = changes[order[j]];
    change.pair = j;
    // The kind used least so far that suits the thing, so that a spread mixes its kinds.
    int best = -1;
    for (int r = 0; r < 5; ++r) {
      // The starting kind moves on with each pair. With firstKind 3 and j 1 the kinds are tried as
      // 4, 0, 1, 2, 3, and the strict comparison below gives ties to the earliest.
      const int k = (firstKind + j + r) % 5;
      if (Allows(kKindRotation[k], p, placed, level) && (best < 0 || used[k] < used[best])) best = k;
    }
    if (best >= 0) {
      change.kind = kKindRotation[best];
      ++used[best];
    }
    // Both pages get the larger spot, so the ring fits the grown thing too. A slot of 100 gives
    // 116 normally and 156 for Bigger.
    const float grown = change.kind == DifferenceKind::Bigger ? kBigger : 1;
    SpotPlace spot{SpotName(p.key), p.slot.position, p.slot.size * grown + kSpotMargin, change.kind};
    plan.pageA.spots.push_back(spot);
    plan.pageB.spots.push_back(spot);
  }

  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    const Change& change = changes[i];
    ArtItem a{ObjectSprite(p.key), p.slot.position, p.slot.size, false};
    // Page A keeps the original and b takes the change. Missing is the exception and can affect
    // either page.
    ArtItem b = a;
    bool onA = true, onB = true;
    if (change.pair >= 0) {
      switch (change.kind) {
        // Pair 0 is missing from page B, pair 1 from page A, and so on in turn. The spot stays on
        // both pages.
        case DifferenceKind::Missing:
          // Sometimes the thing is missing on the left, sometimes on the right.
          (change.pair % 2 ? onA : onB) = false;
          break;
        case DifferenceKind::Colour:
          // No null check is needed for this or Swap, because Allows accepts them just for an
          // object with a non-empty variant.
          b.sprite = ObjectSprite(p.object->colour);
          break;
        case DifferenceKind::Swap:
          b.sprite = ObjectSprite(p.object->swap);
          break;
        case DifferenceKind::Bigger:
          b.size *= kBigger;
          break;
        case DifferenceKind::Mirrored:
          b.mirrored = true;
          break;
      }
    }
    if (onA) plan.pageA.art.push_back(a);
    if (onB) plan.pageB.art.push_back(b);
  }
  // Things further back (higher up) are drawn first.
  for (PagePlan* page : {&plan.pageA, &plan.pageB}) {
    // Stable, so things at equal height keep their placing order on both pages. Only the art is
    // sorted, as the spots must stay in pair order.
    std::stable_sort(page->art.begin(), page->art.end(),
                     [](const ArtItem& x, const ArtItem& y) { return x.position.y > y.position.y; });
  }
  return plan;
}

// Collects more than one spread needs, and the set removes repeated paths.
std::vector<std::string> PlannedPictures() {
  std::set<std::string> paths;
  for (const char* background : Tables::Backgrounds()) paths.insert(PageSprite(background));
  for (const Tables::Object& o : Tables::Objects()) {
    for (const char* key : {o.key, o.colour, o.swap}) {
      if (*key) paths.insert(ObjectSprite(key));
    }
  }
  for (const Tables::Theme& t : Tables::Themes()) {
    paths.insert(PageSprite(t.background));
    paths.insert(ObjectSprite(t.hero));
    // Companions are added from the themes too, since a key may have no object row and still be
    // drawn.
    for (const std::string& key : Split(t.companions)) paths.insert(ObjectSprite(key));
  }
  return {paths.begin(), paths.end()};
}

}  // namespace Pebblix::Minigames::SpotTheDifference
