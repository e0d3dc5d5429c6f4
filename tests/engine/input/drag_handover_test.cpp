// Taking a drag away from a scroll view: clearing the drag target in OnBeginDrag cancels it, and
// TransferDrag hands it to another node, which then gets the whole drag.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/input/input_fixture.h"

namespace Engine::InputTesting {
namespace {

// Logs "begin" before running the hook, so whatever the hook sets off appears after "Strip:begin"
// in the log. The event goes to the hook by reference: clearing pointerDrag there changes the
// event system's own record and not a copy.
class Strip : public DragLog {
 public:
  std::function<void(PointerEventData&)> onBegin;
  void OnBeginDrag(PointerEventData& e) override {
    DragLog::OnBeginDrag(e);
    if (onBegin) onBegin(e);
  }
};

class DragHandoverTest : public InputFixture {
 public:
  // Strip covers y -500..-100 and Part, at its centre, y -350..-250. A press at (0, -300)
  // therefore hits Part, which has no drag handlers, and the drag goes up to Strip. Copy lies off
  // the pointer's path, so what it logs can come only from a transfer.
  DragHandoverTest() {
    Node* strip = Target("Strip", nullptr, {0, -300}, 400);
    this->strip = strip->AddComponent<Strip>();
    Target("Part", strip, {}, 100)->AddComponent<PressLog>();
    Node* copy = Target("Copy", nullptr, {300, 300}, 100);
    copy->AddComponent<DragLog>();
    Frame();
  }
  // Runs a frame after each step so that the two moves stay two drag events. One move is 100
  // canvas units, about 67 px at 720p, so the first already passes the 10 px threshold.
  void Drag() {
    events->InjectPointerDown(0, ScreenOf({0, -300}));
    Frame();
    events->InjectPointerMove(0, ScreenOf({0, -200}));
    Frame();
    events->InjectPointerMove(0, ScreenOf({0, -100}));
    Frame();
    events->InjectPointerUp(0, ScreenOf({0, -100}));
    Frame();
  }
  Strip* strip = nullptr;
};

TEST_F(DragHandoverTest, ClearingTheTargetCancelsTheDrag) {
  strip->onBegin = [](PointerEventData& e) { e.pointerDrag = nullptr; };
  Drag();
  // Part still gets its up, so a pressed look can be undone, but no click: the release at y -100
  // is outside it. Strip gets neither drag nor end.
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"0 Part:down", "0 Strip:init", "0 Strip:begin", "0 Part:up"}));
}

TEST_F(DragHandoverTest, TransferHandsTheWholeDragOver) {
  strip->onBegin = [this](PointerEventData& e) {
    e.pointerDrag = nullptr;
    EXPECT_TRUE(events->TransferDrag(e.pointerId, canvas->Find("Copy")));
  };
  Drag();
  // Copy's begin comes from inside Strip's handler, hence before Part's up. Both moves then reach
  // Copy although the pointer is never over it, and Strip gets no end.
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"0 Part:down", "0 Strip:init", "0 Strip:begin", "0 Copy:begin",
                                                  "0 Part:up", "0 Copy:drag", "0 Copy:drag", "0 Copy:end"}));
}

TEST_F(DragHandoverTest, TransferBeforeTheDragBeginsRedirectsIt) {
  events->InjectPointerDown(0, ScreenOf({0, -300}));
  Frame();
  // Strip has had its init but no begin yet, so it drops out without an end. Copy starts with
  // begin and gets no init of its own.
  EXPECT_TRUE(events->TransferDrag(0, canvas->Find("Copy")));
  EXPECT_FALSE(events->TransferDrag(5, canvas->Find("Copy")));  // no such pointer held
  // Move and release wait for the same frame, and the drag still runs in full: begin, drag, end.
  events->InjectPointerMove(0, ScreenOf({0, -200}));
  events->InjectPointerUp(0, ScreenOf({0, -200}));
  Frame();
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"0 Part:down", "0 Strip:init", "0 Copy:begin", "0 Part:up",
                                                  "0 Copy:drag", "0 Copy:end"}));
}

TEST_F(DragHandoverTest, DestroyedDragTargetEndsQuietly) {
  events->InjectPointerDown(0, ScreenOf({0, -300}));
  events->InjectPointerMove(0, ScreenOf({0, -200}));
  Frame();
  // The first frame has already logged the five entries expected below, so the test is that the
  // move and release after this line add nothing, not even an end.
  DestroyImmediate(canvas->Find("Strip"));
  events->InjectPointerMove(0, ScreenOf({0, -100}));
  events->InjectPointerUp(0, ScreenOf({0, -100}));
  Frame();
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"0 Part:down", "0 Strip:init", "0 Strip:begin", "0 Part:up",
                                                  "0 Strip:drag"}));
  // The pointer itself must still be let go although its drag target is gone.
  EXPECT_FALSE(Input::GetPointer(0).held);
}

// What a handler reads: y down in pixels, y up in the world; the threshold follows the height.
TEST_F(DragHandoverTest, EventDataCarriesPositionsAndDeltas) {
  std::vector<PointerEventData> seen;
  // Stores a copy, a snapshot of the event as it was at begin drag.
  strip->onBegin = [&](PointerEventData& e) { seen.push_back(e); };
  Vec2 press = ScreenOf({0, -300});
  events->InjectPointerDown(0, press);
  Frame();
  events->InjectPointerMove(0, ScreenOf({0, -200}));
  Frame();
  // An ASSERT, since seen[0] below would read past the end of an empty vector.
  ASSERT_EQ(seen.size(), 1u);
  const PointerEventData& e = seen[0];
  EXPECT_EQ(e.pointerId, 0);
  EXPECT_EQ(e.pressPosition, press);
  EXPECT_LT(e.delta.y, 0);  // upwards on the screen
  EXPECT_NEAR(e.worldDelta.y, 100, 0.01);
  EXPECT_NEAR(e.worldPosition.y, -200, 0.01);
  EXPECT_TRUE(e.dragging);
  EXPECT_FALSE(e.eligibleForClick);
  ASSERT_TRUE(e.pointerPressRaycast);
  // The ray cast keeps the node that was hit, Part, even though Strip is the one handling the
  // drag.
  EXPECT_EQ(e.pointerPressRaycast.GetNode()->Name(), "Part");
  EXPECT_FLOAT_EQ(events->DragThreshold(), 10.0f);
}

}  // namespace
}  // namespace Engine::InputTesting
