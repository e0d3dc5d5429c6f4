// The order of pointer events for taps, drags and several pointers, as a table of gestures.
#include <gtest/gtest.h>

#include "tests/engine/input/input_fixture.h"

namespace Engine::InputTesting {
namespace {

// Frame and Cancel steps leave pointer and world at their defaults, as neither is used for them.
struct Step {
  enum Kind { Down, Move, Up, Cancel, Frame } kind;
  int pointer = 0;
  Vec2 world;  // canvas units
};

// The expected list is the whole log, so an extra event fails the case just as a lost one does.
// The unnamed namespace keeps this type apart from the Case of the hit tests.
struct Case {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> expected;
};

// Targets: "Button" (press and click) inside "Scroll" (drag), "Piece" (press, click and drag),
// "Slot" (drop), "Plain" (click only) and "Key" (press and click). The drag threshold is 10 px at 720p: 15 canvas units.
const Vec2 kButton{-400, 0};
// The targets do not overlap, apart from Button inside Scroll: Button covers x -500..-300, Piece
// -100..100 and Slot 300..500, while Plain lies above Piece at y 250..450 and Key below it at
// -450..-250. A gesture can so be aimed at a single one of them.
const Vec2 kPiece{0, 0};
const Vec2 kSlot{400, 0};
const Vec2 kPlain{0, 350};
const Vec2 kKey{0, -350};

// In pixels, a move of 9 units is 6 and stays a click, while 30 is 20 and starts a drag. Begin and
// the first drag arrive in the same frame. Once a drag has begun the click is lost, even if the
// pointer comes back to where it was pressed. A drop comes between the up and the end, so the
// dragged node can still learn of it in its end handler.
const Case kCases[] = {
    {"tap",
     {{Step::Down, 0, kPiece}, {Step::Frame}, {Step::Up, 0, kPiece}, {Step::Frame}},
     {"0 Piece:down", "0 Piece:init", "0 Piece:up", "0 Piece:click"}},
    {"tap within one frame",
     {{Step::Down, 0, kPiece}, {Step::Up, 0, kPiece}, {Step::Frame}},
     {"0 Piece:down", "0 Piece:init", "0 Piece:up", "0 Piece:click"}},
    {"jitter below the threshold still clicks",
     {{Step::Down, 0, kPiece}, {Step::Frame}, {Step::Move, 0, kPiece + Vec2{9, 0}}, {Step::Frame},
      {Step::Up, 0, kPiece + Vec2{9, 0}}, {Step::Frame}},
     {"0 Piece:down", "0 Piece:init", "0 Piece:up", "0 Piece:click"}},
    {"drag: up before end drag, no click even back at the press point",
     {{Step::Down, 0, kPiece}, {Step::Frame}, {Step::Move, 0, kPiece + Vec2{60, 0}}, {Step::Frame},
      {Step::Move, 0, kPiece}, {Step::Frame}, {Step::Up, 0, kPiece}, {Step::Frame}},
     {"0 Piece:down", "0 Piece:init", "0 Piece:begin", "0 Piece:drag", "0 Piece:drag", "0 Piece:up", "0 Piece:end"}},
    {"drop on a slot",
     {{Step::Down, 0, kPiece}, {Step::Frame}, {Step::Move, 0, kSlot}, {Step::Frame}, {Step::Up, 0, kSlot},
      {Step::Frame}},
     {"0 Piece:down", "0 Piece:init", "0 Piece:begin", "0 Piece:drag", "0 Piece:up", "0 Slot:drop", "0 Piece:end"}},
    {"moves in one frame are one drag",
     {{Step::Down, 0, kPiece}, {Step::Frame}, {Step::Move, 0, kPiece + Vec2{30, 0}},
      {Step::Move, 0, kPiece + Vec2{60, 0}}, {Step::Frame}, {Step::Up, 0, kPiece + Vec2{60, 0}}, {Step::Frame}},
     {"0 Piece:down", "0 Piece:init", "0 Piece:begin", "0 Piece:drag", "0 Piece:up", "0 Piece:end"}},
    {"a scroll view takes the drag from its button: the button is released at once",
     {{Step::Down, 0, kButton}, {Step::Frame}, {Step::Move, 0, kButton + Vec2{0, 80}}, {Step::Frame},
      {Step::Up, 0, kButton}, {Step::Frame}},
     {"0 Button:down", "0 Scroll:init", "0 Scroll:begin", "0 Button:up", "0 Scroll:drag", "0 Scroll:drag",
      "0 Scroll:end"}},
    {"release away from the pressed target: up, no click",
     {{Step::Down, 0, kKey}, {Step::Frame}, {Step::Move, 0, kPiece}, {Step::Frame}, {Step::Up, 0, kPiece},
      {Step::Frame}},
     {"0 Key:down", "0 Key:up"}},
    {"a click handler alone is pressed and clicked",
     {{Step::Down, 0, kPlain}, {Step::Up, 0, kPlain}, {Step::Frame}},
     {"0 Plain:click"}},
    {"two touches at once",
     {{Step::Down, 0, kPlain}, {Step::Down, 1, kPiece}, {Step::Frame}, {Step::Move, 1, kPiece + Vec2{100, 0}},
      {Step::Frame}, {Step::Up, 0, kPlain}, {Step::Frame}, {Step::Up, 1, kPiece + Vec2{100, 0}}, {Step::Frame}},
     {"1 Piece:down", "1 Piece:init", "1 Piece:begin", "1 Piece:drag", "0 Plain:click", "1 Piece:up",
      "1 Piece:end"}},
    {"mouse and touch on the same target",
     {{Step::Down, -1, kPiece}, {Step::Down, 0, kPiece}, {Step::Frame}, {Step::Up, -1, kPiece},
      {Step::Up, 0, kPiece}, {Step::Frame}},
     {"-1 Piece:down", "-1 Piece:init", "0 Piece:down", "0 Piece:init", "-1 Piece:up", "-1 Piece:click",
      "0 Piece:up", "0 Piece:click"}},
    {"cancel: ups and end drags, no click, no drop",
     {{Step::Down, 0, kKey}, {Step::Down, 1, kPiece}, {Step::Frame}, {Step::Move, 1, kSlot}, {Step::Frame},
      {Step::Cancel}, {Step::Frame}, {Step::Up, 0, kKey}, {Step::Frame}},
     {"0 Key:down", "1 Piece:down", "1 Piece:init", "1 Piece:begin", "1 Piece:drag", "0 Key:up", "1 Piece:up",
      "1 Piece:end"}},
    {"up without down is ignored",
     {{Step::Up, 3, kPiece}, {Step::Frame}},
     {}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The scene is built anew for each gesture, so no pointer or log entry carries over from one row
// to the next.
class PointerEventOrderTest : public InputFixture, public ::testing::WithParamInterface<Case> {
 protected:
  PointerEventOrderTest() {
    Node* scroll = Target("Scroll", nullptr, kButton, 300);
    scroll->AddComponent<DragLog>();
    // Press and drag go to different nodes here, so Button gets its up as soon as Scroll begins to
    // drag.
    Target("Button", scroll, {}, 200)->AddComponent<PressLog>();
    Node* piece = Target("Piece", nullptr, kPiece);
    // Piece handles both press and drag, so starting a drag does not release it: its up waits for
    // the real release, just before the end.
    piece->AddComponent<PressLog>();
    piece->AddComponent<DragLog>();
    Target("Slot", nullptr, kSlot)->AddComponent<DropLog>();
    Target("Plain", nullptr, kPlain)->AddComponent<ClickLog>();
    // Key and its parent have no drag handler, so moving from Key to Piece starts no drag. The up
    // still goes to Key, where the press began, and Piece gets nothing.
    Target("Key", nullptr, kKey)->AddComponent<PressLog>();
    Frame();
  }
};

TEST_P(PointerEventOrderTest, DeliversInOrder) {
  for (const Step& step : GetParam().steps) {
    // Also worked out for Frame and Cancel steps, where the result is not used.
    Vec2 screen = ScreenOf(step.world);
    switch (step.kind) {
      case Step::Down: events->InjectPointerDown(step.pointer, screen); break;
      case Step::Move: events->InjectPointerMove(step.pointer, screen); break;
      // A release at a new place also counts as movement: Scroll gets a second drag because Button
      // is let go 80 units from the last move. Released where the last move ended, as in the drop
      // case, there is no further drag.
      case Step::Up: events->InjectPointerUp(step.pointer, screen); break;
      // Lets go of both pointers without a drop, though pointer 1 is over Slot by then. The later
      // up for pointer 0 finds nothing held and adds nothing.
      case Step::Cancel: events->CancelAllPointers(); break;
      // Steps between two frames are handled together and in order, which is how a tap fits into
      // one frame and two moves become one drag.
      case Step::Frame: Frame(); break;
    }
  }
  EXPECT_EQ(EventLog(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Gestures, PointerEventOrderTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           // Spaces, colons and commas become underscores, so two names must
                           // differ in more than punctuation.
                           std::string name = info.param.name;
                           for (char& c : name) if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace Engine::InputTesting
