/*
 * Opens the game on saved values out of range and on pages that are missing or cannot be coloured,
 * and checks that it ends in a playable state or back in the menu. Bad progress is written into
 * the model before the game loads, and the model is read again afterwards. Bad pages are swapped
 * in through a tree of asset links, which has to be in use before the game is opened. The log is
 * captured from before the opening, so that warnings given during the load are counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/core/asset_catalog.h"
#include "tests/minigames/asset_links.h"
#include "tests/minigames/happy_coloring/happy_coloring_fixture.h"

namespace Pebblix::Minigames::HappyColoring::Testing {
namespace {

namespace fs = std::filesystem;

// The first values go into the model; those ending in 2 are what must be there once the game has
// loaded.
struct Save {
  const char* what;
  int level, variation;
  std::optional<std::vector<int>> colors;
  std::map<int, std::string> dictionary;
  // After the load.
  int level2, variation2;
  std::vector<int> colors2;
  std::map<int, std::string> dictionary2;
};

TEST_F(HappyColoringTest, SavedProgressThatDoesNotFitIsRepairedWithAWarning) {
  // Levels go to the nearest valid one, 42 to 9, while a drawing, pencil or palette out of range
  // goes back to 0. Pencil -1 with palette 2 becomes {0, 2}, so each is repaired on its own. In
  // the last case only {1, "00ff00"} stays: "zz12" is not hex, "#00FF00" has a sign in front, and
  // 50 and -2 are no regions of the bib, which has layers 0 to 2.
  const Save cases[] = {
      {"level below", 0, 0, std::vector<int>{0, 0}, {}, 1, 0, {0, 0}, {}},
      {"level above", 42, 0, std::vector<int>{0, 0}, {}, 9, 0, {0, 0}, {}},
      {"drawing past the row drops its colours", 2, 99, std::vector<int>{1, 1}, {{0, "FF0000"}}, 2, 0, {1, 1}, {}},
      {"pencil and palette past the row", 1, 0, std::vector<int>{9, 9}, {}, 1, 0, {0, 0}, {}},
      {"negative pencil", 1, 0, std::vector<int>{-1, 2}, {}, 1, 0, {0, 2}, {}},
      {"region colours of no region or no colour", 1, 0, std::vector<int>{0, 0},
       {{0, "zz12"}, {1, "00ff00"}, {2, "#00FF00"}, {50, "FF0000"}, {-2, "FF0000"}}, 1, 0, {0, 0}, {{1, "00ff00"}}},
  };
  for (const Save& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(OpenGame([&](MinigameModel& m) {
      m.Level = c.level;
      m.VariationIndex = c.variation;
      m.Colors = c.colors;
      m.Dictionary = c.dictionary;
    }));
    EXPECT_GE(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_EQ(Model()->Level, c.level2);
    EXPECT_EQ(Model()->VariationIndex, c.variation2);
    EXPECT_EQ(*Model()->Colors, c.colors2);
    EXPECT_EQ(*Model()->Dictionary, c.dictionary2);
    // The repaired values must also reach the view, not just the model.
    EXPECT_EQ(SelectedPencil(), c.colors2[0]);
    EXPECT_EQ(PaletteOn(), c.colors2[1]);
    EXPECT_GT(Layers().size(), 0u) << "the drawing is there to colour";
  }
}

TEST_F(HappyColoringTest, AShortColourListIsMadeAfreshWithoutAWarning) {
  Engine::LogCapture log;
  // One entry cannot hold both pencil and palette; the list is replaced as a whole, so the 1 is
  // not kept as the pencil.
  ASSERT_NO_FATAL_FAILURE(OpenGame([](MinigameModel& m) { m.Colors = std::vector<int>{1}; }));
  EXPECT_EQ(*Model()->Colors, (std::vector<int>{0, 0}));
  // Looks only for warnings that mention the view; others do not matter here.
  EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "HappyColoringView"));
}

// The packaged assets as links, with the first page of level 1 replaced.
class HappyColoringBrokenPageTest : public HappyColoringTest {
 protected:
  // The app is closed first, so it never runs on while the assets are being put back.
  void TearDown() override {
    HappyColoringTest::TearDown();
    assets.Restore();
  }
  // The filter leaves nothing out, so every other asset stays as packaged. No text means the page
  // is missing.
  void UsePage(const std::optional<std::string>& text) {
    assets.Link(folder.Path(), [](const fs::path&) { return false; });
    assets.Replace("Textures/games/_svg/3/game-object-bib.svg", text);
    assets.Use();
  }
  Minigames::Testing::AssetLinks assets;
};

// Shared by the pages that are to have an outline, so that "no region" lacks nothing but regions.
constexpr const char* kOutline = R"(<g id="happyColoring" fill="none" stroke="#000"><rect x="1" y="1" width="30" height="30"/></g>)";

struct Page {
  const char* what;
  std::optional<std::string> text;
  int layers;  // 0: skipped to the next drawing
};

TEST_F(HappyColoringBrokenPageTest, APageThatCannotBeColouredIsPassedWithAWarningAndNestedRegionsCountOnce) {
  const std::string head = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">)";
  // In the last page detail-1 and detail-2 lie in the group "details" and make one layer together;
  // detail-3 stands outside it and makes the second, hence 2.
  const Page cases[] = {
      {"missing", std::nullopt, 0},
      {"not SVG", std::string("\x01\x02garbage"), 0},
      {"no outline", head + R"(<rect id="detail-1" width="10" height="10" fill="#fff"/></svg>)", 0},
      {"no region", head + kOutline + "</svg>", 0},
      {"a group of regions", head + R"(<g id="details"><rect id="detail-1" width="16" height="32" fill="#fff"/>)"
                                   R"(<rect id="detail-2" x="16" width="16" height="32" fill="#fff"/></g>)"
                                   R"(<rect id="detail-3" x="8" y="8" width="16" height="16" fill="#fff"/>)" +
                                   kOutline + "</svg>",
       2},
  };
  for (const Page& c : cases) {
    SCOPED_TRACE(c.what);
    UsePage(c.text);
    Engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(OpenGame([](MinigameModel& m) {
      m.Level = 1;
      m.VariationIndex = 0;
    }));
    // A page that can be coloured must stay the current drawing, so the checks for passing it over
    // are skipped.
    if (c.layers > 0) {
      EXPECT_EQ(static_cast<int>(Layers().size()), c.layers);
      EXPECT_EQ(Model()->VariationIndex, 0);
      continue;
    }
    EXPECT_GE(log.Count(Engine::LogLevel::Warning), 1u);
    // A bad page is an expected condition: it may warn but must not log an error.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    // The view can already name the next drawing before its layers are there, so both are awaited.
    ASSERT_TRUE(app->RunUntil([&] { return View() && View()->ItemName() == "ball" && !Layers().empty(); }, 6))
        << "the next drawing follows";
  }
}

// With no page left that can be coloured the game would pass from one to the next for good.
TEST_F(HappyColoringBrokenPageTest, WithNoPageThatCanBeColouredTheGameGoesBackToTheMenu) {
  // rfind with position 0 tests for a prefix, so every page under that folder is left out and all
  // other assets are kept.
  assets.Link(folder.Path(), [](const fs::path& relative) { return relative.string().rfind("Textures/games/_svg", 0) == 0; });
  assets.Use();
  Engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(OpenGame([](MinigameModel& m) { m.Level = 1; }));
  // The limit is long because the game may try many pages, one after another, before it gives up.
  ASSERT_TRUE(RunUntilScene("MainScene", 240)) << "still passing from page to page";
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "no page of the drawings can be coloured"));
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Pebblix::Minigames::HappyColoring::Testing
