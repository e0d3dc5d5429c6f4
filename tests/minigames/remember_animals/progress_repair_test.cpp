// Saved progress that does not fit the game — out of range, of the wrong type, from another
// level or another build — is repaired with a warning and the game is playable.
#include "remember_animals_fixture.h"

#include <fstream>
#include <map>

#include "engine/core/log.h"

namespace Pebblix::Minigames::RememberAnimals::Testing {
namespace {

// The model describes a playable round of the shown grid.
void ExpectPlayable(const Common::Model::MinigameModel& model, const RememberAnimalsView& view, const std::vector<Card*>& cards) {
  EXPECT_GE(model.Level, 1);
  EXPECT_LE(model.Level, 4);
  EXPECT_GE(model.Step, 0);
  EXPECT_LE(model.Step, 4);
  ASSERT_TRUE(model.Background);
  // The length is asserted before the character is compared, as "12" would otherwise pass on its
  // first digit.
  ASSERT_EQ(model.Background->size(), 1u);
  EXPECT_GE((*model.Background)[0], '0');
  EXPECT_LE((*model.Background)[0], '8');
  Engine::Node* grid = view.Grid(model.Level);
  ASSERT_TRUE(grid);
  EXPECT_TRUE(grid->ActiveSelf());
  ASSERT_TRUE(model.Variations);
  // One entry for each card place of the grid, such as 6 on level 1 or 12 on level 3.
  ASSERT_EQ(model.Variations->size(), static_cast<std::size_t>(grid->ChildCount()));
  ASSERT_EQ(cards.size(), model.Variations->size());
  std::map<std::string, int> shown;
  // Counts cards by picture name; each name has to come up exactly twice for the round to be
  // solvable.
  for (Card* card : cards) ++shown[card->Name()];
  for (const auto& [name, count] : shown) {
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(count, 2) << name;
  }
  // Without a list there are no found pairs to check. A listed name must be among the dealt cards,
  // so shown holds it once as a key.
  for (const std::string& found : model.Characters.value_or(std::vector<std::string>{})) EXPECT_EQ(shown.count(found), 1u) << found;
}

TEST_F(RememberAnimalsTest, SavedProgressThatDoesNotFitIsRepaired) {
  using V = std::vector<int>;
  using C = std::vector<std::string>;
  struct Case {
    const char* what;
    Progress saved;
    int level, step;
    bool dealKept;  // the saved deal is shown as it was
    bool foundKept;
  };
  // A level out of range goes to the nearest one (0 to 1, 9 to 4), but a round out of range goes
  // back to 0, so 7 does not become 4. One bad entry discards the whole deal and the found pairs
  // with it, while a bad list of found pairs leaves a good deal in place.
  const Case cases[] = {
      {"a round that fits", {2, 3, "5", V{0, 1, 2, 3, 3, 2, 1, 0}, C{"cow"}}, 2, 3, true, true},
      {"level below", {0, 2, "1", std::nullopt, std::nullopt}, 1, 2, false, false},
      {"level above", {9, 1, "1", std::nullopt, std::nullopt}, 4, 1, false, false},
      {"round past the fifth", {3, 7, "2", std::nullopt, std::nullopt}, 3, 0, false, false},
      {"negative round", {1, -1, "2", std::nullopt, std::nullopt}, 1, 0, false, false},
      {"background that does not exist", {1, 0, "12", V{0, 0, 1, 1, 2, 2}, std::nullopt}, 1, 0, true, false},
      {"background that is no number", {1, 0, "meadow", V{0, 0, 1, 1, 2, 2}, std::nullopt}, 1, 0, true, false},
      {"deal longer than the grid", {1, 0, "3", V{0, 0, 1, 1, 2, 2, 3, 3}, C{"cat"}}, 1, 0, false, false},
      {"deal shorter than the grid", {1, 0, "3", V{0, 0, 1, 1}, C{"cat"}}, 1, 0, false, false},
      {"animal past the list", {1, 0, "3", V{0, 0, 1, 1, 99, 99}, std::nullopt}, 1, 0, false, false},
      {"negative animal", {1, 0, "3", V{0, 0, 1, 1, -1, -1}, std::nullopt}, 1, 0, false, false},
      {"an animal on three cards", {1, 0, "3", V{0, 0, 0, 1, 1, 1}, std::nullopt}, 1, 0, false, false},
      {"a deal of another level", {4, 0, "3", V{0, 0, 1, 1, 2, 2}, std::nullopt}, 4, 0, false, false},
      {"a pair found twice", {1, 0, "3", V{0, 0, 1, 1, 2, 2}, C{"cat", "cat"}}, 1, 0, true, false},
      {"a pair that is not dealt", {1, 0, "3", V{0, 0, 1, 1, 2, 2}, C{"whale"}}, 1, 0, true, false},
      {"found pairs without a deal", {1, 0, "3", std::nullopt, C{"cat"}}, 1, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Created anew in each pass, so warnings of an earlier case are not counted.
    Engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(OpenGame(c.saved));
    auto model = Model();
    EXPECT_EQ(model->Level, c.level);
    EXPECT_EQ(model->Step, c.step);
    // A replaced deal is not known in advance; for it ExpectPlayable below is the check.
    if (c.dealKept) {
      EXPECT_EQ(model->Variations, c.saved.variations);
    }
    if (c.foundKept) {
      EXPECT_EQ(model->Characters, c.saved.characters);
    } else {
      EXPECT_FALSE(model->Characters && !model->Characters->empty());
    }
    ExpectPlayable(*model, *View(), Cards());
    // Compares with the text of the first row, so the two must be changed together.
    const bool repaired = std::string(c.what) != "a round that fits";
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning) > 0, repaired);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    Restart();
  }
}

TEST_F(RememberAnimalsTest, ASaveFileWithFieldsOfTheWrongTypeStillGivesAPlayableRound) {
  // The app is stopped while its save file is replaced, and started again to read the new one.
  Stop();
  // The temporary stream closes at the end of the statement, so the file is complete before Start.
  std::ofstream(folder.Path() / "state.bin")
      << R"({"Minigames":{"RememberAnimalsScene":{"HasProgress":true,"Level":"three","Step":2.5,"Background":7,)"
      << R"("Variations":{"a":1},"Characters":[1,2]}}})";
  // Set up before Start, so that errors logged while the file is loaded count too.
  Engine::LogCapture log;
  Start();
  // Passing progress here would overwrite the fields under test.
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  ExpectPlayable(*Model(), *View(), Cards());
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Pebblix::Minigames::RememberAnimals::Testing
