// Saved progress that does not fit the game is repaired and the level can still be finished;
// the placed toys come back at the slots of any screen shape, one after another.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "common/model/model_manager.h"
#include "common/model/save_copies.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "toys_sorting_fixture.h"

namespace Pebblix::Minigames::ToysSorting::Testing {
namespace {

using Saved = Common::Model::MinigameModel;

// Level 3 with the colours 0, 2, 3: the order's toys 0–10 are blue, 11–21 yellow, 22–32 red.
constexpr int kKeys = 11;
// Builds a save that fits the game, with the first `placed` toys of the order in their slots.
// Tests use it as it is or damage one part. `placed` must stay below 30, the length of the order,
// for the current toy to exist.
Saved LevelThree(int placed) {
  Saved m;
  m.HasProgress = true;
  m.Level = 3;
  m.Colors = std::vector<int>{2, 0, 3};
  std::vector<int> order;
  for (int c = 0; c < 3; ++c) {
    for (int i = 0; i < 10; ++i) order.push_back(c * kKeys + i);
  }
  // Interleaved: blue, yellow, red, blue, …
  std::vector<int> mixed;
  // Keys step by 11 per colour but the list holds ten of each, hence c * 10 here. The result runs
  // 0, 11, 22, 1, 12, 23 and so on; for i = 1 and c = 2, entry 21 holds key 23.
  for (int i = 0; i < 10; ++i) {
    for (int c = 0; c < 3; ++c) mixed.push_back(order[c * 10 + i]);
  }
  m.Variations = mixed;
  m.VariationIndex = placed;
  m.Dictionary.emplace();
  // Box k takes colour Colors[k]: blue is Box2, yellow Box1, red Box3.
  const char* boxOf[] = {"Box2", "Box1", "Box3"};
  // Colours alternate, so i % 3 picks the box and i / 3 the next slot in it: toy 5 goes to
  // "Box3__1".
  for (int i = 0; i < placed; ++i) (*m.Dictionary)[i] = std::string(boxOf[i % 3]) + "__" + std::to_string(i / 3);
  return m;
}

class ToysSortingProgressTest : public ToysSortingTest {
 protected:
  void SetSaved(const Saved& saved) {
    // The model gets its own copy, so repairs made by the game do not change the test's struct.
    Common::Model::ModelManager::Instance()->AppModel.SetMinigame(kScene, std::make_shared<Saved>(saved));
  }
  void OpenWith(const Saved& saved) {
    SetSaved(saved);
    ASSERT_NO_FATAL_FAILURE(OpenGame());
  }
  // What makes a level winnable: every colour has as many empty slots as toys still to come.
  void ExpectWinnable() {
    // The restored level is ready once a toy is out; counting earlier could see a half-built
    // scene.
    ASSERT_TRUE(WaitForToy());
    const auto& order = *ToysSortingTest::Model()->Variations;
    const int current = ToysSortingTest::Model()->VariationIndex;
    for (int color : *ToysSortingTest::Model()->Colors) {
      int toCome = 0;
      // Counting starts at the current toy, which is out but not yet in a slot. With 6 of 30 toys
      // placed, each of the three colours has 8 to come and needs 8 empty slots.
      for (int i = current; i < static_cast<int>(order.size()); ++i) toCome += ColorAt(i) == color ? 1 : 0;
      EXPECT_EQ(EmptySlots(color), toCome) << "colour " << color;
    }
  }
};

// Each case damages one thing in a fitting save with six placed toys. An unusable level, colour
// list or order costs the placed toys and gives a new draw. A wrong position or slot entry keeps
// the order and all six toys, which get valid slots again.
TEST_F(ToysSortingProgressTest, SavedProgressThatDoesNotFitIsRepairedAndTheLevelStaysWinnable) {
  struct Case {
    const char* what;
    std::function<void(Saved&)> damage;
    // The level expected after opening, not the saved one: 0 becomes 1 and 99 becomes 5.
    int level;
    int placed;  // toys restored
    // When false the order is not compared, since a new draw is random.
    bool sameOrder;
  };
  const Case cases[] = {
      {"fits", [](Saved&) {}, 3, 6, true},
      {"level 0", [](Saved& m) { m.Level = 0; }, 1, 0, false},
      {"level 99", [](Saved& m) { m.Level = 99; }, 5, 0, false},
      {"colours of another level", [](Saved& m) { m.Colors = std::vector<int>{1, 2}; }, 3, 0, false},
      {"a colour twice", [](Saved& m) { m.Colors = std::vector<int>{2, 2, 3}; }, 3, 0, false},
      {"a colour out of range", [](Saved& m) { m.Colors = std::vector<int>{2, 0, 7}; }, 3, 0, false},
      {"an order of another level", [](Saved& m) { m.Variations->resize(16); }, 3, 0, false},
      {"a toy twice in the order", [](Saved& m) { (*m.Variations)[1] = (*m.Variations)[0]; }, 3, 0, false},
      {"placed toys without an order", [](Saved& m) { m.Variations.reset(); }, 3, 0, false},
      {"current toy past the end", [](Saved& m) { m.VariationIndex = 99; }, 3, 6, true},
      {"negative current toy", [](Saved& m) { m.VariationIndex = -4; }, 3, 6, true},
      {"a box that does not exist", [](Saved& m) { (*m.Dictionary)[2] = "Shelf9__0"; }, 3, 6, true},
      {"a slot beyond the box", [](Saved& m) { (*m.Dictionary)[2] = "Box3__42"; }, 3, 6, true},
      {"a slot that is no number", [](Saved& m) { (*m.Dictionary)[2] = "Box3__x"; }, 3, 6, true},
      {"no slot at all", [](Saved& m) { (*m.Dictionary)[2] = "garbage"; }, 3, 6, true},
      {"two toys in one slot", [](Saved& m) { (*m.Dictionary)[5] = (*m.Dictionary)[2]; }, 3, 6, true},
      {"the box of another colour", [](Saved& m) { (*m.Dictionary)[0] = "Box1__9"; }, 3, 6, true},
      {"a placed toy without its slot", [](Saved& m) { m.Dictionary->erase(4); }, 3, 6, true},
      {"the current toy placed just before leaving", [](Saved& m) { (*m.Dictionary)[6] = "Box2__2"; }, 3, 7, true},
      {"the current toy placed in a taken slot", [](Saved& m) { (*m.Dictionary)[6] = "Box2__0"; }, 3, 6, true},
      {"a toy placed ahead of the box", [](Saved& m) { (*m.Dictionary)[20] = "Box1__9"; }, 3, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, so that damages do not add up.
    Saved saved = LevelThree(6);
    c.damage(saved);
    Engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(OpenWith(saved));
    auto model = ToysSortingTest::Model();
    EXPECT_EQ(model->Level, c.level);
    EXPECT_EQ(static_cast<int>(model->Colors->size()), ToysSortingView::ColorsAt(c.level));
    ASSERT_NO_FATAL_FAILURE(ExpectWinnable());
    EXPECT_EQ(static_cast<int>(Placed().size()), c.placed);
    // Toys are placed in order, so the number placed is also the position of the next one. Seven
    // restored toys mean that position 7 comes out.
    EXPECT_EQ(model->VariationIndex, c.placed);
    if (c.sameOrder) {
      EXPECT_EQ(*model->Variations, *LevelThree(6).Variations);
    }
    const std::string what = c.what;
    // Toy 6 is blue and "Box2__2" is a free blue slot, so that entry is valid even though the
    // index has not moved on yet. These two cases must load without a warning; every other one
    // must log at least one.
    const bool fits = what == "fits" || what == "the current toy placed just before leaving";
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning) > 0, !fits);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    Controller()->OnBackToMainMenuButtonClick();
    ASSERT_TRUE(RunUntilScene("MainScene", 10));
  }
}

TEST_F(ToysSortingProgressTest, ARepairedSaveKeepsItsOriginalBesideIt) {
  Saved saved = LevelThree(3);
  (*saved.Dictionary)[1] = "Shelf9__0";
  SetSaved(saved);
  // The restart takes the damaged progress through the save file, which is what the copy is made
  // from. Without it the damage would exist only in memory.
  ASSERT_NO_FATAL_FAILURE(Restart());
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  const auto copies = Common::Model::StampedCopies(folder.Path() / "state.bin", Common::Model::ModelManager::kOriginalTag);
  EXPECT_EQ(copies.size(), 1u);
}

TEST_F(ToysSortingProgressTest, ASaveFileWithFieldsOfTheWrongTypeStillGivesAWinnableLevel) {
  const char* files[] = {
      R"({"Minigames":{"ToysSortingScene":{"HasProgress":true,"Level":"3","Colors":"red","VariationIndex":[2]}}})",
      R"({"Minigames":{"ToysSortingScene":{"HasProgress":true,"Level":2,"Colors":[0,1],"Variations":[1,"a",null],"Dictionary":{"0":5,"x":"Box1__0"}}}})",
      R"({"Minigames":{"ToysSortingScene":{"HasProgress":true,"Level":4,"Colors":[0,1,2],"Dictionary":[["Box1__0"]],"VariationIndex":1e9}}})",
  };
  for (const char* file : files) {
    SCOPED_TRACE(file);
    // The app is stopped before the file is written, so it cannot save over it, and the next start
    // reads the new content. The temporary stream closes at the end of its statement, before Start
    // runs.
    Stop();
    std::ofstream(folder.Path() / "state.bin") << file;
    Engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenGame());
    ASSERT_NO_FATAL_FAILURE(ExpectWinnable());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    // Placing one more toy shows that the repaired level can be played, not just opened.
    ASSERT_NO_FATAL_FAILURE(PlaceToy());
    EXPECT_FALSE(Placed().empty());
  }
}

TEST_F(ToysSortingProgressTest, RestoredToysAppearOneAfterAnotherFromASecondOn) {
  // Level 5 with 31 of its 32 toys placed.
  Saved saved;
  saved.HasProgress = true;
  saved.Level = 5;
  saved.Colors = std::vector<int>{0, 1, 2, 3};
  saved.Variations.emplace();
  saved.Dictionary.emplace();
  const char* boxOf[] = {"Box1", "Box2", "Box3", "Box4"};
  for (int i = 0; i < 32; ++i) {
    // Toy 13 has colour 1 and picture 3, which gives key 14 and slot "Box2__3". Toy 31, key 40, is
    // in the order but gets no slot, so it is the one left to place.
    saved.Variations->push_back((i % 4) * kKeys + i / 4);
    if (i < 31) (*saved.Dictionary)[i] = std::string(boxOf[i % 4]) + "__" + std::to_string(i / 4);
  }
  saved.VariationIndex = 31;
  SetSaved(saved);
  // The scene is loaded directly, because the time spent in the loading scene would use up part of
  // the wait measured here.
  app->LoadScene(kScene);
  app->RunFrames(2);
  auto enabled = [&] {
    int n = 0;
    for (Background* area : Areas()) {
      for (Place* slot : SlotsOf(area)) {
        // A slot's first child is its sparkles, so only slots with a second child hold a toy.
        if (slot->GetNode()->ChildCount() > 1) n += slot->GetNode()->Child(1)->GetComponent<Engine::Animator>()->Enabled() ? 1 : 0;
      }
    }
    return n;
  };
  app->RunSeconds(0.9f);
  EXPECT_EQ(enabled(), 0);
  // The last of 31 is due 1 + 30 × 0.02 = 1.6 s after the load.
  app->RunSeconds(0.25f);
  // About 1.15 s have passed and toys start every 0.02 s from 1 s on, so roughly eight are
  // running. The exact number depends on the frames, hence the loose bounds.
  const int early = enabled();
  EXPECT_GT(early, 0);
  EXPECT_LT(early, 31);
  app->RunSeconds(0.5f);
  EXPECT_EQ(enabled(), 31);
  // The last toy finishes the level.
  ASSERT_NO_FATAL_FAILURE(PlaceToy());
  EXPECT_TRUE(Controller()->LevelCompleting());
}

// Lets a test choose the screen width. AppOptions reads the member when an app is started, so a
// new width takes effect only after a restart.
class ToysSortingWideScreenTest : public ToysSortingProgressTest {
 protected:
  Engine::Testing::TestApp::Options AppOptions() const override {
    Engine::Testing::TestApp::Options options = ToysSortingProgressTest::AppOptions();
    options.width = width;
    options.height = 1080;
    return options;
  }
  int width = 1440;
};

TEST_F(ToysSortingWideScreenTest, SlotsSpreadWithTheScreenAndRestoredToysSitInThem) {
  struct Shape {
    int width;
    // How far apart the slots are expected to be compared with the first shape. The second screen
    // is about 1.62 times as wide, but its slots spread only 1.3 times.
    float spread;
  };
  std::vector<float> narrow;
  for (const Shape& s : {Shape{1440, 1.0f}, Shape{2333, 1.3f}}) {
    SCOPED_TRACE(s.width);
    width = s.width;
    ASSERT_NO_FATAL_FAILURE(Restart());
    SetSaved(LevelThree(9));
    app->LoadScene(kScene);
    app->RunFrames(2);
    // Filled box by box and slot by slot, so the same index means the same slot on both screens.
    std::vector<float> xs;
    for (Background* area : Areas()) {
      for (Place* slot : SlotsOf(area)) {
        xs.push_back(slot->Transform().AnchoredPosition().x);
        if (slot->Empty()) continue;
        Engine::Node* toy = slot->GetNode()->Child(1);
        EXPECT_LT(Engine::Vec2::Distance(toy->Transform().Position(), slot->Transform().Position()), 0.5f);
        // The position the toy remembers must match its slot too, not only the place where it is
        // drawn.
        EXPECT_LT(Engine::Vec2::Distance(toy->GetComponent<Item>()->Position, slot->Transform().Position()), 0.5f);
      }
    }
    // The first shape becomes the measure and is compared with itself; the second does the real
    // check. A slot at x = 100 on the first screen is expected at 130 on the second.
    if (narrow.empty()) narrow = xs;
    ASSERT_EQ(xs.size(), narrow.size());
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], narrow[i] * s.spread, 0.5f);
    EXPECT_EQ(static_cast<int>(Placed().size()), 9);
  }
}

}  // namespace
}  // namespace Pebblix::Minigames::ToysSorting::Testing
