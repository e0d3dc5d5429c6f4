// Input: polling of pointers and keys for game code, as seen by this frame's input phase. It reads
// the current EventSystem; without one every answer is "nothing". A pointer is held between its
// press and release; pressed and released are true in the frame the event was processed (both,
// for a tap that went down and up within one frame).
#pragma once
#include "engine/core/math.h"
#include "engine/input/pointer_event_data.h"

namespace Engine {

// The back key: Escape on desktop, the system back button on phones.
enum class Key { Back };

struct PointerState {
  bool held = false;
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame
  Vec2 position;          // window pixels, y down; the last known one
};

class Input {
 public:
  static PointerState GetPointer(int pointerId);
  static Vec2 PointerPosition(int pointerId);
  // The mouse and the first touch (id 0) read as one pointer: "the primary pointer" of game code.
  static PointerState GetPrimaryPointer();
  static bool AnyPointerDown();  // some pointer went down this frame
  static bool AnyPointerHeld();
  static bool GetKeyDown(Key key);  // went down this frame
};

}  // namespace Engine
