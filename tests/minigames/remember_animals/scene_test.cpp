// The scene content: the grids and their cards, the operation the card clips call, the cards'
// size and fit on every supported screen shape, the packaged assets, and frames as drawn
// (PEBBLIX_SCREENSHOTS names a folder to keep them in for a person to look at).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "common/model/model_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/platform/core/data_folder.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/testing/screenshot.h"
#include "engine/testing/temp_folder.h"
#include "engine/testing/test_app.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/widgets/button.h"
#include "minigames/base/operation_table.h"
#include "minigames/remember_animals/card.h"
#include "minigames/remember_animals/remember_animals_clips.h"
#include "minigames/remember_animals/remember_animals_controller.h"
#include "minigames/remember_animals/remember_animals_scene.h"
#include "scene/navigation/scene_loader.h"

namespace Pebblix::Minigames::RememberAnimals {
namespace {

using Scene::MinigameScene::RememberAnimalsController;
using Scene::MinigameScene::RememberAnimalsView;

// Checks what the scene is built from: grids, cards, clips, pictures and sounds, and how the cards
// sit on screens of different shapes. Tests that need a running game call Open, which loads the
// scene directly at a level in a fresh app, without going through a loading screen. The data
// folder override, the scene registry, the scene loader and the root of the asset catalog are
// shared by the whole process, so SetUp and TearDown put the first three in order around each
// test, and the test that moves the root sets it back itself.
constexpr const char* kScene = "RememberAnimalsScene";

class RememberAnimalsSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saves go to the temporary folder, away from the real data folder and from other tests.
    Engine::DataFolder::SetOverride(folder.Path());
    Scene::SceneLoader::Reset();
    RegisterRememberAnimalsScene();
  }
  void TearDown() override {
    // The app goes first, while the scene registry and the data folder it was started with are
    // still in place.
    app.reset();
    Engine::SceneRegistry::Clear();
    Scene::SceneLoader::Reset();
    Engine::DataFolder::ClearOverride();
  }
  // The game opened straight away at `level`, on a fresh app of that window size.
  void Open(int width, int height, int level = 1) {
    // Assigning the new app below would destroy the old one only after the new one was built; this
    // keeps the two from existing side by side.
    app.reset();
    Engine::SceneRegistry::Clear();
    RegisterRememberAnimalsScene();
    Engine::Testing::TestApp::Options options;
    options.width = width;
    options.height = height;
    options.audio = true;
    app = std::make_unique<Engine::Testing::TestApp>(options);
    // The level is set between creating the app and loading the scene, so the game finds it when
    // it opens.
    auto model = Common::Model::ModelManager::Instance()->AppModel.GetMinigame(kScene);
    model->Level = level;
    app->LoadScene(kScene);
    // Gives the cards time to be revealed before a test measures or taps them.
    app->RunSeconds(1);
  }
  RememberAnimalsView* View() const { return app->GetRuntime().FindComponent<RememberAnimalsController>()->View(); }
  // A node's rectangle in world units (canvas units, with every scale above it): min and max.
  static std::pair<Engine::Vec2, Engine::Vec2> WorldRect(const Engine::Node* node) {
    const Engine::Rect r = node->Transform().GetRect();
    const Engine::Vec2 a = node->Transform().TransformPoint(r.Min());
    const Engine::Vec2 b = node->Transform().TransformPoint(r.Max());
    // Sorted on each axis, since a negative scale above the node would swap the corners. Two
    // corners are enough for an upright rectangle, but not for one turned by an odd angle.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  }

  // Declared before app and so destroyed after it: the folder outlives the app that writes there.
  Engine::Testing::TempFolder folder;
  std::unique_ptr<Engine::Testing::TestApp> app;
};

TEST(RememberAnimalsClipsTest, TheOperationTheOpeningCallsHasAHandler) {
  // The opening clip may call this one operation and no other; the next check makes sure that Card
  // answers to it.
  EXPECT_EQ(ClipEventNames(*Clips::CardAnimation()), std::vector<std::string>{Clips::Events::kOpenAnimationCompleted});
  EXPECT_TRUE(Card::Operations().Handles(Clips::Events::kOpenAnimationCompleted));
  // The clip for completion calls nothing, so it needs no handler.
  EXPECT_TRUE(ClipEventNames(*Clips::CompleteAnimation()).empty());
}

TEST_F(RememberAnimalsSceneTest, EveryGridHoldsAnEvenNumberOfCardsThatWaitForTheReveal) {
  Open(480, 270);
  const RememberAnimalsView* view = View();
  const int cards[] = {6, 8, 12, 18};
  for (int level = 1; level <= 4; ++level) {
    Engine::Node* grid = view->Grid(level);
    ASSERT_TRUE(grid) << level;
    // Asserted, because the expected counts are also what makes pairs possible: all four are even.
    ASSERT_EQ(grid->ChildCount(), cards[level - 1]);
    for (int i = 0; i < grid->ChildCount(); ++i) {
      Engine::Node* card = grid->Child(i);
      SCOPED_TRACE(card->Path());
      ASSERT_TRUE(card->GetComponent<Card>());
      EXPECT_TRUE(card->GetComponent<Engine::CanvasGroup>());
      // Stops the test if a child is missing, as the lines below follow both pointers.
      ASSERT_TRUE(card->Find(Clips::kBack) && card->Find(Clips::kFace));
      EXPECT_TRUE(card->Find(Clips::kBack)->GetComponent<Engine::Button>());
      EXPECT_TRUE(card->Find(Clips::kFace)->GetComponent<Engine::Button>());
      EXPECT_TRUE(card->GetComponent<Card>()->cardImage);
    }
  }
  // Half as many animals as the largest grid has cards, with pictures that differ.
  ASSERT_GE(view->items.size(), 9u);
  std::set<std::string> names;
  for (const auto& item : view->items) {
    ASSERT_TRUE(item.sprite) << item.key;
    names.insert(item.sprite->name);
  }
  // The set drops repeated names, so equal sizes mean that no two animals share a picture.
  EXPECT_EQ(names.size(), view->items.size());
}

TEST_F(RememberAnimalsSceneTest, CardsFitEveryScreenShapeAndAreLargeEnoughForSmallFingers) {
  struct Shape {
    int width, height;
  };
  // 16:9, 4:3 and a wide 13:6, so both the narrowest and the longest shape are covered.
  for (const Shape& s : {Shape{1280, 720}, Shape{1024, 768}, Shape{1560, 720}}) {
    for (int level = 1; level <= 4; ++level) {
      SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + " level " + std::to_string(level));
      Open(s.width, s.height, level);
      Engine::Node* grid = View()->Grid(level);
      ASSERT_TRUE(grid->ActiveSelf());
      const auto screen = WorldRect(View()->GetNode());
      for (int i = 0; i < grid->ChildCount(); ++i) {
        const auto [min, max] = WorldRect(grid->Child(i));
        // Measured with every scale applied, so a grid that is shrunk to fit a screen cannot hide
        // cards that became too small.
        EXPECT_GE(max.x - min.x, 120);
        EXPECT_GE(max.y - min.y, 120);
        EXPECT_GE(min.x, screen.first.x);
        EXPECT_LE(max.x, screen.second.x);
        EXPECT_GE(min.y, screen.first.y);
        // Below the corner buttons.
        EXPECT_LE(max.y, screen.second.y - 112);
      }
    }
  }
}

TEST_F(RememberAnimalsSceneTest, EveryAssetTheGameCanAskForIsPackaged) {
  const auto root = Engine::AssetCatalog::Instance().Root();
  // Without a manifest there is nothing to compare with, so the test is skipped and does not fail.
  if (!std::filesystem::exists(root / "manifest.json")) GTEST_SKIP() << "no packaged assets at " << root;
  for (const std::string& path : RememberAnimalsAssets()) {
    EXPECT_TRUE(Engine::AssetCatalog::Instance().Exists(path, Engine::AssetCatalog::AllExtensions())) << path;
  }
}

TEST_F(RememberAnimalsSceneTest, WithItsOwnPicturesSomeAnimalsAndASoundGoneARoundIsStillPlayedThrough) {
  const std::filesystem::path packaged = Engine::AssetCatalog::Instance().Root();
  if (!std::filesystem::exists(packaged / "manifest.json")) GTEST_SKIP() << "no packaged assets at " << packaged;
  // The packaged folder without the game's backgrounds and cards, four card pictures and the
  // flip-back sound.
  const std::filesystem::path shadow = folder.Path() / "assets";
  // Listed without file extensions, in the form that asset is given below.
  const std::set<std::string> gone{"Textures/objects/cat", "Textures/objects/dog", "Textures/objects/cow",
                                   "Textures/objects/pig", "Sounds/fx/card-flip-back"};
  for (const auto& entry : std::filesystem::recursive_directory_iterator(packaged)) {
    const std::filesystem::path file = std::filesystem::relative(entry.path(), packaged);
    const std::string relative = file.generic_string();
    // Textures/objects/cat.png becomes Textures/objects/cat, so a listed asset is matched whatever
    // its file type.
    const std::string asset = (file.parent_path() / file.stem()).generic_string();
    // rfind with position 0 finds the text only at the very start, which makes it a prefix test.
    // It leaves out the game's folder and also the files inside it, whose paths begin the same
    // way. The names in gone apply to files only.
    if (relative.rfind("Textures/games/rememberAnimals", 0) == 0 || (entry.is_regular_file() && gone.count(asset))) continue;
    if (entry.is_directory()) {
      std::filesystem::create_directories(shadow / relative);
    } else {
      // Links are enough here and leave the packaged files as they are.
      std::filesystem::create_symlink(entry.path(), shadow / relative);
    }
  }
  // Switched before Open, so that the game loads from the reduced folder from the start.
  Engine::AssetCatalog::Instance().SetRoot(shadow);
  Engine::LogCapture log;
  Open(480, 270, 1);
  std::vector<Card*> cards = View()->ActiveCards();
  ASSERT_EQ(cards.size(), 6u);
  // The animals without a picture are left out of the deal.
  for (Card* card : cards) EXPECT_FALSE(card->Name().empty());
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // Starting at i + 1 visits each pair once and never compares a card with itself.
    for (std::size_t j = i + 1; j < cards.size(); ++j) {
      if (cards[i]->Name() != cards[j]->Name()) continue;
      app->Tap(app->ScreenCenter(cards[i]->GetNode()));
      // Waits for the first card to finish turning before its partner is tapped.
      app->RunSeconds(0.5f);
      app->Tap(app->ScreenCenter(cards[j]->GetNode()));
      app->RunSeconds(0.5f);
    }
  }
  // The next round is stored under the game's name as a new model.
  EXPECT_TRUE(app->RunUntil([] { return Common::Model::ModelManager::Instance()->AppModel.GetMinigame(kScene)->Step == 1; }, 10));
  // Missing files must be reported, but as warnings: the round goes on without them.
  EXPECT_GT(log.Count(Engine::LogLevel::Warning), 0u);
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
  Engine::AssetCatalog::Instance().SetRoot(packaged);
}

TEST_F(RememberAnimalsSceneTest, EveryGridIsDrawnWithAFoundPairAndItsName) {
  struct Case {
    int width, height, level;
  };
  // All four levels in one window shape, then the fullest grid in the two others.
  const Case cases[] = {{1280, 720, 1}, {1280, 720, 2}, {1280, 720, 3}, {1280, 720, 4}, {1024, 768, 4}, {1560, 720, 4}};
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + "-level" + std::to_string(c.level);
    SCOPED_TRACE(name);
    Open(c.width, c.height, c.level);
    const std::vector<Card*> cards = View()->ActiveCards();
    ASSERT_GE(cards.size(), 2u);
    // Starts at the second card so as not to find cards[0] itself. The result is followed at once,
    // which relies on the deal holding every animal twice.
    Card* partner = *std::find_if(cards.begin() + 1, cards.end(), [&](Card* card) { return card->Name() == cards[0]->Name(); });
    app->Tap(app->ScreenCenter(cards[0]->GetNode()));
    app->RunSeconds(0.5f);
    app->Tap(app->ScreenCenter(partner->GetNode()));
    // Long enough for the partner to turn and be marked as found, and short enough for the title
    // to be still there in the picture.
    app->RunSeconds(1.4f);
    EXPECT_EQ(partner->CurrentState(), Card::State::Successful);
    EXPECT_FALSE(View()->title->text.empty());
    EXPECT_GT(Engine::Testing::SaveScreenshot(*app, folder.Path(), name, 97), 50u);
  }
}

}  // namespace
}  // namespace Pebblix::Minigames::RememberAnimals
