// Polling pointers and the back key, and SDL events turned into the same records.
#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/engine/input/input_fixture.h"

namespace Engine::InputTesting {
namespace {

class PollingTest : public InputFixture {};

TEST_F(PollingTest, PressedHeldReleasedByFrame) {
  struct Expect {
    bool held, pressed, released;
  };
  Vec2 at{100, 200};
  events->InjectPointerDown(2, at);
  Frame();
  // Reads the pointer anew on each call, so it shows the state left by the latest frame.
  auto check = [&](Expect e, const char* when) {
    PointerState s = Input::GetPointer(2);
    EXPECT_EQ(s.held, e.held) << when;
    EXPECT_EQ(s.pressed, e.pressed) << when;
    EXPECT_EQ(s.released, e.released) << when;
  };
  check({true, true, false}, "press frame");
  EXPECT_TRUE(Input::AnyPointerDown());
  EXPECT_EQ(Input::PointerPosition(2), at);
  Frame();
  check({true, false, false}, "held");
  // True in the press frame alone, whereas AnyPointerHeld goes on until the release.
  EXPECT_FALSE(Input::AnyPointerDown());
  EXPECT_TRUE(Input::AnyPointerHeld());
  events->InjectPointerUp(2, at);
  Frame();
  check({false, false, true}, "release frame");
  Frame();
  // Without another event the released flag goes out one frame later.
  check({false, false, false}, "after");
  events->InjectPointerDown(2, at);
  events->InjectPointerUp(2, at);
  Frame();
  // The press and the release are both reported while held is already false, so code that polls
  // held alone would miss such a tap.
  check({false, true, true}, "tap inside one frame");
}

TEST_F(PollingTest, PrimaryPointerIsMouseOrFirstTouch) {
  events->InjectPointerDown(1, {5, 5});
  Frame();
  // Touch 1 is down but does not count: the primary pointer is made of the mouse and touch 0.
  EXPECT_FALSE(Input::GetPrimaryPointer().held);
  events->InjectPointerDown(0, {10, 10});
  Frame();
  EXPECT_TRUE(Input::GetPrimaryPointer().pressed);
  events->InjectPointerMove(kMousePointerId, {30, 40});  // hovering mouse
  Frame();
  // The two are merged: held comes from touch 0, while the position is that of the mouse, which
  // moved last and has no button down.
  EXPECT_TRUE(Input::GetPrimaryPointer().held);
  EXPECT_EQ(Input::GetPrimaryPointer().position, (Vec2{30, 40}));
  events->InjectPointerUp(0, {10, 10});
  Frame();
  EXPECT_TRUE(Input::GetPrimaryPointer().released);
}

TEST_F(PollingTest, BackKeyIsDownForOneFrame) {
  int raised = 0;
  // Adds 1 for the back key and 0 for others, so the event must be raised exactly once.
  events->OnKeyDownEvent.Subscribe([&](Key key) { raised += key == Key::Back; });
  events->InjectKey(Key::Back);
  EXPECT_FALSE(Input::GetKeyDown(Key::Back));  // queued for the next input phase
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Back));
  EXPECT_EQ(raised, 1);
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::Back));
}

TEST_F(PollingTest, SdlEventsBecomePointersAndKeys) {
  Target("Piece", nullptr, {0, 0})->AddComponent<PressLog>();
  SDL_Event e{};
  // A touch in the middle of the window, then the mouse copy SDL makes of it, which is ignored.
  e.type = SDL_FINGERDOWN;
  // SDL's finger ids are arbitrary numbers; fingers are given the lowest free pointer id instead,
  // so this one becomes 0 and finger 42 below becomes 1.
  e.tfinger.fingerId = 987654;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.5f;
  events->HandleSdlEvent(e);
  SDL_Event copy{};
  copy.type = SDL_MOUSEBUTTONDOWN;
  // SDL marks mouse events it makes from touches with this id. Taken as a real mouse, the copy
  // would hold a second pointer for the same finger.
  copy.button.which = SDL_TOUCH_MOUSEID;
  copy.button.button = SDL_BUTTON_LEFT;
  events->HandleSdlEvent(copy);
  SDL_Event second = e;
  second.tfinger.fingerId = 42;
  // Pixel x 128, far to the left of Piece, so this finger is held but leaves no entry in the log.
  second.tfinger.x = 0.1f;
  events->HandleSdlEvent(second);
  Frame();
  EXPECT_TRUE(Input::GetPointer(0).held);
  EXPECT_TRUE(Input::GetPointer(1).held);
  EXPECT_FALSE(Input::GetPointer(kMousePointerId).held);
  // SDL gives finger positions as fractions of the window: half of 1280x720.
  EXPECT_EQ(Input::PointerPosition(0), (Vec2{640, 360}));
  e.type = SDL_FINGERUP;
  events->HandleSdlEvent(e);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_AC_BACK;
  events->HandleSdlEvent(key);
  key.key.repeat = 1;
  events->HandleSdlEvent(key);
  Frame();
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"0 Piece:down", "0 Piece:up", "0 Piece:click"}));
  EXPECT_TRUE(Input::GetKeyDown(Key::Back));
  // The freed id 0 goes to the next finger, so the first finger down is the primary one.
  e.type = SDL_FINGERDOWN;
  // Finger 42 still holds pointer 1 at this point, so 0 is the free one.
  e.tfinger.fingerId = 555;
  events->HandleSdlEvent(e);
  Frame();
  EXPECT_TRUE(Input::GetPointer(0).pressed);
  // Losing focus lets go of the fingers still down; their later events are not theirs any more.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  events->HandleSdlEvent(focus);
  second.type = SDL_FINGERUP;
  events->HandleSdlEvent(second);
  Frame();
  // The release comes from the focus loss, which lets go of finger 555 on pointer 0 as well.
  EXPECT_TRUE(Input::GetPointer(1).released);
  EXPECT_FALSE(Input::AnyPointerHeld());
}

// Uses no fixture, so there is no event system to ask; polling has to answer with an idle state
// rather than fail.
TEST(EventSystemWithoutApp, PollingAnswersNothing) {
  EXPECT_FALSE(Input::GetPointer(0).held);
  EXPECT_FALSE(Input::AnyPointerDown());
  EXPECT_FALSE(Input::GetKeyDown(Key::Back));
}

class LargeWindowTest : public InputFixture {
 public:
  LargeWindowTest() : InputFixture(1920, 1080) {}
};

// The base is 10 px at a height of 720: 10 * 1080 / 720 = 15.
TEST_F(LargeWindowTest, DragThresholdScalesWithHeight) { EXPECT_FLOAT_EQ(events->DragThreshold(), 15.0f); }

}  // namespace
}  // namespace Engine::InputTesting
