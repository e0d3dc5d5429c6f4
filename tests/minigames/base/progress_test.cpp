// The repair of saved progress against what a game holds.
#include "minigames/base/progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace Pebblix::Minigames::Progress {
namespace {

using Common::Model::MinigameModel;

// Three levels of 2, 3 and 1 steps; on step s of level l the numbers 0..l−1 exist; two variations
// from 1 to 5; characters from a short list.
Shape SmallGame() {
  Shape shape;
  shape.levelCount = 3;
  // at() throws for a level outside 1 to 3, so the repair has to bring the level into range before
  // it asks for steps. A saved level 9 becomes 3, and at(2) then gives one step.
  shape.stepCount = [](int level) { return std::vector<int>{2, 3, 1}.at(level - 1); };
  shape.isNumber = [](int level, int, int n) { return n >= 0 && n < level; };
  // Count and range both matter: {1, 5} fits, {1, 6} fails on the range and {3} on the count.
  shape.variationsFit = [](const std::vector<int>& v) {
    return v.size() == 2 && std::all_of(v.begin(), v.end(), [](int x) { return x >= 1 && x <= 5; });
  };
  shape.charactersFit = [](const std::vector<std::string>& c) {
    return std::all_of(c.begin(), c.end(), [](const std::string& s) { return s == "cat" || s == "dog"; });
  };
  return shape;
}

TEST(ProgressRepairTest, SavedProgressIsBroughtInsideWhatTheGameHolds) {
  // The keeps flags matter only where the save held a value, since an absent list stays absent.
  // The warns flag stands for the return value as well as the log.
  struct Case {
    const char* name;
    int level, step;
    std::optional<std::set<int>> numbers;
    std::optional<std::vector<int>> variations;
    std::optional<std::vector<std::string>> characters;
    // After the repair:
    int wantLevel, wantStep;
    std::set<int> wantNumbers;
    bool keepsVariations, keepsCharacters, warns;
  };
  // A step that does not fit goes back to 0 and takes its numbers along: level 3 has one step, so
  // step 2 loses {0} although 0 exists on that level. Clamping the level alone keeps the numbers,
  // as level 9 shows. Unknown numbers are filtered singly, while one bad variation or character
  // discards its whole list.
  const Case cases[] = {
      {"a fitting save", 2, 1, std::set<int>{0, 1}, std::vector<int>{1, 5}, std::vector<std::string>{"cat"}, 2, 1, {0, 1}, true, true, false},
      {"missing numbers are made, quietly", 1, 0, std::nullopt, std::nullopt, std::nullopt, 1, 0, {}, true, true, false},
      {"level above the last", 9, 0, std::set<int>{0}, std::nullopt, std::nullopt, 3, 0, {0}, true, true, true},
      {"level zero or below", -4, 1, std::set<int>{0}, std::nullopt, std::nullopt, 1, 1, {0}, true, true, true},
      {"step past the level's last drops its numbers", 3, 2, std::set<int>{0}, std::nullopt, std::nullopt, 3, 0, {}, true, true, true},
      {"negative step", 2, -1, std::set<int>{1}, std::nullopt, std::nullopt, 2, 0, {}, true, true, true},
      {"numbers that name nothing", 2, 0, std::set<int>{-1, 0, 1, 2, 99}, std::nullopt, std::nullopt, 2, 0, {0, 1}, true, true, true},
      {"a variation out of range", 1, 0, std::set<int>{}, std::vector<int>{1, 6}, std::nullopt, 1, 0, {}, false, true, true},
      {"too few variations", 1, 0, std::set<int>{}, std::vector<int>{3}, std::nullopt, 1, 0, {}, false, true, true},
      {"an unknown character", 1, 0, std::set<int>{}, std::nullopt, std::vector<std::string>{"cat", "unicorn"}, 1, 0, {}, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MinigameModel model;
    model.Level = c.level;
    model.Step = c.step;
    model.Numbers = c.numbers;
    model.Variations = c.variations;
    model.Characters = c.characters;
    Engine::LogCapture log;
    EXPECT_EQ(Repair(model, SmallGame(), "SmallGame"), c.warns);
    EXPECT_EQ(model.Level, c.wantLevel);
    EXPECT_EQ(model.Step, c.wantStep);
    ASSERT_TRUE(model.Numbers);
    EXPECT_EQ(*model.Numbers, c.wantNumbers);
    EXPECT_EQ(model.Variations.has_value(), c.keepsVariations && c.variations.has_value());
    EXPECT_EQ(model.Characters.has_value(), c.keepsCharacters && c.characters.has_value());
    // A repair logs once however many fields it changes: the negative step alters both the step
    // and the numbers, yet gives one warning.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warns ? 1u : 0u);
    EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "SmallGame"), c.warns);
  }
}

TEST(ProgressRepairTest, AShapeWithoutRulesOnlyClampsTheLevel) {
  MinigameModel model;
  model.Level = 40;
  model.Step = 17;
  model.Numbers = std::set<int>{-3};
  model.Variations = std::vector<int>{-1};
  Engine::LogCapture log;
  // No callbacks are set, so nothing can judge step 17, number -3 or the variations, and they
  // stay. The level change from 40 to 1 is enough for Repair to return true.
  Shape shape;
  shape.levelCount = 0;  // a game without levels: level 1
  EXPECT_TRUE(Repair(model, shape, "Bare"));
  EXPECT_EQ(model.Level, 1);
  EXPECT_EQ(model.Step, 17);
  EXPECT_EQ(*model.Numbers, std::set<int>{-3});
  EXPECT_TRUE(model.Variations);
}

}  // namespace
}  // namespace Pebblix::Minigames::Progress
