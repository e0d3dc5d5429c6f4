#include "engine/host/script_player.h"

#include "engine/ui/draw_pass.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/host/app_host.h"
#include "engine/render/render_device.h"

namespace Engine {

ScriptPlayer::ScriptPlayer(AppHost& h, std::vector<ScriptCommand> c, ScriptInputHooks i)
    : host(h), commands(std::move(c)), hooks(std::move(i)) {
  host.AddDriver([this](AppHost&) { BeforeFrame(); });
  hookId = host.GetRuntime().AddPhaseHook(FramePhase::AfterRender, [this] { AfterDraw(); });
}

ScriptPlayer::~ScriptPlayer() { host.GetRuntime().RemovePhaseHook(hookId); }

void ScriptPlayer::BeforeFrame() {
  float now = host.AppSeconds();
  if (gesture.active) {
    float t = gesture.duration > 0 ? (now - gesture.start) / gesture.duration : 1.0f;
    if (t >= 1.0f) {
      if (hooks.pointerMove) hooks.pointerMove(kScriptPointerId, gesture.to);
      if (hooks.pointerUp) hooks.pointerUp(kScriptPointerId, gesture.to);
      gesture.active = false;
    } else if (hooks.pointerMove) {
      hooks.pointerMove(kScriptPointerId, Vec2::Lerp(gesture.from, gesture.to, t));
    }
  }
  while (next < commands.size() && commands[next].time <= now + 1e-4f && !gesture.active) {
    Start(commands[next++]);
  }
}

void ScriptPlayer::Start(const ScriptCommand& c) {
  switch (c.kind) {
    case ScriptCommand::Kind::Tap:
    case ScriptCommand::Kind::Drag:
      if (hooks.pointerDown) hooks.pointerDown(kScriptPointerId, c.from);
      gesture = {true, host.AppSeconds(), c.kind == ScriptCommand::Kind::Tap ? kTapSeconds : c.duration, c.from, c.to};
      break;
    case ScriptCommand::Kind::Key:
      if (hooks.backKey) hooks.backKey();
      break;
    case ScriptCommand::Kind::Screenshot:
    case ScriptCommand::Kind::Dump:
      afterDraw.push_back(c);
      break;
    case ScriptCommand::Kind::Pause:
      host.SetPaused(true);
      break;
    case ScriptCommand::Kind::Resume:
      host.SetPaused(false);
      break;
    case ScriptCommand::Kind::Quit:
      host.RequestQuit();
      break;
  }
}

void ScriptPlayer::AfterDraw() {
  for (const ScriptCommand& c : afterDraw) {
    std::error_code ec;
    std::filesystem::path path(c.argument);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    bool ok = false;
    if (c.kind == ScriptCommand::Kind::Screenshot) {
      // A frame may have drawn only its changed part; the picture is always the whole scene.
      if (host.Drawing()) host.Drawing()->DrawEverything();
      ok = host.Device() && host.Device()->SaveScreenshot(c.argument);
    } else {
      ok = hooks.dumpTree && hooks.dumpTree(c.argument);
    }
    if (!ok) {
      Log::Error("Script line " + std::to_string(c.line) + ": cannot write " + c.argument);
      failed = true;
    }
  }
  afterDraw.clear();
}

}  // namespace Engine
