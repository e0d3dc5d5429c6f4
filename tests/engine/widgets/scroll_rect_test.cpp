/*
 * Checks dragging, coasting, edge behaviour, normalised positions, drag handover and culling of a
 * scroll view, with real pointer input and frames from the widget fixture. Most tests start from
 * MakeStrip, which puts a strip of six tiles under a viewport and keeps the nodes in the fixture's
 * members. Input helpers move the pointer, Frame lets the scroll view react, and X() or the small
 * logging components show the outcome. A test that builds several strips must destroy the view and
 * clear the tiles in between, because MakeStrip only appends to that list.
 */
#include "engine/widgets/scroll_rect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/draw_pass.h"
#include "engine/ui/rect_mask.h"
#include "engine/widgets/cull_state_handler.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/scroll_rect_occlusion.h"
#include "tests/engine/widgets/widget_fixture.h"

namespace Engine::Testing {
namespace {

// Takes drags handed to it and logs them.
class DragTaker : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  // The three entries record the order of the calls, so a missing or doubled begin or end shows up
  // when the log is compared.
  void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
  void OnDrag(PointerEventData&) override { log.push_back("drag"); }
  void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
  std::vector<std::string> log;
};

// Clears the drag target at begin drag, after the scroll view has seen it.
class DragThief : public Component, public IBeginDragHandler {
 public:
  void OnBeginDrag(PointerEventData& e) override { e.pointerDrag = nullptr; }
};

// The count runs on through all cases of a test, so users compare it before and after a tap.
class ClickLog : public Component, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { ++clicks; }
  int clicks = 0;
};

// Sits on the tile itself and records the notices sent to that node, apart from the event on the
// scroll view; true means it went out of view.
class CullLog : public Component, public ICullStateHandler {
 public:
  void OnCullStateChanged(Graphic&, bool culled) override { log.push_back(culled); }
  std::vector<bool> log;
};

class ScrollRectTest : public WidgetFixture {
 protected:
  static constexpr float kTile = 250;
  // Tiles are 250 wide and 300 apart, which leaves gaps of 50 and puts exactly two whole tiles in
  // the 600 long viewport.
  static constexpr float kStep = 300;

  // A 600 × 200 viewport centred on the origin over a strip of six tiles 300 apart; the strip
  // (1800 long) starts at the viewport's left (or top) edge.
  ScrollRect* MakeStrip(bool vertical = false, bool settle = true) {
    view = Panel("View", nullptr, {0, 0}, vertical ? Vec2{200, 600} : Vec2{600, 200});
    view->AddComponent<RectMask>();
    content = Node::Create("Content", view);
    RectTransform& t = content->Transform();
    // Anchor and pivot both lie on the starting edge, so an anchored position of 0 means the start
    // of the strip and -1200 (600 - 1800) its right end.
    t.SetAnchors(vertical ? Vec2{0.5f, 1} : Vec2{0, 0.5f}, vertical ? Vec2{0.5f, 1} : Vec2{0, 0.5f});
    t.SetPivot(vertical ? Vec2{0.5f, 1} : Vec2{0, 0.5f});
    t.SetSizeDelta(vertical ? Vec2{200, 1800} : Vec2{1800, 200});
    for (int i = 0; i < 6; ++i) {
      // Tile positions count from the middle of the strip, hence the 900, half its length: tile 0
      // lies at 150 - 900 = -750 along a row, or at -150 + 900 = 750 in a column.
      float along = kStep * static_cast<float>(i) + kStep / 2;
      Node* tile = Panel("Tile" + std::to_string(i), content,
                         vertical ? Vec2{0, -along + 900} : Vec2{along - 900, 0}, {kTile, kTile});
      tiles.push_back(tile);
    }
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = !vertical;
    scroll->vertical = vertical;
    // Tests that must see the first culling pass turn this off, attach their listeners and run the
    // first frame themselves.
    if (settle) Frame();
    return scroll;
  }
  float X() const { return content->Transform().AnchoredPosition().x; }

  Node* view = nullptr;
  Node* content = nullptr;
  std::vector<Node*> tiles;
};

TEST_F(ScrollRectTest, DragMovesTheContentAlongItsAxisOnly) {
  ScrollRect* scroll = MakeStrip();
  // Ten steps of 30 to the left. The first one goes into starting the drag, so the strip follows
  // the other nine: 9 × 30 = 270. The 90 upwards must have no effect, since only the horizontal
  // axis is on.
  DragHeld({0, 0}, {-300, 90}, 10);
  EXPECT_TRUE(scroll->Dragging());
  // The content follows from where the drag began (the first step, past the threshold).
  EXPECT_NEAR(X(), -270, 0.5);
  EXPECT_FLOAT_EQ(content->Transform().AnchoredPosition().y, 0);
  Frame(20);  // held still: the drag velocity dies away
  Up({-300, 90});
  Frame();
  EXPECT_FALSE(scroll->Dragging());
  EXPECT_NEAR(X(), -270, 1);
}

TEST_F(ScrollRectTest, FlingCoastsAndSlowsDownWithInertiaOnly) {
  struct Case {
    bool inertia;
    bool coasts;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    ScrollRect* scroll = MakeStrip();
    scroll->inertia = c.inertia;
    // 300 units in three frames, released without a hold, so the pointer is still fast when it
    // lets go.
    DragHeld({200, 0}, {-100, 0}, 3);
    Up({-100, 0});
    Frame();
    float released = X();
    float speed = std::fabs(scroll->Velocity().x);
    EXPECT_EQ(speed > 100, c.coasts);
    Frame();
    // The strip must travel on to the left after the release only if inertia is on.
    EXPECT_EQ(X() < released - 1, c.coasts) << "inertia " << c.inertia;
    float previous = speed;
    for (int i = 0; i < 30; ++i) {
      Frame();
      float now = std::fabs(scroll->Velocity().x);
      // Coasting may never speed up again; the small tolerance is for rounding.
      EXPECT_LE(now, previous + 1e-3);
      previous = now;
    }
    Frame(600);
    // An exact comparison: the speed has to end at zero and not just become very small.
    EXPECT_EQ(scroll->Velocity(), Vec2{});
    EXPECT_GE(X(), -1200 - 0.5f);  // never rests past the right end
    DestroyImmediate(view);
    tiles.clear();
  }
}

TEST_F(ScrollRectTest, EdgesStretchElasticallyClampOrLetGo) {
  struct Case {
    const char* name;
    ScrollRect::MovementType type;
    float minDuring, maxDuring;  // content x while pulled 300 past the left end
    float after;                 // a second after release
  };
  // The pull is ten steps of 30 with the first spent on starting the drag, so an unrestricted
  // strip stands at 270 and stays there. The elastic one lags behind the pointer and returns to 0,
  // and the clamped one never leaves 0.
  const Case cases[] = {
      {"elastic", ScrollRect::MovementType::Elastic, 20, 200, 0},
      {"clamped", ScrollRect::MovementType::Clamped, 0, 0, 0},
      {"unrestricted", ScrollRect::MovementType::Unrestricted, 269, 271, 270},
  };
  for (const Case& c : cases) {
    ScrollRect* scroll = MakeStrip();
    scroll->movementType = c.type;
    // Without this the strip could coast after the release and the resting place would no longer
    // depend on the movement type alone.
    scroll->inertia = false;
    DragHeld({-200, 0}, {100, 0}, 10);
    EXPECT_GE(X(), c.minDuring - 1e-3) << c.name;
    EXPECT_LE(X(), c.maxDuring + 1e-3) << c.name;
    Up({100, 0});
    Frame(60);
    EXPECT_NEAR(X(), c.after, 0.5) << c.name;
    DestroyImmediate(view);
    tiles.clear();
  }
}

TEST_F(ScrollRectTest, NormalizedPositionRoundTrips) {
  struct Case {
    bool vertical;
    float value;
    float contentOffset;  // along the axis, content units
  };
  // The strip can travel 1800 - 600 = 1200. Horizontally the offset is -1200 × value, so 0.25
  // gives -300. Vertically 1 is the top and the offset is 1200 × (1 - value), so 0.5 gives 600 and
  // 0 gives 1200.
  const Case cases[] = {{false, 0, 0},    {false, 0.25f, -300}, {false, 0.5f, -600}, {false, 1, -1200},
                        {true, 1, 0},     {true, 0.5f, 600},    {true, 0, 1200}};
  for (const Case& c : cases) {
    ScrollRect* scroll = MakeStrip(c.vertical);
    if (c.vertical) {
      scroll->SetVerticalNormalizedPosition(c.value);
      EXPECT_NEAR(content->Transform().AnchoredPosition().y, c.contentOffset, 1e-2) << c.value;
      EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.value, 1e-4) << c.value;
    } else {
      scroll->SetHorizontalNormalizedPosition(c.value);
      EXPECT_NEAR(X(), c.contentOffset, 1e-2) << c.value;
      EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), c.value, 1e-4) << c.value;
    }
    Frame(10);  // in bounds: nothing moves it back
    EXPECT_NEAR(c.vertical ? scroll->VerticalNormalizedPosition() : scroll->HorizontalNormalizedPosition(), c.value, 1e-4);
    DestroyImmediate(view);
    tiles.clear();
  }
}

TEST_F(ScrollRectTest, ValueChangedReportsMovesByCodeOncePerFrame) {
  ScrollRect* scroll = MakeStrip();
  std::vector<float> reported;
  scroll->OnValueChanged.Subscribe([&](Vec2 p) { reported.push_back(p.x); });
  // The subscription comes after the strip has settled, so a frame in which nothing moves must
  // stay silent.
  Frame();
  EXPECT_TRUE(reported.empty());
  scroll->SetHorizontalNormalizedPosition(0.5f);
  Frame();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NEAR(reported[0], 0.5f, 1e-4);
  Frame(3);
  EXPECT_EQ(reported.size(), 1u);
  // Moves the strip behind the scroll view's back. The report still has to come, so detecting
  // moves in the position setters alone would not be enough.
  content->Transform().SetAnchoredPosition({-1200, 0});
  Frame();
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_NEAR(reported[1], 1, 1e-4);
}

TEST_F(ScrollRectTest, DragCanBeHandedOverOrTakenAway) {
  ScrollRect* scroll = MakeStrip();
  // The taker lies at y = 350..450, far from the pointer, which stays at y = 0. Events can reach
  // it only through the handover.
  Node* takerNode = Panel("Taker", nullptr, {0, 400}, {100, 100});
  auto* taker = takerNode->AddComponent<DragTaker>();
  DragHeld({-150, 0}, {-250, 0}, 4);
  ASSERT_TRUE(scroll->Dragging());
  float at = X();
  EXPECT_TRUE(scroll->HandDragTo(takerNode));
  EXPECT_FALSE(scroll->Dragging());
  MoveTo({-400, 0});
  Frame();
  Up({-400, 0});
  Frame();
  EXPECT_NEAR(X(), at, 1e-3);
  // The handover itself brings the begin, the one move the drag and the release the end.
  EXPECT_EQ(taker->log, (std::vector<std::string>{"begin", "drag", "end"}));

  // A handler on the view that clears the drag target at begin drag: the strip never moves.
  view->AddComponent<DragThief>();
  // The position kept before the handover is still the right one to compare with, since the strip
  // has not moved since.
  DragHeld({100, 0}, {-200, 0}, 6);
  EXPECT_FALSE(scroll->Dragging());
  EXPECT_NEAR(X(), at, 1e-3);
  Up({-200, 0});
  Frame();
}

TEST_F(ScrollRectTest, ReportsGraphicsLeavingAndEnteringTheViewport) {
  // The first frame is held back so that the listeners below are in place for the first culling
  // pass.
  ScrollRect* scroll = MakeStrip(false, false);
  auto* first = tiles[0]->AddComponent<CullLog>();
  auto* fifth = tiles[4]->AddComponent<CullLog>();
  std::vector<std::string> changes;
  scroll->OnCullStateChanged.Subscribe([&](Graphic* g, bool culled) {
    changes.push_back(g->GetNode()->Name() + (culled ? " out" : " in"));
  });
  Frame();
  // New graphics are reported only when they start out culled.
  EXPECT_EQ(changes, (std::vector<std::string>{"Tile2 out", "Tile3 out", "Tile4 out", "Tile5 out"}));
  EXPECT_FALSE(scroll->IsCulled(tiles[1]->GetComponent<Image>()));
  EXPECT_TRUE(scroll->IsCulled(tiles[2]->GetComponent<Image>()));
  EXPECT_EQ(fifth->log, std::vector<bool>{true});
  EXPECT_TRUE(first->log.empty());
  changes.clear();
  Frame(2);
  EXPECT_TRUE(changes.empty());

  scroll->SetHorizontalNormalizedPosition(1);
  Frame();
  // The strip has moved by -1200, which brings tiles 4 and 5 to -150 and 150. Tiles 2 and 3 went
  // from one side to the other and are outside both times, so they are not reported.
  EXPECT_EQ(changes, (std::vector<std::string>{"Tile0 out", "Tile1 out", "Tile4 in", "Tile5 in"}));
  EXPECT_EQ(first->log, std::vector<bool>{true});
  EXPECT_EQ(fifth->log, (std::vector<bool>{true, false}));
}

TEST_F(ScrollRectTest, CulledTilesAreNeitherDrawnNorHit) {
  DrawPass pass(runtime, *device);
  ScrollRect* scroll = MakeStrip();
  // Without the viewport's clip, only culling keeps the tiles beside the viewport off the screen.
  view->GetComponent<RectMask>()->SetEnabled(false);
  std::vector<ClickLog*> clicks;
  for (Node* tile : tiles) clicks.push_back(tile->AddComponent<ClickLog>());
  struct Probe {
    int tile;
    Vec2 at;  // the tile's centre on the screen, in world units
    bool shown;
  };
  struct Case {
    const char* name;
    float position;
    bool cull;
    std::vector<Probe> probes;
  };
  // Tile i sits at 300 i + 150 - 300 - 1200 × position; the viewport spans -300..300.
  const Case cases[] = {
      {"start", 0, true, {{1, {150, 0}, true}, {2, {450, 0}, false}, {3, {750, 0}, false}}},
      {"middle", 0.5f, true, {{1, {-450, 0}, false}, {2, {-150, 0}, true}, {4, {450, 0}, false}}},
      {"culling off", 0.5f, false, {{1, {-450, 0}, true}, {4, {450, 0}, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scroll->cullGraphics = c.cull;
    scroll->SetHorizontalNormalizedPosition(c.position);
    Frame();
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels = device->ReadPixels(w, h);
    for (const Probe& p : c.probes) {
      auto* image = tiles[p.tile]->GetComponent<Image>();
      // Each probe checks four things that must agree: the flag on the image, the list of drawn
      // graphics, the pixel on the screen and the reaction to a tap.
      EXPECT_EQ(image->Culled(), !p.shown) << p.tile;
      bool drawn = std::any_of(pass.Drawn().begin(), pass.Drawn().end(),
                               [&](const DrawnGraphic& d) { return d.graphic.Get() == image; });
      EXPECT_EQ(drawn, p.shown) << p.tile;
      Vec2 s = Screen(p.at);
      // Four bytes per pixel, row by row; this is the index of the red byte.
      std::size_t i = (static_cast<std::size_t>(s.y) * w + static_cast<std::size_t>(s.x)) * 4;
      EXPECT_EQ(pixels[i] > 200, p.shown) << p.tile;  // white tiles on black
      int before = clicks[p.tile]->clicks;
      Tap(p.at);
      EXPECT_EQ(clicks[p.tile]->clicks - before, p.shown ? 1 : 0) << p.tile;
    }
  }
  // A copy of a culled tile starts unculled; the scroll view decides again.
  scroll->cullGraphics = true;
  Frame();
  // The strip still stands at 0.5 from the last case, so tile 0 is centred at 150 - 300 - 600 =
  // -750, well outside.
  ASSERT_TRUE(tiles[0]->GetComponent<Image>()->Culled());
  Node* copy = Instantiate(tiles[0], content, false);
  // Checked before any frame runs, so the copy must not have taken over the flag of its source.
  EXPECT_FALSE(copy->GetComponent<Image>()->Culled());
  Frame();
  EXPECT_TRUE(copy->GetComponent<Image>()->Culled());
  // Disabling the scroll view lets everything draw again.
  scroll->SetEnabled(false);
  // No frame runs after the disabling, so the flags must be lifted at that moment; no later pass
  // of the scroll view would do it.
  EXPECT_FALSE(tiles[0]->GetComponent<Image>()->Culled());
  EXPECT_FALSE(copy->GetComponent<Image>()->Culled());
}

TEST_F(ScrollRectTest, NestedScrollViewCullsItsOwnContent) {
  ScrollRect* outer = MakeStrip(false, false);
  // An inner view on the first tile, with a picture right of it: outside the inner viewport but
  // inside the outer one.
  Node* innerContent = Node::Create("InnerContent", tiles[0]);
  innerContent->Transform().SetSizeDelta({250, 250});
  Node* picture = Panel("Picture", innerContent, {0, 0}, {50, 50});
  // The picture spans 25..75 in the world: tile 0 is centred at -150 and the offset adds 200. The
  // inner viewport is the tile, -275..-25, and the outer one is -300..300.
  picture->Transform().SetAnchoredPosition({200, 0});
  auto* inner = tiles[0]->AddComponent<ScrollRect>();
  inner->content = innerContent;
  std::vector<std::string> outerChanges;
  outer->OnCullStateChanged.Subscribe([&](Graphic* g, bool) { outerChanges.push_back(g->GetNode()->Name()); });
  Frame();
  EXPECT_TRUE(picture->GetComponent<Image>()->Culled());
  EXPECT_TRUE(inner->IsCulled(picture->GetComponent<Image>()));
  EXPECT_FALSE(outer->IsCulled(picture->GetComponent<Image>()));
  // The outer view must leave graphics of an inner view alone, or both would set the same flag
  // with different answers.
  EXPECT_EQ(std::count(outerChanges.begin(), outerChanges.end(), "Picture"), 0);
  // Without the inner view's culling, the outer one looks after the picture.
  inner->cullGraphics = false;
  Frame();
  EXPECT_FALSE(picture->GetComponent<Image>()->Culled());
  // Takes the picture to 50 - 1200 = -1150, outside the outer viewport as well.
  outer->SetHorizontalNormalizedPosition(1);
  Frame();
  EXPECT_TRUE(picture->GetComponent<Image>()->Culled());
}

TEST_F(ScrollRectTest, OcclusionSwitchesOffTilesOutsideOnceInitialised) {
  ScrollRect* scroll = MakeStrip(false, false);
  auto* layout = content->AddComponent<LayoutGroup>(LayoutGroup::Kind::Horizontal);
  // Repeats the spacing of MakeStrip: the first centre is at 25 + 125 = 150 and the next one 250 +
  // 50 = 300 further. Altogether 25 + 6 × 250 + 5 × 50 + 25 = 1800, the length of the strip.
  layout->padding = {25, 25, 0, 0};
  layout->spacing = {50, 0};
  layout->childAlignment = LayoutGroup::Alignment::MiddleLeft;
  auto* occlusion = view->AddComponent<ScrollRectOcclusion>();
  occlusion->initByUser = true;
  Frame(2);
  // One digit per tile in strip order, 1 for switched on.
  auto shown = [&] {
    std::string s;
    for (Node* tile : tiles) s += tile->ActiveSelf() ? '1' : '0';
    return s;
  };
  EXPECT_EQ(shown(), "111111");  // waits for the game
  occlusion->Init();
  EXPECT_EQ(shown(), "110000");
  // A layout group skips inactive children, so if it stayed on it would close the gaps left by the
  // tiles switched off.
  EXPECT_FALSE(layout->Enabled());
  scroll->SetHorizontalNormalizedPosition(0.5f);
  Frame();
  EXPECT_EQ(shown(), "001100");
  // The gaps stay: the tiles kept their places in the strip.
  EXPECT_NEAR(tiles[2]->Transform().WorldCorners()[0].x - tiles[3]->Transform().WorldCorners()[0].x, -kStep, 1e-3);
}

}  // namespace
}  // namespace Engine::Testing
