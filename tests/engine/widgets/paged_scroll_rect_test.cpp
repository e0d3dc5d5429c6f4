/*
 * Checks that a paged scroll view comes to rest on whole pages and reports its page events in
 * order. MakePages builds the view and writes the three page events into one shared log, so a test
 * can compare the whole sequence and not just the final page. Swipe plays a complete gesture
 * through the pointer helpers of the widget fixture, and Centre tells which page fills the
 * viewport. MakePages clears the pages and the log, so the table test can rebuild the view for
 * each case once it has destroyed the last one.
 */
#include "engine/widgets/paged_scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/rect_mask.h"
#include "tests/engine/widgets/widget_fixture.h"

namespace Engine::Testing {
namespace {

class PagedScrollRectTest : public WidgetFixture {
 protected:
  // A 600 × 400 viewport centred on the origin with four full-size pages.
  PagedScrollRect* MakePages(bool vertical, bool loop, int startPage) {
    view = Panel("View", nullptr, {0, 0}, {600, 400});
    view->AddComponent<RectMask>();
    Node* content = Node::Create("Content", view);
    content->Transform().SetSizeDelta({600, 400});
    pages.clear();
    // The pages are all created at the same spot; spreading them 600 apart is left to the
    // component.
    for (int i = 0; i < 4; ++i) pages.push_back(Panel("Page" + std::to_string(i), content, {0, 0}, {600, 400}));
    auto* paged = view->AddComponent<PagedScrollRect>();
    paged->content = content;
    paged->horizontal = !vertical;
    paged->vertical = vertical;
    paged->loop = loop;
    // Has to be set before the first frame below, after which the tests expect the view to stand
    // on this page.
    paged->startPage = startPage;
    paged->OnPageChangeStarted.Subscribe([this](int p) { log.push_back("started " + std::to_string(p)); });
    paged->OnPageChanged.Subscribe([this](int p) { log.push_back("changed " + std::to_string(p)); });
    paged->OnPageChangeEnded.Subscribe([this](int p) { log.push_back("ended " + std::to_string(p)); });
    // This frame lets the view settle on its start page. Clearing the log afterwards keeps events
    // from the setup out of the expected sequences.
    Frame();
    log.clear();
    return paged;
  }
  // The world centre of a page: (0, 0) when it is the one shown.
  Vec2 Centre(int page) const {
    auto c = pages[page]->Transform().WorldCorners();
    return (c[0] + c[2]) * 0.5f;
  }
  // A drag by `delta` over `frames` frames, then `hold` frames without moving, then release,
  // then a second for the snap.
  void Swipe(Vec2 delta, int frames, int hold) {
    DragHeld({0, 0}, delta, frames);
    // Holding still lets the drag speed die away, so the release is judged by distance; with a
    // hold of 0 the speed of the swipe still counts.
    Frame(hold);
    Up(delta);
    Frame(60);
  }

  Node* view = nullptr;
  std::vector<Node*> pages;
  std::vector<std::string> log;
};

TEST_F(PagedScrollRectTest, StartsOnItsStartPage) {
  PagedScrollRect* paged = MakePages(false, false, 2);
  EXPECT_EQ(paged->CurrentPage(), 2);
  EXPECT_EQ(paged->PageCount(), 4);
  EXPECT_NEAR(Centre(2).x, 0, 0.5);
  EXPECT_NEAR(Centre(3).x, 600, 0.5);
}

TEST_F(PagedScrollRectTest, ReleasesSnapToANearbyPage) {
  struct Case {
    const char* name;
    bool vertical;
    bool loop;
    int start;
    Vec2 drag;
    int frames, hold;
    int page;
    std::vector<std::string> events;
  };
  // A page is 600 wide. The slow drag of 150 covers a quarter of it and falls back, while the same
  // 150 in two frames turns the page by speed alone. The slow drag of 420 passes the halfway mark
  // of 300, so page 2 is the nearest. A turn logs the old page in "started" and the new one in
  // "changed" and "ended"; falling back logs no "changed".
  const Case cases[] = {
      {"short slow drag snaps back", false, false, 1, {-150, 0}, 10, 20, 1, {"started 1", "ended 1"}},
      {"fast short swipe turns the page", false, false, 1, {-150, 0}, 2, 0, 2, {"started 1", "changed 2", "ended 2"}},
      {"swipe the other way", false, false, 1, {150, 0}, 2, 0, 0, {"started 1", "changed 0", "ended 0"}},
      {"long slow drag lands on the nearest", false, false, 1, {-420, 0}, 14, 20, 2,
       {"started 1", "changed 2", "ended 2"}},
      {"no page past the last", false, false, 3, {-150, 0}, 2, 0, 3, {"started 3", "ended 3"}},
      {"looping: back from the first", false, true, 0, {150, 0}, 2, 0, 3, {"started 0", "changed 3", "ended 3"}},
      {"looping: on from the last", false, true, 3, {-150, 0}, 2, 0, 0, {"started 3", "changed 0", "ended 0"}},
      {"column: swipe up for the next", true, false, 1, {0, 150}, 2, 0, 2, {"started 1", "changed 2", "ended 2"}},
      {"looping column", true, true, 0, {0, -150}, 2, 0, 3, {"started 0", "changed 3", "ended 3"}},
  };
  for (const Case& c : cases) {
    PagedScrollRect* paged = MakePages(c.vertical, c.loop, c.start);
    Swipe(c.drag, c.frames, c.hold);
    EXPECT_EQ(paged->CurrentPage(), c.page) << c.name;
    EXPECT_FALSE(paged->IsSnapping()) << c.name;
    EXPECT_NEAR(Centre(c.page).x, 0, 0.5) << c.name;
    EXPECT_NEAR(Centre(c.page).y, 0, 0.5) << c.name;
    EXPECT_EQ(log, c.events) << c.name;
    DestroyImmediate(view);
  }
}

TEST_F(PagedScrollRectTest, GoToPageAnimatesOrJumps) {
  PagedScrollRect* paged = MakePages(false, false, 0);
  paged->GoToPage(3);
  EXPECT_TRUE(paged->IsSnapping());
  Frame(5);
  float halfway = Centre(3).x;
  // Page 3 begins three pages to the right, at 3 × 600 = 1800, so a value strictly between shows
  // an animation under way and not a jump.
  EXPECT_GT(halfway, 1);
  EXPECT_LT(halfway, 1800);
  Frame(30);
  EXPECT_EQ(paged->CurrentPage(), 3);
  EXPECT_NEAR(Centre(3).x, 0, 0.5);
  // The animated move reports each page it passes as changed, but starts and ends once.
  EXPECT_EQ(log, (std::vector<std::string>{"started 0", "changed 1", "changed 2", "changed 3", "ended 3"}));

  log.clear();
  // A jump takes effect within the call, with no frame in between, and logs only the change: no
  // start and no end.
  paged->GoToPage(1, false);
  EXPECT_EQ(paged->CurrentPage(), 1);
  EXPECT_NEAR(Centre(1).x, 0, 0.5);
  Frame(10);
  EXPECT_EQ(log, std::vector<std::string>{"changed 1"});

  log.clear();
  paged->GoToPage(7, false);  // clamped without looping
  EXPECT_EQ(paged->CurrentPage(), 3);
}

TEST_F(PagedScrollRectTest, LoopingGoesTheShortWayRound) {
  PagedScrollRect* paged = MakePages(false, true, 0);
  // From page 0, page 3 is one step back or three steps on. Going back passes no other page, hence
  // the single "changed" below.
  paged->GoToPage(3);
  Frame(30);
  EXPECT_EQ(paged->CurrentPage(), 3);
  EXPECT_NEAR(Centre(3).x, 0, 0.5);
  EXPECT_NEAR(Centre(0).x, 600, 0.5);  // wrapped round to follow the last page
  EXPECT_EQ(log, (std::vector<std::string>{"started 0", "changed 3", "ended 3"}));
  // The step on from the last page wraps to page 0 at once.
  paged->NextPage(false);
  EXPECT_EQ(paged->CurrentPage(), 0);
  EXPECT_NEAR(Centre(0).x, 0, 0.5);
}

}  // namespace
}  // namespace Engine::Testing
