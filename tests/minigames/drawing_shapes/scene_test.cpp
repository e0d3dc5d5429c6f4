// The scene as built and the saved progress it is given: the roads, the repairs of a save that
// does not fit, the assets, the names the clips call.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "common/model/model_manager.h"
#include "common/model/save_copies.h"
#include "drawing_shapes_fixture.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/ui/image.h"
#include "minigames/base/operation_table.h"
#include "minigames/drawing_shapes/drawing_shapes_clips.h"
#include "minigames/drawing_shapes/drawing_shapes_scene.h"
#include "minigames/drawing_shapes/drawing_shapes_tables.h"
#include "minigames/drawing_shapes/jelly_bear.h"

namespace Pebblix::Minigames::DrawingShapes::Testing {
namespace {

// Each case writes a save into the model, opens the game on it and checks the road, the car's
// place, the drive-in sound and the log. The bounds are a road from 0 to 9 and a car from 0.1,
// where the drive-in ends, to 1.0, the end of the road.
TEST_F(DrawingShapesTest, SavedProgressThatDoesNotFitTheRoadsIsRepaired) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    int step;
    std::optional<std::vector<float>> values;
    int wantStep;
    float wantCar;  // where the car stands once loaded
    bool fresh;     // a new road: the car drove in
    // True where the save had to be changed. A save without progress values is a normal new road,
    // so it repairs nothing and logs no warning.
    bool warns;
  };
  // A bad road and a bad value end differently, though both leave the car at 0.1. Road 99 becomes
  // road 0 and its 0.7 is dropped, since it belonged to another road, so the car drives in. On
  // road 2 a NaN is replaced by 0.1, which counts as a car already on its way, so there is no
  // drive-in. Of several entries the first is kept: 0.4, 0.5, 0.6 gives 0.4.
  const Case cases[] = {
      {"a fitting save", 4, std::vector<float>{0.5f}, 4, 0.5f, false, false},
      {"a road past the last, its progress dropped", 99, std::vector<float>{0.7f}, 0, 0.1f, true, true},
      {"a negative road", -2, std::vector<float>{0.7f}, 0, 0.1f, true, true},
      {"not a number", 2, std::vector<float>{nan}, 2, 0.1f, false, true},
      {"infinite", 2, std::vector<float>{inf}, 2, 0.1f, false, true},
      {"negative", 2, std::vector<float>{-3}, 2, 0.1f, false, true},
      {"inside the drive-in", 2, std::vector<float>{0.05f}, 2, 0.1f, false, true},
      {"more entries than one car", 2, std::vector<float>{0.4f, 0.5f, 0.6f}, 2, 0.4f, false, true},
      {"none saved", 2, std::nullopt, 2, 0.1f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::LogCapture log;
    SetProgress(c.step, c.values);
    // Discards the sounds heard so far, so that the check below hears only this opening.
    Played();
    ASSERT_NO_FATAL_FAILURE(OpenGame());
    // Returns at once for a car that stands on its road already; a fresh one needs about a third
    // of a second to reach 0.1.
    ASSERT_TRUE(RunUntilDrivenIn());
    EXPECT_EQ(Model()->Step, c.wantStep);
    EXPECT_EQ(Layout()->Name(), "Step" + std::to_string(c.wantStep));
    EXPECT_FLOAT_EQ(TheCar()->Progress, c.wantCar);
    // The engine sound is what tells a fresh road from a value repaired to 0.1, as the car ends at
    // the same place in both.
    EXPECT_EQ(Contains(Played(), "engine-moving"), c.fresh);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning) > 0, c.warns);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    ASSERT_NO_FATAL_FAILURE(BackToMenu());
  }
  // Past the end stands at the end (in play that road would finish at once, so it is asked here).
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  // A model of its own, apart from the one the running car writes to, so nothing but the repair
  // can change it.
  Common::Model::MinigameModel past;
  past.Step = 2;
  past.ProgressValues = std::vector<float>{7};
  // The result says whether anything was changed. Here 7 is cut to 1.0, while the road, 2, is
  // valid and stays.
  EXPECT_TRUE(View()->Repair(past));
  EXPECT_EQ(*past.ProgressValues, std::vector<float>{1.0f});
}

// The progress is a string where a list belongs. Only that field is lost: road 1 is still read,
// and the car starts it from the beginning.
TEST_F(DrawingShapesTest, ASaveOfTheWrongTypeStartsTheRoadAfreshAndKeepsItsOriginal) {
  Stop();
  const std::string original =
      R"({"Minigames":{"DrawingShapesScene":{"HasProgress":true,"Step":1,"ProgressValues":"halfway"}}})";
  // The app is stopped while the file is replaced, and the temporary stream closes at the end of
  // this statement, so the whole text is on disk before the next start reads it.
  std::ofstream(folder.Path() / "state.bin") << original;
  Engine::LogCapture log;
  Start();
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  EXPECT_EQ(Model()->Step, 1);
  EXPECT_FLOAT_EQ(TheCar()->Progress, 0.1f);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "ProgressValues"));
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);

  // A value out of range is repaired in the file's model, and the file as it was is kept.
  Stop();
  const std::string outOfRange = R"({"Minigames":{"DrawingShapesScene":{"HasProgress":true,"Step":1,"ProgressValues":[-5.0]}}})";
  std::ofstream(folder.Path() / "state.bin") << outOfRange;
  Start();
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  EXPECT_FLOAT_EQ(TheCar()->Progress, 0.1f);
  auto copies = Common::Model::StampedCopies(folder.Path() / "state.bin", Common::Model::ModelManager::kOriginalTag);
  ASSERT_FALSE(copies.empty());
}

TEST_F(DrawingShapesTest, EveryRoadHasItsLayoutWithMarksInOrderOnItsRoad) {
  const auto& roads = RoadLayouts();
  ASSERT_EQ(roads.size(), 10u);
  for (std::size_t i = 0; i < roads.size(); ++i) {
    SCOPED_TRACE(roads[i].name);
    // Stops the test on an empty list, for which front() and back() below would be undefined.
    ASSERT_GE(roads[i].marks.size(), 3u);
    ASSERT_LE(roads[i].marks.size(), 6u);
    // Past where the car stops after driving in, before the end, ascending.
    EXPECT_GT(roads[i].marks.front(), 0.1f + Mark::kReachAhead);
    EXPECT_LT(roads[i].marks.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(roads[i].marks.begin(), roads[i].marks.end()));
  }
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  ASSERT_EQ(View()->StepCount(), 10);
  // Every road fits inside the narrowest screen (4:3, 1440 × 1080) clear of the corner buttons.
  for (int i = 0; i < View()->StepCount(); ++i) {
    // The flag includes inactive nodes: one layout is active at a time, and the other nine have to
    // be measured too.
    auto* curve = View()->steps->Child(i)->GetComponentInChildren<Engine::Curve>(true);
    for (int s = 0; s <= 100; ++s) {
      const Engine::Vec2 p = curve->PositionAt(s / 100.0f, Engine::CurveSpace::Local);
      // Local positions are measured from the centre, so the half screen is 720 by 540. With the
      // margins, x stays within 640 either way and y between -460 and 360; the top margin is the
      // wider one.
      EXPECT_LT(std::abs(p.x), 720 - 80) << i << " at " << s;
      EXPECT_LT(p.y, 540 - 180) << i << " at " << s;
      EXPECT_GT(p.y, -540 + 80) << i << " at " << s;
    }
  }
}

TEST_F(DrawingShapesTest, TheClipsCallOnlyOperationsTheirComponentsHave) {
  struct Case {
    const char* what;
    std::shared_ptr<Engine::AnimatorController> clip;
    std::function<bool(const std::string&)> handles;
  };
  const Case cases[] = {
      {"help", Clips::HelpAnimation(), [](const std::string& n) { return DrawingShapresController::Operations().Handles(n); }},
      {"pointer", Clips::PointerAnimation(),
       [](const std::string& n) { return n == Clips::Events::kPointerWillAppear || n == Clips::Events::kPointerDidDisappear; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto names = ClipEventNames(*c.clip);
    // Without this, a clip with no events would pass, because the loop below would check nothing.
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names) EXPECT_TRUE(c.handles(name)) << name;
  }
}

// The force has the same length, 250, however far the tap is from the centre: a tap 10 to the
// right gives -250 along x, and one 30 below gives 250 upward.
TEST_F(DrawingShapesTest, APokedBearJumpsAwayFromTheFingerEvenFromItsCentre) {
  struct Case {
    Engine::Vec2 tap;
    Engine::Vec2 force;
  };
  // A tap on the very centre has no direction: the bear goes straight up.
  const Case cases[] = {{{10, 0}, {-250, 0}}, {{0, -30}, {0, 250}}, {{0, 0}, {0, 250}}};
  for (const Case& c : cases) {
    const Engine::Vec2 f = JellyBear::AwayFrom({0, 0}, c.tap);
    EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y));
    EXPECT_NEAR(f.x, c.force.x, 1e-3f);
    EXPECT_NEAR(f.y, c.force.y, 1e-3f);
  }
}

TEST_F(DrawingShapesTest, WithoutItsBackgroundStarsAndEngineSoundsTheGameStillPlays) {
  const auto packaged = Engine::AssetCatalog::Instance().Root();
  if (!std::filesystem::exists(packaged / "manifest.json")) GTEST_SKIP() << "no packaged assets at " << packaged;
  Stop();
  const auto damaged = folder.Path() / "assets";
  // Hard links make the copy quick, and removing a file here takes away only this name for it,
  // leaving the packaged one. Files in the copy must not be written to, since both names share the
  // same contents.
  std::filesystem::copy(packaged, damaged, std::filesystem::copy_options::recursive | std::filesystem::copy_options::create_hard_links);
  const auto background = Engine::AssetCatalog::Instance().Resolve("Textures/games/drawingShapes/backgrounds/bg_1_695@3x~iphone",
                                                                   Engine::AssetCatalog::PictureExtensions());
  ASSERT_TRUE(background);
  std::filesystem::remove(damaged / std::filesystem::relative(*background, packaged));
  std::filesystem::remove_all(damaged / "Textures/games/drawingShapes/stars");
  for (const char* clip : {"Sounds/fx/engine-idle", "Sounds/fx/engine-moving"}) {
    const auto file = Engine::AssetCatalog::Instance().Resolve(clip, Engine::AudioClip::Extensions());
    ASSERT_TRUE(file) << clip;
    std::filesystem::remove(damaged / std::filesystem::relative(*file, packaged));
  }
  // The root changes while the app is stopped, so the new start loads everything from the damaged
  // copy.
  Engine::AssetCatalog::Instance().SetRoot(damaged);
  Engine::LogCapture log;
  Start();
  SetProgress(0, std::vector<float>{0.2f});
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  EXPECT_GT(log.Count(Engine::LogLevel::Warning), 0u);
  // An image without its picture is made fully transparent.
  EXPECT_EQ(View()->backgroundImage->color.a, 0);
  LeadCar(0.3f);
  EXPECT_GT(TheCar()->Progress, 0.28f);
  EXPECT_EQ(Marks()[0]->currentState, Mark::State::Full);
  // Passed stars stay hidden rather than showing as white squares.
  for (Star* star : Layout()->GetComponentsInChildren<Star>(true)) EXPECT_EQ(star->image->color.a, 0);
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
  Stop();
  // The catalogue is shared by the whole process, so later tests need the packaged root back.
  Engine::AssetCatalog::Instance().SetRoot(packaged);
}

// Covers what DrawingShapesAssets() lists, so a new asset has to be added there to be checked. A
// missing one does not end the loop, and a single run names them all.
TEST_F(DrawingShapesTest, EveryAssetTheGameCanAskForIsPackaged) {
  const auto root = Engine::AssetCatalog::Instance().Root();
  if (!std::filesystem::exists(root / "manifest.json")) GTEST_SKIP() << "no packaged assets at " << root;
  for (const std::string& path : DrawingShapesAssets()) {
    EXPECT_TRUE(Engine::AssetCatalog::Instance().Exists(path, Engine::AssetCatalog::AllExtensions())) << path;
  }
}

}  // namespace
}  // namespace Pebblix::Minigames::DrawingShapes::Testing
