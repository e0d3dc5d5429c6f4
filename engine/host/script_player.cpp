/*
 * Script commands are played in order through one index that only moves forward, using two
 * callbacks registered with the host. BeforeFrame advances the running gesture and then starts the
 * commands that are due; AfterDraw writes the screenshots and dumps that Start queued. While a tap
 * or drag runs, no other command starts, except that a due quit skips ahead. Write failures are
 * logged and remembered without stopping playback.
 */
#include "engine/host/script_player.h"

#include "engine/ui/draw_pass.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/host/app_host.h"
#include "engine/platform/core/output_file.h"
#include "engine/render/render_device.h"

namespace Engine {

namespace {
// Keeps float rounding from delaying a command by a frame: at 1.99995 s a command for 2.0 is
// already due.
constexpr float kTimeSlack = 1e-4f;
}

ScriptPlayer::ScriptPlayer(AppHost& h, std::vector<ScriptCommand> c, ScriptInputHooks i)
    : host(h), commands(std::move(c)), hooks(std::move(i)) {
  for (const ScriptCommand& command : commands) {
    if (command.kind == ScriptCommand::Kind::Quit) {
      quitTime = command.time;
      break;
    }
  }
  host.AddDriver([this](AppHost&) { BeforeFrame(); });
  hookId = host.GetRuntime().AddPhaseHook(FramePhase::AfterRender, [this] { AfterDraw(); });
}

// The hook captures this player, so it must go first, and the host must outlive the player.
ScriptPlayer::~ScriptPlayer() { host.GetRuntime().RemovePhaseHook(hookId); }

void ScriptPlayer::BeforeFrame() {
  float now = host.AppSeconds();
  if (gesture.active) {
    // A drag of 0.6 s begun at 2.5 is at t = 0.5 at 2.8, halfway along. A duration of zero counts
    // as finished, which also avoids the division.
    float t = gesture.duration > 0 ? (now - gesture.start) / gesture.duration : 1.0f;
    if (t >= 1.0f) {
      if (hooks.pointerMove) hooks.pointerMove(kScriptPointerId, gesture.to);
      if (hooks.pointerUp) hooks.pointerUp(kScriptPointerId, gesture.to);
      gesture.active = false;
    } else if (hooks.pointerMove) {
      hooks.pointerMove(kScriptPointerId, Vec2::Lerp(gesture.from, gesture.to, t));
    }
  }
  // The gesture is tested again after each start, so a tap or drag is the last command begun in
  // its frame.
  for (int started = 0; started < kCommandsPerFrame && next < commands.size() &&
                        commands[next].time <= now + kTimeSlack && !gesture.active;
       ++started) {
    Start(commands[next++]);
  }
  if (quitTime <= now + kTimeSlack) QuitNow();
}

void ScriptPlayer::QuitNow() {
  std::size_t left = 0;
  while (next < commands.size() && commands[next].kind != ScriptCommand::Kind::Quit) {
    ++next;
    ++left;
  }
  if (next >= commands.size()) return;
  if (left > 0) {
    Log::Warning("Script line " + std::to_string(commands[next].line) + ": quit with " + std::to_string(left) +
                 " earlier command(s) still waiting; they are not played");
  }
  Start(commands[next++]);
}

void ScriptPlayer::Start(const ScriptCommand& c) {
  switch (c.kind) {
    case ScriptCommand::Kind::Tap:
    case ScriptCommand::Kind::Drag:
      if (hooks.pointerDown) hooks.pointerDown(kScriptPointerId, c.from);
      // Timed from the actual start, not the scripted time, so a command that starts late keeps
      // its full duration.
      gesture = {true, host.AppSeconds(), c.kind == ScriptCommand::Kind::Tap ? kTapSeconds : c.duration, c.from, c.to};
      break;
    case ScriptCommand::Kind::Down:
      // Remembered because an up command carries no position; the release happens where the finger
      // was last put.
      fingers[c.finger] = c.from;
      if (hooks.pointerDown) hooks.pointerDown(c.finger, c.from);
      break;
    case ScriptCommand::Kind::Move:
      fingers[c.finger] = c.from;
      if (hooks.pointerMove) hooks.pointerMove(c.finger, c.from);
      break;
    case ScriptCommand::Kind::Up:
      if (hooks.pointerUp) hooks.pointerUp(c.finger, fingers[c.finger]);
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
      // Stops BeforeFrame from asking for this quit again.
      quitTime = std::numeric_limits<float>::infinity();
      host.RequestQuit();
      break;
  }
}

void ScriptPlayer::AfterDraw() {
  for (const ScriptCommand& c : afterDraw) {
    std::string bytes;
    std::string error;
    if (c.kind == ScriptCommand::Kind::Screenshot) {
      // A frame may have drawn only its changed part; the picture is always the whole scene.
      if (host.Drawing()) host.Drawing()->DrawEverything();
      if (host.Device()) bytes = host.Device()->ScreenshotPng();
      if (bytes.empty()) error = "no picture of the frame to write to " + c.argument;
    } else {
      bytes = hooks.treeDump ? hooks.treeDump() : std::string();
      if (bytes.empty()) error = "no tree to write to " + c.argument;
    }
    std::filesystem::path path(c.argument);
    std::error_code ec;
    // A bare file name has no parent folder to create. Each step runs only while error is empty,
    // so the first failure is the one logged.
    if (error.empty() && path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (error.empty() && ec) error = "cannot create the folder of " + c.argument + ": " + ec.message();
    if (error.empty()) WriteOutputFile(path, bytes, error);
    if (!error.empty()) {
      Log::Error("Script line " + std::to_string(c.line) + ": " + error);
      failed = true;
    }
  }
  afterDraw.clear();
}

}  // namespace Engine
