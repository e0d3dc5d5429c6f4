// ScriptPlayer: plays a parsed script against a running host. Taps and drags go through the
// input hooks (the same path as real pointers); screenshots and dumps are taken after the frame
// is drawn. A tap is a press and a release 50 ms apart; a drag moves once per frame, and later
// commands wait for it. At most kCommandsPerFrame commands start in one frame, the rest follow
// in the next frames; a quit whose time has come is never held back by either.
#pragma once
#include <array>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/host/script.h"

namespace Engine {

class AppHost;

struct ScriptInputHooks {
  std::function<void(int pointerId, Vec2 screen)> pointerDown;
  std::function<void(int pointerId, Vec2 screen)> pointerMove;
  std::function<void(int pointerId, Vec2 screen)> pointerUp;
  std::function<void()> backKey;
  // The text a `dump` writes.
  std::function<std::string()> treeDump;
};

class ScriptPlayer {
 public:
  static constexpr float kTapSeconds = 0.05f;
  static constexpr int kScriptPointerId = 0;  // taps and drags; finger N is pointer N
  static constexpr int kCommandsPerFrame = 16;

  ScriptPlayer(AppHost& host, std::vector<ScriptCommand> commands, ScriptInputHooks hooks);
  ~ScriptPlayer();
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  bool Finished() const { return next >= commands.size() && !gesture.active; }
  // A screenshot or dump could not be written.
  bool Failed() const { return failed; }

 private:
  void BeforeFrame();
  void AfterDraw();
  void Start(const ScriptCommand& command);
  void QuitNow();

  AppHost& host;
  std::vector<ScriptCommand> commands;
  ScriptInputHooks hooks;
  std::size_t next = 0;
  struct Gesture {
    bool active = false;
    float start = 0;
    float duration = 0;
    Vec2 from, to;
  } gesture;
  std::array<Vec2, ScriptCommand::kMaxFinger + 1> fingers{};
  float quitTime = std::numeric_limits<float>::infinity();
  std::vector<ScriptCommand> afterDraw;
  int hookId = 0;
  bool failed = false;
};

}  // namespace Engine
