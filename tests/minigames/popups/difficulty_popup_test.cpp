// The difficulty popup in a game scene, driven by real drags and taps: the stops lit for a
// level, the handle's glide, the stop picked by a drop, the ends of the bar, and confirming or
// closing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/input/event_system.h"
#include "engine/ui/image.h"
#include "engine/widgets/toggle.h"
#include "minigames/popups/difficulty_popup_content.h"
#include "tests/scene/main/shell_fixture.h"

namespace Pebblix::Testing {
namespace {

using Minigames::Popups::BaseDifficultyPopupView;

constexpr const char* kSlider = "Canvas/DifficultyPopup/Panel/Slider";

class DifficultyPopupTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The built game's scene, with the popup below its controller.
    Engine::SceneRegistry::Register({kBuiltGame,
                                     [](Engine::Scene&) {
                                       Scene::Content::MakeCamera(Engine::Color::White());
                                       Engine::Node* canvas = Scene::Content::MakeCanvas("Canvas");
                                       auto* view = canvas->AddComponent<StandInView>();
                                       canvas->AddComponent<StandInController>()->SetView(view);
                                       Minigames::Popups::MakeDifficultyPopup(canvas);
                                       Scene::Content::FinishPopupLayer(canvas);
                                     },
                                     nullptr});
    // Opens by name, so the registration above has to come first.
    Open(kBuiltGame);
  }
  BaseDifficultyPopupView* Popup() const {
    return Find("Canvas/DifficultyPopup")->GetComponent<BaseDifficultyPopupView>();
  }
  StandInController* Game() const { return app->GetRuntime().FindComponent<StandInController>(); }
  // Stops are named from 1, so level must be 1 to 4; level 7 in the first test is therefore never
  // looked up as a stop.
  Engine::Node* Stop(int level) const { return Find(std::string(kSlider) + "/Stop" + std::to_string(level)); }
  float StopX(int level) const { return Stop(level)->Transform().Position().x; }
  float HandleX() const { return Popup()->HandleTransform()->Position().x; }
  float Fill() const { return Popup()->progressImage->fillAmount; }
  // Entry i belongs to stop i + 1: with level 2 chosen the result is {true, true, false, false}.
  std::array<bool, 4> Lit() const {
    std::array<bool, 4> lit{};
    for (int i = 0; i < 4; ++i) lit[i] = Stop(i + 1)->GetComponent<Engine::Toggle>()->IsOn();
    return lit;
  }
  Engine::Vec2 ScreenOf(Engine::Node* node) const { return app->ScreenCenter(node); }
  // The 0.6 s let the glide finish. A test that wants to see the handle on its way calls Open on
  // the popup itself.
  void OpenAt(int level) {
    Popup()->Open(level);
    app->RunSeconds(0.6f);
  }
  void ExpectHandleOnStop(int level) {
    EXPECT_NEAR(HandleX(), StopX(level), 0.5f);
    // Maps levels 1 to 4 onto 0 to 1: level 2 gives 1/3, level 4 gives 1. Without the cast the
    // integer division would turn levels 2 and 3 into 0.
    float t = static_cast<float>(level - 1) / 3;
    EXPECT_NEAR(Fill(), BaseDifficultyPopupView::minFillAmount +
                            (BaseDifficultyPopupView::maxFillAmount - BaseDifficultyPopupView::minFillAmount) * t,
                0.002f);
  }
};

TEST_F(DifficultyPopupTest, OpeningAtALevelLightsTheStopsUpToItAndTheHandleGlidesThere) {
  struct Case {
    int level;
    std::array<bool, 4> lit;
    int handleStop;
  };
  // The order matters. Each row starts from the state the row before left, so the handle travels
  // both ways, and the last row expects stop 3 only because level 3 was opened just before it.
  const Case cases[] = {
      {2, {true, true, false, false}, 2},
      {4, {true, true, true, true}, 4},
      {1, {true, false, false, false}, 1},
      {3, {true, true, true, false}, 3},
      // Not a level of the slider: the choice stays and the handle sits on it.
      {7, {true, true, true, false}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    OpenAt(c.level);
    EXPECT_TRUE(Popup()->GetNode()->ActiveSelf());
    EXPECT_EQ(Lit(), c.lit);
    EXPECT_EQ(Popup()->NearestLevel(), c.handleStop);
    ExpectHandleOnStop(c.handleStop);
  }
}

TEST_F(DifficultyPopupTest, TheHandleGlidesRatherThanJumps) {
  OpenAt(1);
  Popup()->Open(4);
  // A single frame leaves the glide unfinished: the handle has to be clear of stop 1 and still
  // short of stop 4.
  app->RunFrame();
  EXPECT_GT(HandleX(), StopX(1) + 1);
  EXPECT_LT(HandleX(), StopX(4) - 1);
}

TEST_F(DifficultyPopupTest, ADropNearerStopFourPicksItAndConfirmingReloadsTheGameAtLevelFour) {
  OpenAt(1);
  Engine::Vec2 from = ScreenOf(Stop(1));
  Engine::Vec2 three = ScreenOf(Stop(3));
  Engine::Vec2 four = ScreenOf(Stop(4));
  // The drop lies 70% of the way from stop 3 to stop 4, so stop 4 is nearer (0.3 of a gap against
  // 0.7).
  app->Drag(from, three + (four - three) * 0.7f, 0.3f);
  EXPECT_EQ(Popup()->NearestLevel(), 4);
  EXPECT_EQ(Lit(), (std::array<bool, 4>{true, true, true, true}));
  // The choice is made at the drop, but the handle still needs time to reach its stop.
  app->RunSeconds(0.5f);
  ExpectHandleOnStop(4);

  // Kept to recognise the reload: once it is done, this pointer is only compared, no longer
  // followed.
  StandInController* before = Game();
  Tap("Canvas/DifficultyPopup/Panel/PlayButton");
  EXPECT_TRUE(ClickPlayed());
  EXPECT_TRUE(Model(kBuiltGame)->HasProgress);
  EXPECT_EQ(Model(kBuiltGame)->Level, 4);
  // The game reloads only once the popup has closed.
  EXPECT_FALSE(before->fadingOut);
  ASSERT_TRUE(app->RunUntil([&] { return !Popup()->GetNode()->ActiveSelf(); }, 2));
  EXPECT_TRUE(before->fadingOut);
  EXPECT_FALSE(before->loadNextWithLoader);
  // Game() may be null while the scenes change over, hence the first half of the condition.
  ASSERT_TRUE(app->RunUntil([&] { return Game() && Game() != before; }, 3));
  EXPECT_EQ(app->ActiveSceneName(), kBuiltGame);
  EXPECT_EQ(Model(kBuiltGame)->Level, 4);
}

TEST_F(DifficultyPopupTest, DraggingPastEitherEndKeepsTheHandleOnTheEndStop) {
  struct Case {
    const char* name;
    int start;
    float pixels;  // how far past the end stop the pointer goes
    int end;
    float fill;
  };
  const Case cases[] = {
      {"left", 2, -300, 1, BaseDifficultyPopupView::minFillAmount},
      {"right", 3, 300, 4, BaseDifficultyPopupView::maxFillAmount},
  };
  Engine::EventSystem* events = app->Events();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAt(c.start);
    Engine::Vec2 from = ScreenOf(Stop(c.start));
    Engine::Vec2 to = ScreenOf(Stop(c.end)) + Engine::Vec2{c.pixels, 0};
    // The pointer is driven by hand because the checks below need it still held down.
    events->InjectPointerDown(0, from);
    app->RunFrame();
    for (int i = 1; i <= 10; ++i) {
      // One move a frame: i = 5 is halfway, i = 10 is the full distance past the end stop.
      events->InjectPointerMove(0, from + (to - from) * (i / 10.0f));
      app->RunFrame();
    }
    // Still held: the handle rests on the end stop and the bar at its end.
    EXPECT_TRUE(Popup()->dragging);
    // No time is given for a glide here, so the held handle must already be at the end stop.
    EXPECT_NEAR(HandleX(), StopX(c.end), 0.01f);
    EXPECT_FLOAT_EQ(Fill(), c.fill);
    events->InjectPointerUp(0, to);
    app->RunFrame();
    EXPECT_FALSE(Popup()->dragging);
    EXPECT_EQ(Popup()->NearestLevel(), c.end);
  }
}

TEST_F(DifficultyPopupTest, TappingAStopChoosesIt) {
  OpenAt(1);
  Tap(std::string(kSlider) + "/Stop3");
  EXPECT_EQ(Popup()->NearestLevel(), 3);
  EXPECT_EQ(Lit(), (std::array<bool, 4>{true, true, true, false}));
  app->RunSeconds(0.5f);
  ExpectHandleOnStop(3);
}

TEST_F(DifficultyPopupTest, ClosingWithoutConfirmingChangesNothing) {
  auto saved = Model(kBuiltGame);
  saved->HasProgress = true;
  saved->Level = 2;
  OpenAt(2);
  // Changes the choice on the slider only; the saved level must stay 2.
  Tap(std::string(kSlider) + "/Stop4");
  StandInController* before = Game();
  Tap("Canvas/DifficultyPopup/Panel/CloseButton");
  ASSERT_TRUE(app->RunUntil([&] { return !Popup()->GetNode()->ActiveSelf(); }, 2));
  // A confirmed level reloads the game after the popup has closed, so a mistaken reload would only
  // show up in this extra second.
  app->RunSeconds(1);
  EXPECT_EQ(Game(), before);
  EXPECT_FALSE(before->fadingOut);
  EXPECT_EQ(Model(kBuiltGame), saved);
  EXPECT_EQ(saved->Level, 2);
}

TEST_F(DifficultyPopupTest, EveryTappableThingIsBigEnoughForSmallFingers) {
  OpenAt(2);
  for (Engine::Selectable* target : app->GetRuntime().FindComponents<Engine::Selectable>(true)) {
    // The shorter side counts, so a wide but low target fails.
    Engine::Vec2 size = target->Transform().Size();
    EXPECT_GE(std::min(size.x, size.y), Scene::Content::kMinTarget) << target->GetNode()->Path();
  }
}

}  // namespace
}  // namespace Pebblix::Testing
