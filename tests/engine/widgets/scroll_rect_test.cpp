#include "engine/widgets/scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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

class CullLog : public Component, public ICullStateHandler {
 public:
  void OnCullStateChanged(Graphic&, bool culled) override { log.push_back(culled); }
  std::vector<bool> log;
};

class ScrollRectTest : public WidgetFixture {
 protected:
  static constexpr float kTile = 250;
  static constexpr float kStep = 300;

  // A 600 × 200 viewport centred on the origin over a strip of six tiles 300 apart; the strip
  // (1800 long) starts at the viewport's left (or top) edge.
  ScrollRect* MakeStrip(bool vertical = false, bool settle = true) {
    view = Panel("View", nullptr, {0, 0}, vertical ? Vec2{200, 600} : Vec2{600, 200});
    view->AddComponent<RectMask>();
    content = Node::Create("Content", view);
    RectTransform& t = content->Transform();
    t.SetAnchors(vertical ? Vec2{0.5f, 1} : Vec2{0, 0.5f}, vertical ? Vec2{0.5f, 1} : Vec2{0, 0.5f});
    t.SetPivot(vertical ? Vec2{0.5f, 1} : Vec2{0, 0.5f});
    t.SetSizeDelta(vertical ? Vec2{200, 1800} : Vec2{1800, 200});
    for (int i = 0; i < 6; ++i) {
      float along = kStep * static_cast<float>(i) + kStep / 2;
      Node* tile = Panel("Tile" + std::to_string(i), content,
                         vertical ? Vec2{0, -along + 900} : Vec2{along - 900, 0}, {kTile, kTile});
      tiles.push_back(tile);
    }
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = !vertical;
    scroll->vertical = vertical;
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
    DragHeld({200, 0}, {-100, 0}, 3);
    Up({-100, 0});
    Frame();
    float released = X();
    float speed = std::fabs(scroll->Velocity().x);
    EXPECT_EQ(speed > 100, c.coasts);
    Frame();
    EXPECT_EQ(X() < released - 1, c.coasts) << "inertia " << c.inertia;
    float previous = speed;
    for (int i = 0; i < 30; ++i) {
      Frame();
      float now = std::fabs(scroll->Velocity().x);
      EXPECT_LE(now, previous + 1e-3);
      previous = now;
    }
    Frame(600);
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
  const Case cases[] = {
      {"elastic", ScrollRect::MovementType::Elastic, 20, 200, 0},
      {"clamped", ScrollRect::MovementType::Clamped, 0, 0, 0},
      {"unrestricted", ScrollRect::MovementType::Unrestricted, 269, 271, 270},
  };
  for (const Case& c : cases) {
    ScrollRect* scroll = MakeStrip();
    scroll->movementType = c.type;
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
  Frame();
  EXPECT_TRUE(reported.empty());
  scroll->SetHorizontalNormalizedPosition(0.5f);
  Frame();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NEAR(reported[0], 0.5f, 1e-4);
  Frame(3);
  EXPECT_EQ(reported.size(), 1u);
  content->Transform().SetAnchoredPosition({-1200, 0});
  Frame();
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_NEAR(reported[1], 1, 1e-4);
}

TEST_F(ScrollRectTest, DragCanBeHandedOverOrTakenAway) {
  ScrollRect* scroll = MakeStrip();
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
  EXPECT_EQ(taker->log, (std::vector<std::string>{"begin", "drag", "end"}));

  // A handler on the view that clears the drag target at begin drag: the strip never moves.
  view->AddComponent<DragThief>();
  DragHeld({100, 0}, {-200, 0}, 6);
  EXPECT_FALSE(scroll->Dragging());
  EXPECT_NEAR(X(), at, 1e-3);
  Up({-200, 0});
  Frame();
}

TEST_F(ScrollRectTest, ReportsGraphicsLeavingAndEnteringTheViewport) {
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
  EXPECT_EQ(changes, (std::vector<std::string>{"Tile0 out", "Tile1 out", "Tile4 in", "Tile5 in"}));
  EXPECT_EQ(first->log, std::vector<bool>{true});
  EXPECT_EQ(fifth->log, (std::vector<bool>{true, false}));
}

TEST_F(ScrollRectTest, OcclusionSwitchesOffTilesOutsideOnceInitialised) {
  ScrollRect* scroll = MakeStrip(false, false);
  auto* layout = content->AddComponent<LayoutGroup>(LayoutGroup::Kind::Horizontal);
  layout->padding = {25, 25, 0, 0};
  layout->spacing = {50, 0};
  layout->childAlignment = LayoutGroup::Alignment::MiddleLeft;
  auto* occlusion = view->AddComponent<ScrollRectOcclusion>();
  occlusion->initByUser = true;
  Frame(2);
  auto shown = [&] {
    std::string s;
    for (Node* tile : tiles) s += tile->ActiveSelf() ? '1' : '0';
    return s;
  };
  EXPECT_EQ(shown(), "111111");  // waits for the game
  occlusion->Init();
  EXPECT_EQ(shown(), "110000");
  EXPECT_FALSE(layout->Enabled());
  scroll->SetHorizontalNormalizedPosition(0.5f);
  Frame();
  EXPECT_EQ(shown(), "001100");
  // The gaps stay: the tiles kept their places in the strip.
  EXPECT_NEAR(tiles[2]->Transform().WorldCorners()[0].x - tiles[3]->Transform().WorldCorners()[0].x, -kStep, 1e-3);
}

}  // namespace
}  // namespace Engine::Testing
