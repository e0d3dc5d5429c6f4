// Script: scripted input for headless and window runs, one command a line, times in app seconds
// from start, positions in window pixels:
//   2.0 tap 640 360 | 2.5 drag 100 500 900 500 0.6 | 3.0 key back | 3.5 screenshot out/menu.png
//   4.0 dump out/tree.json | 5.0 pause | 5.5 resume | 6.0 quit        ("#" starts a comment)
// Fingers, for several pointers at once: `down ID X Y`, `move ID X Y`, `up ID` with ID 1 to 9
// (taps and drags use a pointer of their own). Lines of the same time act in the same frame:
//   1.0 down 1 300 360 | 1.0 down 2 900 360 | 1.2 move 1 400 360 | 1.5 up 1 | 1.5 up 2
// A finger goes down before it moves or goes up, and not twice without an up between.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

struct ScriptCommand {
  enum class Kind { Tap, Drag, Key, Screenshot, Dump, Pause, Resume, Quit, Down, Move, Up };
  static constexpr int kMaxFinger = 9;
  float time = 0;
  Kind kind = Kind::Tap;
  Vec2 from;
  Vec2 to;
  float duration = 0;
  int finger = 0;        // down, move and up: 1 to kMaxFinger
  std::string argument;  // key name or output path
  int line = 0;
};

// Nullopt with `error` naming the first bad line ("line 3: ...").
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error);

}  // namespace Engine
