/*
 * Plays the dot-joining game in a running app through simulated taps, then checks the model, the
 * dots, the curves and the sounds after measured stretches of time. Each test that plays starts
 * from OpenGame, which may take a callback that sets level, drawing and step. Dots count from 1
 * and curves from 0, so a tap on dot n draws curve n - 1 and raises the model's Step. Played()
 * hands over the sounds heard since it was last called, so tests call it once and drop the result
 * before the action they want to listen to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/curves/curve.h"
#include "engine/curves/curve_mover.h"
#include "engine/fx/particle_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/draw_pass.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/testing/test_app.h"
#include "minigames/base/operation_table.h"
#include "minigames/join_the_dots/join_the_dots_clips.h"
#include "tests/minigames/join_the_dots/join_the_dots_fixture.h"

namespace Pebblix::Minigames::JoinTheDots::Testing {
namespace {

// Sound names as they turn up in the list from Played(). The constant tells the event and the
// string the sound, so a joined dot is heard as "pop".
constexpr const char* kWrong = "wrong";
constexpr const char* kMove = "pop";
constexpr const char* kSuccess = "success";
constexpr const char* kComplete = "level-up";

TEST_F(JoinTheDotsTest, ANewGameShowsTheBibsDotsWithTheFirstActiveAndNoCurve) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  EXPECT_EQ(View()->ItemName(), "bib");
  EXPECT_TRUE(Model()->HasProgress);
  EXPECT_EQ(Model()->Step, 0);
  // Asserted rather than expected, because the lines below reach for dots 1 to 3.
  ASSERT_EQ(DotCount(), 3) << "level 1: three curves, three dots";
  EXPECT_EQ(Dot(1)->CurrentState(), Point::State::Active);
  EXPECT_EQ(Dot(2)->CurrentState(), Point::State::NotVisited);
  EXPECT_EQ(Dot(3)->CurrentState(), Point::State::NotVisited);
  EXPECT_TRUE(Dot(3)->starImage->GetNode()->ActiveInHierarchy()) << "the last dot carries the star";
  EXPECT_FALSE(Dot(1)->starImage->GetNode()->ActiveInHierarchy());
  EXPECT_EQ(Dot(2)->numbers[0]->text, "2");
  // Alpha 0 is a stretch not yet joined; a joined one ends at 1.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(CurveAlpha(i), 0) << "curve " << i;
  EXPECT_FALSE(Drawing()->itemImageGO->ActiveInHierarchy());
  // The star sits at the start of curve 0, dot k at the start of curve k.
  EXPECT_LT(Engine::Vec2::Distance(Dot(3)->Transform().LocalPosition(), Drawing()->PointDataArray()[0].position), 0.01f);
  // Entry 0 belongs to the star, so the ring of three reads star, dot 1, dot 2. Curve 0 therefore
  // runs from the star to dot 1, which is why a tap on dot 1 draws it, and curve 2 closes the ring
  // back at the star.
  EXPECT_LT(Engine::Vec2::Distance(Dot(1)->Transform().LocalPosition(), Drawing()->PointDataArray()[1].position), 0.01f);
}

// The curves are one closed line round the picture, in its frame, drawn along the Bézier segments:
// points taken three at a time from the segment's start, or the control polygon, would break it.
TEST_F(JoinTheDotsTest, TheOutlineIsOneClosedLineOnTheFinishedPicture) {
  // A low, a middle and the top level, with 3, 7 and 11 curves.
  for (int level : {1, 5, 9}) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_NO_FATAL_FAILURE(OpenGame([&](MinigameModel& m) {
      m.Level = level;
      m.VariationIndex = 0;
      m.Step = 0;
    }));
    const auto& curves = Drawing()->Curves();
    ASSERT_EQ(static_cast<int>(curves.size()), level + 2);
    const Engine::Rect area = Drawing()->Frame().area;
    const Engine::Node* picture = Drawing()->itemImageGO.Get();
    EXPECT_NEAR(picture->Transform().LocalPosition().x, area.x + area.width / 2, 0.01f);
    EXPECT_NEAR(picture->Transform().Size().x, area.width, 0.01f);
    EXPECT_NEAR(picture->Transform().Size().y, area.height, 0.01f);
    for (std::size_t k = 0; k < curves.size(); ++k) {
      const auto& points = curves[k]->points;
      ASSERT_GT(points.size(), 2u);
      // The modulo pairs the last curve with curve 0, which is what proves the line closed and not
      // merely connected.
      const auto& next = curves[(k + 1) % curves.size()]->points;
      // The gap may be as wide as kMinSegmentEnd because a segment ending that near the previous
      // point is left out, so a curve can stop slightly short of the next one's start.
      EXPECT_LT(Engine::Vec2::Distance(points.back(), next.front()), Item::kMinSegmentEnd) << "curve " << k << " meets the next";
      for (Engine::Vec2 p : points) {
        EXPECT_TRUE(p.x >= area.x - 1 && p.x <= area.XMax() + 1 && p.y >= area.y - 1 && p.y <= area.YMax() + 1)
            << "curve " << k << " leaves the picture at " << p.x << ", " << p.y;
      }
      // The line's points are the spline's own.
      const Engine::Curve* spline = curves[k]->GetNode()->GetComponent<Engine::Curve>();
      // One sample from the middle is enough: the ends lie on the spline and on its control
      // polygon alike, while a bent stretch parts the two halfway.
      const Engine::Vec2 middle = points[points.size() / 2];
      const float t = spline->ClosestParameter(middle, 0, 1, 0.01f, Engine::CurveSpace::Local);
      EXPECT_LT(Engine::Vec2::Distance(spline->PositionAt(t, Engine::CurveSpace::Local), middle), 0.5f);
    }
  }
}

TEST_F(JoinTheDotsTest, DotsJoinInOrderEachDrawingItsStretchAndOthersOnlySoundWrong) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  // Drops the sounds of opening, so that what is heard next comes from the tap.
  Played();
  ASSERT_NO_FATAL_FAILURE(TapDot(2));
  auto heard = Played();
  EXPECT_TRUE(Contains(heard, kWrong));
  EXPECT_FALSE(Contains(heard, kMove));
  EXPECT_EQ(Model()->Step, 0);
  EXPECT_EQ(CurveAlpha(0), 0);

  // Looks half a second into the stretch, while the fade and the star trail are both under way.
  ASSERT_NO_FATAL_FAILURE(TapDot(1, 0.5f));
  heard = Played();
  EXPECT_TRUE(Contains(heard, "number-1-en")) << "the number is spoken";
  EXPECT_TRUE(Contains(heard, kMove));
  EXPECT_FALSE(Contains(heard, kWrong));
  EXPECT_EQ(Model()->Step, 1);
  EXPECT_EQ(Dot(1)->CurrentState(), Point::State::Visited);
  EXPECT_GT(CurveAlpha(0), 0.2f);
  EXPECT_LT(CurveAlpha(0), 0.8f) << "the stretch fades in with its star trail";
  EXPECT_TRUE(Drawing()->stars->GetNode()->GetComponent<Engine::CurveMover>()->IsMoving());
  EXPECT_EQ(Dot(2)->CurrentState(), Point::State::NotVisited) << "the next dot wakes a second after the tap";
  // Brings the time since the tap to about 1.2 s, past the end of the fade and past the second
  // after which dot 2 wakes.
  app->RunSeconds(0.7f);
  EXPECT_EQ(CurveAlpha(0), 1);
  EXPECT_EQ(CurveAlpha(1), 0);
  EXPECT_EQ(Dot(2)->CurrentState(), Point::State::Active);

  ASSERT_NO_FATAL_FAILURE(TapDot(1));
  EXPECT_TRUE(Contains(Played(), kWrong)) << "a joined dot";
  EXPECT_EQ(Model()->Step, 1);
}

// A drawing to finish and the place the game must move on to. levelEnds is true where the finished
// drawing was the last of its level, and decides whether the level sound is expected.
struct Finish {
  int level, variation;
  int nextLevel, nextVariation;
  bool levelEnds;
};

TEST_F(JoinTheDotsTest, TheStarBringsThePictureAndNameThenTheNextDrawingOrLevel) {
  const Finish cases[] = {
      {1, 0, 1, 1, false},  // bib → ball
      {7, 0, 8, 0, true},   // socks is the whole of level 7
      {9, 1, 1, 0, true},   // car-red, the very last, → bib
  };
  for (const Finish& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " drawing " + std::to_string(c.variation));
    ASSERT_NO_FATAL_FAILURE(OpenGame([&](MinigameModel& m) {
      m.Level = c.level;
      m.VariationIndex = c.variation;
      m.Step = 0;
    }));
    // Copied now, since the view will show another drawing by the end of the case.
    const std::string name = View()->ItemName();
    Played();
    ASSERT_NO_FATAL_FAILURE(JoinAll());
    // Level 1 has three dots, yet Step stays at 2 after the star is tapped. Progress saved at this
    // moment still leaves one dot to tap on return.
    EXPECT_EQ(Model()->Step, c.level + 1) << "capped one below the dots";
    app->RunSeconds(1.5f);
    EXPECT_TRUE(Drawing()->itemImageGO->ActiveInHierarchy()) << "the finished picture";
    EXPECT_TRUE(View()->itemImage->sprite);
    EXPECT_LT(Drawing()->curvesCanvasGroup->alpha, 0.6f) << "the outline fades";
    // The dots hang under the curves' canvas group, so its one alpha fades outline and dots
    // together.
    EXPECT_EQ(Dot(1)->GetNode()->Parent(), Drawing()->curvesCanvasGroup->GetNode()) << "and the dots with it";
    EXPECT_FALSE(View()->titlePair.title->text.empty());
    EXPECT_TRUE(Contains(Played(), "game-object-" + name + "-en")) << "the name is spoken";
    // Kept for comparison alone: the reload replaces the item, so this pointer must not be
    // followed afterwards. Drawing() can be null in between, hence the double condition below.
    const Item* before = Drawing();
    ASSERT_TRUE(app->RunUntil([&] { return Drawing() && Drawing() != before; }, 14)) << "the scene comes again";
    const auto heard = Played();
    EXPECT_TRUE(Contains(heard, kSuccess));
    // Compared for equality, so the sound must also be absent when the level goes on, as from bib
    // to ball.
    EXPECT_EQ(Contains(heard, kComplete), c.levelEnds) << "the rain's sound after a level";
    EXPECT_EQ(Model()->Level, c.nextLevel);
    EXPECT_EQ(Model()->VariationIndex, c.nextVariation);
    EXPECT_EQ(Model()->Step, 0);
  }
}

// Step 2 means dots 1 and 2 are joined, so curves 0 and 1 stand whole and dot 3 waits. The later
// restart shows that a tap's progress outlives the app.
TEST_F(JoinTheDotsTest, AContinuedDrawingShowsItsJoinedDotsAtOnceAndLeavingKeepsTheNext) {
  ASSERT_NO_FATAL_FAILURE(OpenGame([](MinigameModel& m) {
    m.Level = 2;
    m.VariationIndex = 3;
    m.Step = 2;
  }));
  EXPECT_EQ(View()->ItemName(), "grapes");
  ASSERT_EQ(DotCount(), 4);
  EXPECT_EQ(Dot(1)->CurrentState(), Point::State::Visited);
  EXPECT_EQ(Dot(2)->CurrentState(), Point::State::Visited);
  EXPECT_EQ(Dot(3)->CurrentState(), Point::State::Active);
  EXPECT_EQ(Dot(4)->CurrentState(), Point::State::NotVisited);
  EXPECT_EQ(CurveAlpha(0), 1);
  EXPECT_EQ(CurveAlpha(1), 1);
  EXPECT_EQ(CurveAlpha(2), 0);
  for (int n = 1; n <= 4; ++n) {
    // With the appear layer at weight 0 the pop-in has no say in the dot's pose, so a continued
    // drawing stands complete from the start.
    EXPECT_EQ(Dot(n)->GetNode()->GetComponent<Engine::Animator>()->GetLayerWeight(Point::kAppearLayer), 0) << "no pop-in";
  }

  ASSERT_NO_FATAL_FAILURE(TapDot(3));
  EXPECT_EQ(Model()->Step, 3);
  Restart();
  // Opened without a callback, so level, drawing and step come from what was saved before the
  // restart.
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  EXPECT_EQ(View()->ItemName(), "grapes");
  EXPECT_EQ(Dot(3)->CurrentState(), Point::State::Visited);
  EXPECT_EQ(Dot(4)->CurrentState(), Point::State::Active) << "the star is left to tap";
}

// A run still going when the next dot is tapped is finished first; left running it would stop the
// mover, which by then carries the new run's stars.
TEST_F(JoinTheDotsTest, ATapWhileAStretchIsStillDrawnKeepsTheNewStarTrailGoing) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  ASSERT_NO_FATAL_FAILURE(TapDot(1, 0.5f));
  // Dot 2 would wake a second after the first tap, too late to interrupt the stretch. Setting it
  // active by hand lets the second tap land while curve 0 is still fading.
  Dot(2)->SetCurrentState(Point::State::Active);
  ASSERT_NO_FATAL_FAILURE(TapDot(2));
  EXPECT_EQ(CurveAlpha(0), 1) << "the first stretch is shown whole at once";
  // By now the first stretch would have run out, while the second is still being drawn; a leftover
  // first run would show itself here by stopping the mover.
  app->RunSeconds(0.6f);
  auto* mover = Drawing()->stars->GetNode()->GetComponent<Engine::CurveMover>();
  EXPECT_TRUE(mover->IsMoving()) << "the first run's end stopped the second's trail";
  // Moving is not enough: the mover must follow the second stretch, curve 1.
  EXPECT_EQ(mover->GetCurve(), Drawing()->Curves()[1]->GetNode()->GetComponent<Engine::Curve>());
  EXPECT_LT(CurveAlpha(1), 1);
  app->RunSeconds(0.6f);
  EXPECT_EQ(CurveAlpha(1), 1);
  EXPECT_FALSE(mover->IsMoving());
}

TEST_F(JoinTheDotsTest, TheHelpHandGoesToTheDotToTapNext) {
  // With one dot joined, the hand has to pick dot 2, which tells a hint that follows Step from one
  // that points at the first dot.
  ASSERT_NO_FATAL_FAILURE(OpenGame([](MinigameModel& m) { m.Step = 1; }));
  // Read before the button is tapped, since the hand leaves this spot during the help.
  const Engine::Vec2 rest = View()->HandImage->Transform().Position();
  TapNode(Controller()->GetNode()->Find("Help/HelpButton"));
  app->RunSeconds(1.6f);
  const Engine::Vec2 target = Dot(2)->Transform().Position();
  EXPECT_LT(Engine::Vec2::Distance(View()->HandImage->Transform().Position(), target), 40);
  app->RunSeconds(3);
  EXPECT_LT(Engine::Vec2::Distance(View()->HandImage->Transform().Position(), rest), 40) << "and back to its rest";
}

TEST_F(JoinTheDotsTest, AWaitingDrawingDrawsOnlyThePulsesPoses) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  // Lets the opening settle, so that the frames counted below belong to the pulse.
  app->RunSeconds(1);
  int drawn = 0;
  constexpr int kFrames = 180;
  for (int i = 0; i < kFrames; ++i) {
    app->RunFrames(1);
    drawn += app->Drawing()->DrewLastFrame() ? 1 : 0;
  }
  // 180 frames make three seconds, so the limit is three times the pulse's poses per second, with
  // two draws to spare at the edges. Redrawing on every frame would give 180.
  EXPECT_LE(drawn, static_cast<int>(3 * Clips::kPulsePosesPerSecond) + 2) << "3 s of a dot pulsing";
  // Without a lower bound, a dot that stood still would pass as well.
  EXPECT_GT(drawn, 0) << "the next dot pulses";
}

TEST_F(JoinTheDotsTest, TheClipsCallOnlyOperationsTheControllerHas) {
  const auto names = ClipEventNames(*Clips::HelpAnimation());
  // An empty list would let the loop below pass without checking a name.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) EXPECT_TRUE(JoinTheDotsController::Operations().Handles(name)) << name;
}

}  // namespace
}  // namespace Pebblix::Minigames::JoinTheDots::Testing
