/*
 * Tests how stored progress is read back. Saves, good and damaged, are written to the model before
 * the scene opens, and afterwards the model must hold values the grid can be built from, with a
 * warning logged when something had to be repaired. Another test leaves in the middle of a picture
 * and returns, and the last compares the game's asset list with the packaged files.
 */
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/ui/image.h"
#include "minigames/animal_puzzles/animal_puzzles_scene.h"
#include "tests/minigames/animal_puzzles/animal_puzzles_fixture.h"

namespace Pebblix::Minigames::AnimalPuzzles::Testing {
namespace {

// An unknown name gives 0, which the caller's check for more than zero turns into a failure.
int VariationsOf(const std::string& name) {
  for (const auto& item : AnimalPuzzlesView::animals()) {
    if (item.Name() == name) return item.VariationCount();
  }
  return 0;
}

TEST_F(AnimalPuzzlesTest, SavedProgressIsFollowedOrRepaired) {
  struct Case {
    const char* what;
    Saved saved;
    std::string character;  // empty: any animal of the table
    int level;
    std::set<int> numbers;
    bool warned;
  };
  // A level has (level + 1) squared pieces, numbered from 1. Level 0 is raised to 1 and level 9
  // lowered to 4, where 25 is still a valid number. On level 1 only 2 survives from {-3, 0, 2, 5,
  // 99}. All four pieces placed without a pending next animal would leave nothing to play, so that
  // set is emptied.
  const Case cases[] = {
      {"a good save", {"cat", 2, 3, std::set<int>{1, 16}}, "cat", 3, {1, 16}, false},
      {"the next animal", {"owl", 1, 2, std::set<int>{}, true}, "parrot", 2, {}, false},
      {"after the last row the first", {"wolf", 3, 1, std::set<int>{}, true}, "alligator", 1, {}, false},
      {"a level below", {"cat", 1, 0, std::set<int>{2}}, "cat", 1, {2}, true},
      {"a level above", {"cat", 1, 9, std::set<int>{25}}, "cat", 4, {25}, true},
      {"numbers of no piece", {"cat", 1, 1, std::set<int>{-3, 0, 2, 5, 99}}, "cat", 1, {2}, true},
      {"every piece placed", {"cat", 1, 1, std::set<int>{1, 2, 3, 4}}, "cat", 1, {}, true},
      {"a picture that does not exist", {"cat", 7, 1, std::set<int>{1}}, "cat", 1, {}, true},
      {"no picture number", {"dog", 0, 1, std::nullopt}, "dog", 1, {}, true},
      {"an unknown animal", {"dragon", 1, 2, std::set<int>{3}, true}, "", 2, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Created anew in each case, so one case's warnings do not count for the next.
    Engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(OpenGame(c.saved, false));
    auto model = Model();
    ASSERT_TRUE(model->Character);
    if (!c.character.empty()) {
      EXPECT_EQ(*model->Character, c.character);
    }
    const int variations = VariationsOf(*model->Character);
    ASSERT_GT(variations, 0);
    EXPECT_GE(model->VariationIndex, 1);
    EXPECT_LE(model->VariationIndex, variations);
    EXPECT_EQ(model->Level, c.level);
    ASSERT_TRUE(model->Numbers);
    EXPECT_EQ(*model->Numbers, c.numbers);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning) > 0, c.warned);
    // The picture is shown and the grid of the level is there to play.
    EXPECT_TRUE(View()->PuzzleImage->sprite);
    const int grid = c.level + 1;
    // Level 3 with pieces 1 and 16 placed: 4 * 4 - 2 = 14 loose pieces.
    EXPECT_EQ(Loose().size(), static_cast<std::size_t>(grid * grid) - c.numbers.size());
    // Leaves the game so that the next case's save is read by a fresh opening.
    app->LoadScene("MainScene");
    app->RunSeconds(0.2f);
  }
}

TEST_F(AnimalPuzzlesTest, LeavingMidPictureAndComingBackKeepsThePlacedPieces) {
  ASSERT_NO_FATAL_FAILURE(OpenGame(Saved{"horse", 1, 2}));
  Puzzle* piece = Loose().front();
  const int number = piece->Number();
  DragTo(piece, PlaceOf(piece)->GetNode());
  Restart();
  auto model = Model();
  EXPECT_TRUE(model->HasProgress);
  EXPECT_EQ(*model->Character, "horse");
  EXPECT_EQ(*model->Numbers, std::set<int>{number});
  // Opened without a save argument, because passing one would overwrite the progress under test.
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  EXPECT_EQ(Loose().size(), 8u);
  EXPECT_FALSE(View()->PlaceOf(number)->shadowImage->color.a > 0);
}

TEST(AnimalPuzzlesAssetsTest, EveryAssetTheGameCanAskForIsPackaged) {
  const auto root = Engine::AssetCatalog::Instance().Root();
  if (!std::filesystem::exists(root / "manifest.json")) GTEST_SKIP() << "no packaged assets at " << root;
  const std::vector<std::string> paths = AnimalPuzzlesAssets();
  int pictures = 0;
  for (const std::string& path : paths) {
    EXPECT_TRUE(Engine::AssetCatalog::Instance().Exists(path, Engine::AssetCatalog::AllExtensions())) << path;
    pictures += path.find("/animalPuzzles/objects/") != std::string::npos ? 1 : 0;
  }
  // Ties the list to the number of pictures, so one dropped from it is noticed even though every
  // remaining path exists.
  EXPECT_EQ(pictures, 66);
}

}  // namespace
}  // namespace Pebblix::Minigames::AnimalPuzzles::Testing
