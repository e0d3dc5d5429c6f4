// Script: scripted input for headless and window runs, one command a line, times in app seconds
// from start, positions in window pixels:
//   2.0 tap 640 360 | 2.5 drag 100 500 900 500 0.6 | 3.0 key back | 3.5 screenshot out/menu.png
//   4.0 dump out/tree.json | 5.0 pause | 5.5 resume | 6.0 quit        ("#" starts a comment)
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

struct ScriptCommand {
  enum class Kind { Tap, Drag, Key, Screenshot, Dump, Pause, Resume, Quit };
  float time = 0;
  Kind kind = Kind::Tap;
  Vec2 from;
  Vec2 to;
  float duration = 0;
  std::string argument;  // key name or output path
  int line = 0;
};

// Nullopt with `error` naming the first bad line ("line 3: ...").
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error);

}  // namespace Engine
