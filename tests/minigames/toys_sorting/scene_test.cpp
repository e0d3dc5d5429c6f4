// The scene content: enough toys of every colour for the slots of every level, names and colours
// read from the pictures, every asset packaged, and the frames at the three screen shapes.
#include <filesystem>

#include "engine/platform/core/asset_catalog.h"
#include "engine/testing/screenshot.h"
#include "minigames/toys_sorting/toys_sorting_scene.h"
#include "toys_sorting_fixture.h"

namespace Pebblix::Minigames::ToysSorting::Testing {
namespace {

// Tests the content from four sides: the slots and sprites of three layouts, the key and colour
// read from a picture name, the packaged assets, and the geometry on three screen shapes. The
// first and last tests run the game through the fixture, which opens the scene and finds the boxes
// and the toy; the name and asset tests need no running game. The screenshot test keeps the window
// size in its own members and restarts the app for each shape.
TEST_F(ToysSortingTest, EveryLayoutHasASlotForEachToyAndEveryColourEnoughToys) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  ToysSortingView* view = View();
  for (const auto* list : {&view->blueSprites, &view->greenSprites, &view->yellowSprites, &view->redSprites}) {
    EXPECT_GE(list->size(), 10u);
  }
  struct Case {
    const char* layout;
    int level;
  };
  // The game is opened once and each layout is looked up under the controller's node, so the
  // expected counts come from the level given here and not from the level in play.
  for (const Case& c : {Case{"bg2", 1}, Case{"bg3", 3}, Case{"bg4", 5}}) {
    Engine::Node* layout = Controller()->GetNode()->Find(c.layout);
    const auto areas = layout->GetComponentsInChildren<Background>(true);
    int boxes = 0;
    for (Background* area : areas) {
      // A bottom is the front of a box and not a box of its own: its area must be its parent node,
      // and it stays out of the count.
      if (area->IsBottom()) {
        EXPECT_EQ(area->Area(), area->GetNode()->Parent());
        continue;
      }
      ++boxes;
      // The counter is already raised here, so the first box must have colour index 0 and the
      // second 1.
      EXPECT_EQ(area->colorIndex, boxes - 1);
      EXPECT_EQ(static_cast<int>(SlotsOf(area).size()), ToysSortingView::ToysPerColorAt(c.level)) << c.layout;
    }
    EXPECT_EQ(boxes, ToysSortingView::ColorsAt(c.level)) << c.layout;
  }
}

TEST(ToysSortingPicturesTest, AToyKeyAndColourAreReadFromItsPictureName) {
  struct Case {
    const char* name;
    const char* key;
    int color;
  };
  // "car_yellow@2x" gives the key "car" and colour 2. Blue is 0, and 0 is also the answer for an
  // unknown colour (purple) and for a name without an underscore, which stays whole as the key.
  const Case cases[] = {{"ball_green@2x", "ball", 1}, {"car_yellow@2x", "car", 2}, {"top_red@2x", "top", 3},
                        {"kite_blue@2x", "kite", 0}, {"drum_purple@2x", "drum", 0}, {"red", "red", 0}};
  for (const Case& c : cases) {
    Engine::Sprite sprite;
    sprite.name = c.name;
    EXPECT_EQ(ToysSortingView::KeyBySprite(&sprite), c.key) << c.name;
    EXPECT_EQ(ToysSortingView::ColorIndexBySprite(&sprite), c.color) << c.name;
  }
}

TEST(ToysSortingAssetsTest, EveryAssetTheGameCanAskForIsPackaged) {
  const auto root = Engine::AssetCatalog::Instance().Root();
  if (!std::filesystem::exists(root / "manifest.json")) GTEST_SKIP() << "no packaged assets at " << root;
  for (const std::string& path : ToysSortingAssets()) {
    EXPECT_TRUE(Engine::AssetCatalog::Instance().Exists(path, Engine::AssetCatalog::AllExtensions())) << path;
  }
}

class ToysSortingScreenshotTest : public ToysSortingTest {
 protected:
  // The size counts when the app is built from these options, so a test sets width and height
  // before Restart().
  Engine::Testing::TestApp::Options AppOptions() const override {
    Engine::Testing::TestApp::Options options = ToysSortingTest::AppOptions();
    options.width = width;
    options.height = height;
    return options;
  }
  bool Shot(const std::string& name) { return Engine::Testing::SaveScreenshot(*app, folder.Path(), name, 97) > 50; }
  int width = 1280;
  int height = 720;
};

TEST_F(ToysSortingScreenshotTest, TheBoxesAndTheToyAreDrawnAtEveryScreenShape) {
  struct Case {
    int width, height, level;
    const char* name;
  };
  const Case cases[] = {{1280, 720, 1, "16x9-level1"}, {1024, 768, 3, "4x3-level3"}, {1560, 720, 5, "21x9-level5"}};
  for (const Case& c : cases) {
    width = c.width;
    height = c.height;
    ASSERT_NO_FATAL_FAILURE(Restart());
    SetLevel(c.level);
    OpenDirectly(2);
    ASSERT_TRUE(WaitForToy());
    EXPECT_TRUE(Shot(c.name)) << c.name;
    // Nothing of the game leaves the screen.
    const Engine::Vec2 screen{static_cast<float>(c.width), static_cast<float>(c.height)};
    std::vector<const Engine::Node*> nodes{Toy()->GetNode(), Box()->GetNode()};
    for (Background* area : Areas()) nodes.push_back(area->GetNode());
    for (const Engine::Node* node : nodes) {
      // The corners are tested instead of the centre, so a box that is partly cut off fails too.
      for (Engine::Vec2 corner : node->Transform().WorldCorners()) {
        const Engine::Vec2 p = Engine::Camera::Main()->WorldToScreenPoint(corner);
        EXPECT_TRUE(p.x >= 0 && p.x <= screen.x && p.y >= 0 && p.y <= screen.y) << c.name << " " << node->Name();
      }
    }
    // The toy is a finger's size on any screen.
    EXPECT_GE(Toy()->Transform().Size().x, 120.0f);
  }
}

}  // namespace
}  // namespace Pebblix::Minigames::ToysSorting::Testing
