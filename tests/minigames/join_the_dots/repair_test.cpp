/*
 * Gives the game saved progress and drawing pages that do not fit, and checks that it warns and
 * still ends in a playable state or back at the menu. Progress is set through OpenGame's callback,
 * while UsePage and LeaveOutEveryPage change the pages and must come before the game opens. The
 * log capture is likewise created first, so that warnings raised during opening are counted. A
 * last test reads the real pages and checks the curve counts that the levels rely on.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/curves/curve.h"
#include "engine/vector/svg_document.h"
#include "engine/vector_ui/vector_asset_loader.h"
#include "minigames/drawings/drawing_set.h"
#include "tests/minigames/join_the_dots/join_the_dots_fixture.h"

namespace Pebblix::Minigames::JoinTheDots::Testing {
namespace {

// Progress as saved, followed by the progress expected once the game has repaired it.
struct Saved {
  const char* what;
  int level, variation, step;
  int wantLevel, wantVariation, wantStep;
};

// Level is pulled to the nearer end of the table, so 0 becomes 1 and 40 becomes 9. A drawing
// outside its row falls back to 0 and takes Step with it, as the joined dots belonged to another
// picture. A bad Step alone resets to 0 and keeps the drawing, as with level 4, drawing 2.
TEST_F(JoinTheDotsTest, SavedProgressThatDoesNotFitIsRepairedWithAWarning) {
  const Saved cases[] = {
      {"level below the table", 0, 0, 0, 1, 0, 0},
      {"level past the table", 40, 0, 0, 9, 0, 0},
      {"drawing past its row", 3, 50, 2, 3, 0, 0},
      {"negative drawing", 1, -2, 1, 1, 0, 0},
      {"more dots than the drawing has", 1, 0, 7, 1, 0, 0},
      {"negative dots", 4, 2, -3, 4, 2, 0},
  };
  for (const Saved& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(OpenGame([&](MinigameModel& m) {
      m.Level = c.level;
      m.VariationIndex = c.variation;
      m.Step = c.step;
    }));
    EXPECT_GE(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_EQ(Model()->Level, c.wantLevel);
    EXPECT_EQ(Model()->VariationIndex, c.wantVariation);
    EXPECT_EQ(Model()->Step, c.wantStep);
    // Step counts joined dots and dots count from 1, so the next one to tap is Step + 1.
    ASSERT_TRUE(Dot(c.wantStep + 1)) << "a dot to tap";
    EXPECT_EQ(Dot(c.wantStep + 1)->CurrentState(), Point::State::Active);
  }
}

// Opens the svg element and leaves it open; each page built on it has to add its own closing tag.
constexpr const char* kHead = R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">)";

// Fewer curves than the level expects: a Step capped at the level alone would join every dot and
// leave none to tap.
TEST_F(JoinTheDotsTest, TheStepIsCappedBelowTheCurvesTheDrawingHas) {
  // Two curves where level 1 expects three. Step 2 is in range for the level, but here it would
  // count both dots as joined.
  UsePage(std::string(kHead) + R"(<path id="curve-1" fill="none" d="M4 4 C10 4 20 4 28 4"/>)"
                               R"(<path id="curve-2" fill="none" d="M28 4 C28 20 10 28 4 4"/></svg>)");
  Engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(OpenGame([](MinigameModel& m) {
    m.Level = 1;
    m.VariationIndex = 0;
    m.Step = 2;
  }));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "dots joined"));
  // Lowered to one below the two curves, not reset: the first dot stays joined.
  EXPECT_EQ(Model()->Step, 1);
  ASSERT_EQ(DotCount(), 2);
  EXPECT_EQ(Dot(1)->CurrentState(), Point::State::Visited);
  EXPECT_EQ(Dot(2)->CurrentState(), Point::State::Active) << "the star is left to tap";
}

// Segment points are the start, then control 1, control 2 and end of each segment; the 30-unit
// test looks at the end, never drops a curve's first segment, and the page's group transforms apply.
TEST_F(JoinTheDotsTest, ASegmentEndingNearTheLastPointIsLeftOutAndGroupTransformsApply) {
  // 740 units over 32: a unit of the page is about 23 units of the item.
  UsePage(std::string(kHead) +
          R"(<path id="curve-1" fill="none" d="M2 16 C5 16 7 16 10 16 C10.2 16 10.4 16 10.5 16 C13 16 17 16 20 16"/>)"
          R"svg(<g transform="translate(4 0)"><path id="curve-2" fill="none" d="M16 16 C16.1 16 16.2 16 16.3 16 C20 20 24 24 26 26"/></g>)svg"
          R"(</svg>)");
  ASSERT_NO_FATAL_FAILURE(OpenGame([](MinigameModel& m) {
    m.Level = 1;
    m.VariationIndex = 0;
    m.Step = 0;
  }));
  const auto& curves = Drawing()->Curves();
  ASSERT_EQ(curves.size(), 2u);
  // Counts the spline's nodes, the start plus one end per kept segment, not the Bézier handles.
  auto nodes = [](const Engine::Polyline* line) { return line->GetNode()->GetComponent<Engine::Curve>()->ControlPointCount(); };
  EXPECT_EQ(nodes(curves[0].Get()), 3) << "start and two ends: the middle segment ends 11 units from the last point";
  EXPECT_EQ(nodes(curves[1].Get()), 3) << "a curve's first segment is kept, however short";
  // Two kept segments give their samples each, plus one for the shared start.
  EXPECT_EQ(curves[0]->points.size(), static_cast<std::size_t>(2 * Item::kSamplesPerSegment + 1));
  const DrawingFrame& frame = Drawing()->Frame();
  EXPECT_LT(Engine::Vec2::Distance(curves[0]->points.back(), frame.ToLocal({20, 16})), 0.01f);
  // Entry 1 is the start of curve-2, written as 16 16 and moved by 4 to 20 16, the very point
  // where curve-1 ends.
  EXPECT_LT(Engine::Vec2::Distance(Drawing()->PointDataArray()[1].position, frame.ToLocal({20, 16})), 0.01f)
      << "the group's translate moves curve-2";
  EXPECT_LT(Engine::Vec2::Distance(curves[1]->points.back(), frame.ToLocal({30, 26})), 0.01f);
}

// The page text to serve under a drawing's name; nullopt stands for a page that does not exist, as
// opposed to one that cannot be read.
struct Page {
  const char* what;
  std::optional<std::string> text;
};

TEST_F(JoinTheDotsTest, ADrawingWithoutDotsIsPassedWithAWarning) {
  const Page cases[] = {
      {"missing", std::nullopt},
      {"not SVG", std::string("\x01\x02garbage")},
      {"no curve-1", std::string(kHead) + R"(<path id="curve-2" d="M4 4 C10 4 20 4 28 4"/></svg>)"},
      {"curve-1 not a shape", std::string(kHead) + R"(<g id="curve-1"/></svg>)"},
  };
  for (const Page& c : cases) {
    SCOPED_TRACE(c.what);
    UsePage(c.text);
    Engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(OpenGame([](MinigameModel& m) {
      m.Level = 1;
      m.VariationIndex = 0;
      m.Step = 0;
    }));
    EXPECT_GE(log.Count(Engine::LogLevel::Warning), 1u);
    // A page that cannot be played is passed over as a warning and must not be logged as an error.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    // View and drawing are checked for null first, because the predicate also runs while the scene
    // is being replaced.
    ASSERT_TRUE(app->RunUntil([&] { return View() && View()->ItemName() == "ball" && Drawing() && DotCount() == 3; }, 6))
        << "the next drawing follows";
  }
}

TEST_F(JoinTheDotsTest, WithNoDrawingToJoinTheGameGoesBackToTheMenu) {
  LeaveOutEveryPage();
  Engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(OpenGame([](MinigameModel& m) { m.Level = 1; }));
  // The long limit leaves time to pass over one drawing after another before the game gives up.
  ASSERT_TRUE(RunUntilScene("MainScene", 240)) << "still passing from drawing to drawing";
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "no drawing has dots to join"));
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

// Every page of the set carries as many curves as its level's dots, the first segment of each a
// real shape: the game's Step cap assumes it.
TEST(JoinTheDotsContentTest, EveryPageHasTheCurvesOfItsLevel) {
  // This test runs without the app fixture, so it registers the loader itself before reading a
  // page.
  Engine::RegisterVectorAssetLoader();
  const auto& rows = Drawings::Names();
  // Levels count from 1 and rows from 0, hence rows[level - 1] below.
  for (int level = 1; level <= static_cast<int>(rows.size()); ++level) {
    for (const std::string& name : rows[level - 1]) {
      SCOPED_TRACE(name);
      auto page = Engine::LoadVectorDrawing(Drawings::PagePath(level, name));
      ASSERT_TRUE(page && !page->Empty());
      const Engine::Vector::SvgDocument& document = page->Document();
      for (int k = 1; k <= level + 2; ++k) {
        const int node = document.FindNode("curve-" + std::to_string(k));
        ASSERT_GE(node, 0) << "curve-" << k;
        const auto shapes = document.ShapesUnder(node);
        ASSERT_FALSE(shapes.empty());
        ASSERT_FALSE(document.Node(shapes.front())->contours.empty());
        EXPECT_FALSE(document.Node(shapes.front())->contours.front().segments.empty());
      }
      // Also rules out a curve too many: a level 1 page has curve-1 to curve-3, and looking up
      // curve-4 must give a negative index.
      EXPECT_LT(document.FindNode("curve-" + std::to_string(level + 3)), 0);
    }
  }
}

}  // namespace
}  // namespace Pebblix::Minigames::JoinTheDots::Testing
