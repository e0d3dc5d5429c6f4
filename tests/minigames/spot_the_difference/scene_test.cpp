// The scene content (levels, spreads, spots, clips), the book's scale, damaged saved progress and
// the pictures on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "common/model/model_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/platform/core/data_folder.h"
#include "engine/render/render_device.h"
#include "engine/testing/test_app.h"
#include "minigames/spot_the_difference/difference.h"
#include "minigames/spot_the_difference/page.h"
#include "minigames/spot_the_difference/spot_the_difference_controller.h"
#include "minigames/spot_the_difference/spot_the_difference_scene.h"
#include "minigames/spot_the_difference/spread_plan.h"
#include "scene/navigation/scene_loader.h"
#include "common/model/save_copies.h"
#include "engine/testing/temp_folder.h"

namespace Pebblix::Minigames::SpotTheDifference {
namespace {

using Scene::MinigameScene::SpotTheDifferenceController;
using Scene::MinigameScene::SpotTheDifferenceView;

// The tests check the book at three levels: the spread plans as plain data, the nodes built in a
// running scene, and the saved model after the controller has loaded it. Open creates the app,
// lets the test edit the saved model, and only then loads the scene, so the controller meets the
// prepared progress. Tests that open the scene several times must drop the app, clear the scene
// registry and register the scene again between rounds. The two packaging tests read the asset
// folder and skip themselves when it has no manifest.
constexpr const char* kScene = "SpotTheDifferenceScene";

class SceneTest : public ::testing::Test {
 protected:
  // The data folder is redirected before any app exists, so saves are read from and written to the
  // temporary folder.
  void SetUp() override {
    Engine::DataFolder::SetOverride(folder.Path());
    Scene::SceneLoader::Reset();
    RegisterSpotTheDifferenceScene();
  }
  // The app goes first, while the scene registry and the redirected folder are still in place, so
  // whatever it writes while closing stays in the temporary folder.
  void TearDown() override {
    app.reset();
    Engine::SceneRegistry::Clear();
    Scene::SceneLoader::Reset();
    Engine::DataFolder::ClearOverride();
  }
  // The game opened straight away, with `setup` run on its saved model first.
  template <class F>
  void Open(int width, int height, F&& setup) {
    Engine::Testing::TestApp::Options options;
    options.width = width;
    options.height = height;
    options.audio = true;
    app = std::make_unique<Engine::Testing::TestApp>(options);
    // Runs after the app has been created and before the scene is loaded; a change made later
    // would miss the controller's check of the saved progress.
    setup(*Common::Model::ModelManager::Instance()->AppModel.GetMinigame(kScene));
    app->LoadScene(kScene);
    app->RunFrames(2);
  }
  void Open(int width = 480, int height = 270) {
    Open(width, height, [](Common::Model::MinigameModel&) {});
  }
  SpotTheDifferenceController* Controller() const { return app->GetRuntime().FindComponent<SpotTheDifferenceController>(); }
  SpotTheDifferenceView* View() const { return Controller()->View(); }

  Engine::Testing::TempFolder folder;
  // Declared after the folder and therefore destroyed before it, so the app never outlives the
  // directory it saves to.
  std::unique_ptr<Engine::Testing::TestApp> app;
};

TEST_F(SceneTest, EveryLevelHoldsItsSpreadsWithAsManyPairsAsItsNumber) {
  Open();
  // Indexed by level - 1: levels 1 to 4 have five spreads each, levels 5 to 8 have ten.
  const int spreads[] = {5, 5, 5, 5, 10, 10, 10, 10};
  for (int level = 1; level <= 8; ++level) {
    Engine::Node* levelNode = View()->LevelNode(level);
    ASSERT_TRUE(levelNode) << level;
    ASSERT_EQ(levelNode->ChildCount(), spreads[level - 1]);
    for (int step = 0; step < levelNode->ChildCount(); ++step) {
      SCOPED_TRACE(levelNode->Child(step)->Path());
      Engine::Node* a = levelNode->Child(step)->Find(Page::kPageA);
      Engine::Node* b = levelNode->Child(step)->Find(Page::kPageB);
      ASSERT_TRUE(a && b);
      // The picture first, then one spot per pair, in the same order on both pages.
      ASSERT_EQ(a->ChildCount(), level + 1);
      ASSERT_EQ(b->ChildCount(), level + 1);
      // Child 0 is the picture, so spots start at 1: a page of level 3 has four children, with
      // spots at 1, 2 and 3. Saved progress uses these same indices.
      for (int i = 1; i <= level; ++i) {
        EXPECT_EQ(a->Child(i)->Name(), b->Child(i)->Name());
        for (Engine::Node* spot : {a->Child(i), b->Child(i)}) {
          EXPECT_TRUE(spot->GetComponent<Difference>());
          EXPECT_TRUE(spot->GetComponent<Engine::CircleCollider2D>());
          ASSERT_TRUE(spot->GetComponent<Engine::Animator>());
          // A spot's animator starts switched off.
          EXPECT_FALSE(spot->GetComponent<Engine::Animator>()->Enabled());
        }
        // Equal places on both pages are what make two spots partners, besides their shared index
        // and name.
        EXPECT_EQ(a->Child(i)->Transform().AnchoredPosition(), b->Child(i)->Transform().AnchoredPosition());
      }
    }
  }
}

TEST_F(SceneTest, EachPairMarksTheOnlyPlaceWhereThePicturesDiffer) {
  const auto& names = SpotTheDifferenceView::SpriteNames();
  for (int level = 1; level <= static_cast<int>(names.size()); ++level) {
    for (int step = 0; step < static_cast<int>(names[level - 1].size()); ++step) {
      // The plan is plain data, so this test needs no open scene.
      const SpreadPlan plan = PlanSpread(names[level - 1][step], level, step);
      SCOPED_TRACE(plan.name + " " + std::to_string(level));
      ASSERT_EQ(plan.pageA.spots.size(), static_cast<std::size_t>(level));
      // Every art item of either page that has no equal on the other page lies under a spot.
      auto differs = [](const ArtItem& x, const std::vector<ArtItem>& others) {
        for (const ArtItem& y : others) {
          // All four properties have to match, so a thing that was only resized or mirrored counts
          // as a difference too.
          if (x.sprite == y.sprite && x.position == y.position && x.size == y.size && x.mirrored == y.mirrored) return false;
        }
        return true;
      };
      // Keyed by place, so a thing swapped for another at (10, 20) is met in both loops but gives
      // one entry. Both loops are needed because a thing present on one page only is seen from
      // that side alone.
      std::set<std::pair<float, float>> changed;
      for (const ArtItem& x : plan.pageA.art) {
        if (differs(x, plan.pageB.art)) changed.insert({x.position.x, x.position.y});
      }
      for (const ArtItem& x : plan.pageB.art) {
        if (differs(x, plan.pageA.art)) changed.insert({x.position.x, x.position.y});
      }
      std::set<std::pair<float, float>> spots;
      for (const SpotPlace& s : plan.pageA.spots) spots.insert({s.position.x, s.position.y});
      // Equality works in both directions: no difference without a spot, and no spot without a
      // difference.
      EXPECT_EQ(changed, spots);
      std::set<std::string> spotNames;
      for (const SpotPlace& s : plan.pageA.spots) spotNames.insert(s.name);
      // A repeated name would make the set smaller than the list.
      EXPECT_EQ(spotNames.size(), plan.pageA.spots.size());
      // A picture a child can look at: a handful of things more than there are differences.
      EXPECT_GE(plan.pageA.art.size(), level + 2u);
      EXPECT_GE(plan.pageB.art.size(), level + 2u);
    }
  }
}

TEST_F(SceneTest, TheBookFitsTheShapeOfTheScreen) {
  struct Case {
    int width, height;
    float scale;
  };
  // The scale follows width / height and is held at both ends: 1440 / 1080 = 1.33 and the narrower
  // 1.11 both give 0.9, 1.745 gives 0.95, and 2.16 and 2.4 both give 1.0.
  const Case cases[] = {{1440, 1080, 0.9f}, {1200, 1080, 0.9f}, {1745, 1000, 0.95f}, {2160, 1000, 1.0f}, {2400, 1000, 1.0f}};
  for (const Case& c : cases) {
    Open(c.width, c.height);
    Engine::Node* book = Controller()->GetNode()->Find("Book");
    ASSERT_TRUE(book);
    EXPECT_NEAR(book->Transform().LocalScale().x, c.scale, 1e-3f) << c.width << "x" << c.height;
    EXPECT_NEAR(book->Transform().LocalScale().y, c.scale, 1e-3f);
    // Same order as in TearDown, followed by a new registration, since the next Open needs the
    // scene in the registry.
    app.reset();
    Engine::SceneRegistry::Clear();
    RegisterSpotTheDifferenceScene();
  }
}

TEST_F(SceneTest, SavedProgressThatDoesNotFitTheBookIsRepaired) {
  struct Case {
    const char* what;
    int level, step;
    // nullopt stands for a save without any numbers; after the repair the set must exist, even if
    // empty.
    std::optional<std::set<int>> numbers;
    int repairedLevel, repairedStep;
    std::set<int> repairedNumbers;
  };
  // The level is clamped to 1..8 and the step kept if it exists there: level 99 with step 3
  // becomes 8 and 3. Level 2 has five spreads, so step 42 falls back to 0 and the numbers are
  // emptied, as they do not belong to the first spread. On level 3 the spots are 1 to 3, so of -5,
  // 0, 2, 4 and 77 only 2 stays. Step 9 is the last of level 5 and is kept.
  const Case cases[] = {
      {"level below", 0, 2, std::set<int>{1}, 1, 2, {1}},
      {"level above", 99, 3, std::set<int>{}, 8, 3, {}},
      {"spread beyond the level", 2, 42, std::set<int>{1, 2}, 2, 0, {}},
      {"negative spread", 4, -1, std::nullopt, 4, 0, {}},
      {"indices that are no spots", 3, 1, std::set<int>{-5, 0, 2, 4, 77}, 3, 1, {2}},
      {"no numbers", 5, 9, std::nullopt, 5, 9, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::LogCapture log;
    Open(480, 270, [&](Common::Model::MinigameModel& model) {
      model.Level = c.level;
      model.Step = c.step;
      model.Numbers = c.numbers;
    });
    auto model = Controller()->GameModel();
    EXPECT_EQ(model->Level, c.repairedLevel);
    EXPECT_EQ(model->Step, c.repairedStep);
    ASSERT_TRUE(model->Numbers);
    EXPECT_EQ(*model->Numbers, c.repairedNumbers);
    ASSERT_TRUE(View()->CurrentSpread());
    EXPECT_TRUE(View()->CurrentSpread()->ActiveSelf());
    // Damaged progress is an expected case, so repairing it must not be reported as an error.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    app.reset();
    Engine::SceneRegistry::Clear();
    RegisterSpotTheDifferenceScene();
  }
}

TEST_F(SceneTest, ARepairedSaveFileKeepsItsOriginalBesideIt) {
  // The fitting save has to come first: both rounds share one folder, and a copy left by the other
  // round would be counted here.
  for (bool fits : {true, false}) {
    SCOPED_TRACE(fits ? "fits the book" : "does not fit");
    const std::string original = std::string(R"({"Minigames":{"SpotTheDifferenceScene":{"HasProgress":true,"Level":)") +
                                 (fits ? "2" : "99") + R"(,"Numbers":[],"Step":0}}})";
    // The unnamed stream is destroyed at the end of this statement, so the file is written and
    // closed before the app reads it.
    std::ofstream(folder.Path() / "state.bin") << original;
    Open(480, 270, [](Common::Model::MinigameModel&) {});
    auto copies = Common::Model::StampedCopies(folder.Path() / "state.bin", Common::Model::ModelManager::kOriginalTag);
    ASSERT_EQ(copies.size(), fits ? 0u : 1u);
    if (!fits) {
      std::ifstream in(copies[0]);
      // The copy must equal the old text character for character, which a save written again from
      // the repaired model would not.
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), original);
    }
    app.reset();
    Engine::SceneRegistry::Clear();
    RegisterSpotTheDifferenceScene();
  }
}

TEST_F(SceneTest, EveryAssetTheGameCanAskForIsPackaged) {
  const auto root = Engine::AssetCatalog::Instance().Root();
  if (!std::filesystem::exists(root / "manifest.json")) GTEST_SKIP() << "no packaged assets at " << root;
  for (const std::string& path : SpotTheDifferenceAssets()) {
    EXPECT_TRUE(Engine::AssetCatalog::Instance().Exists(path, Engine::AssetCatalog::AllExtensions())) << path;
  }
}

// The things are packaged at the largest size a page draws them at (a companion grown 1.4x), so
// a hero, drawn larger, would turn blurry if it came with a companion's size.
TEST_F(SceneTest, EveryThingIsPackagedAsLargeAsAPageDrawsIt) {
  const auto root = Engine::AssetCatalog::Instance().Root();
  std::ifstream in(root / "manifest.json");
  if (!in) GTEST_SKIP() << "no packaged assets at " << root;
  // With exceptions turned off, broken JSON yields a discarded value, which is no object and fails
  // the next check instead of throwing.
  const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(manifest.is_object() && manifest["assets"].is_array());
  std::map<std::string, int> packaged;
  // An entry without a width is stored as 0 and so fails the size check below if a page uses it.
  for (const nlohmann::json& entry : manifest["assets"]) packaged[entry.value("path", "")] = entry.value("width", 0);
  // The emoji set is drawn at 256 at most: a hero (up to 300 on its page) is drawn from that.
  constexpr float kLargestDrawn = 256;

  std::map<std::string, float> shown;
  const auto& names = SpotTheDifferenceView::SpriteNames();
  for (int level = 1; level <= static_cast<int>(names.size()); ++level) {
    for (int step = 0; step < static_cast<int>(names[level - 1].size()); ++step) {
      const SpreadPlan plan = PlanSpread(names[level - 1][step], level, step);
      for (const PagePlan* page : {&plan.pageA, &plan.pageB}) {
        // A sprite met for the first time starts at 0, so the map ends with its largest size on
        // any page: 120 and then 168 leaves 168.
        for (const ArtItem& item : page->art) shown[item.sprite] = std::max(shown[item.sprite], item.size);
      }
    }
  }
  // With nothing collected, the loop below would pass without having checked anything.
  ASSERT_FALSE(shown.empty());
  for (const auto& [sprite, size] : shown) {
    auto it = packaged.find(sprite);
    ASSERT_NE(it, packaged.end()) << sprite;
    // The demand stops at the cap: a thing shown at 300 needs a width of 256, one shown at 180
    // needs 180.
    EXPECT_GE(static_cast<float>(it->second), std::min(size, kLargestDrawn)) << sprite << " is shown at " << size;
  }
}

}  // namespace
}  // namespace Pebblix::Minigames::SpotTheDifference
