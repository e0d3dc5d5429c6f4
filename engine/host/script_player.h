// ScriptPlayer: plays a parsed script against a running host. Taps and drags go through the
// input hooks (the same path as real pointers); screenshots and dumps are taken after the frame
// is drawn. A tap is a press and a release 50 ms apart; a drag moves once per frame.
#pragma once
#include <functional>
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
  std::function<bool(const std::string& path)> dumpTree;
};

class ScriptPlayer {
 public:
  static constexpr float kTapSeconds = 0.05f;
  static constexpr int kScriptPointerId = 0;

  ScriptPlayer(AppHost& host, std::vector<ScriptCommand> commands, ScriptInputHooks hooks);
  ~ScriptPlayer();
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  bool Finished() const { return next >= commands.size() && !gesture.active; }
  bool Failed() const { return failed; }

 private:
  void BeforeFrame();
  void AfterDraw();
  void Start(const ScriptCommand& command);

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
  std::vector<ScriptCommand> afterDraw;
  int hookId = 0;
  bool failed = false;
};

}  // namespace Engine
