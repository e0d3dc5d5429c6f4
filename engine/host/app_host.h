// AppHost: owns one running app and its frame loop. Headless runs advance a simulated clock by
// a fixed 1/60 s per frame as fast as the machine allows; window runs use real time, at most
// 60 frames a second, and while the picture is still they sleep until the next input or the
// next thing due (a routine's wait, a delayed destroy), at most kIdleTick at a time. A frame
// that drew nothing is not presented. Drivers (scripted input, the monkey) run before each
// frame. Quitting runs the quit hooks once; SIGTERM and SIGINT quit the same way at the next
// frame, with exit code kSignalExitBase + the signal.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/host/engine_stack.h"
#include "engine/host/frame_stats.h"
#include "engine/platform/services/app_lifecycle.h"

union SDL_Event;

namespace Engine {

class AudioSystem;
class DrawPass;
class EventSystem;
class RenderDevice;

class AppHost {
 public:
  static constexpr float kHeadlessFrameDelta = 1.0f / 60.0f;
  static constexpr int kSignalExitBase = 128;  // as a shell reports a process ended by a signal
  // The longest sleep of a still window: frame hooks that count time themselves still run
  // a few times a second.
  static constexpr double kIdleTick = 0.25;
  static constexpr double kWindowFrameSeconds = 1.0 / 60.0;

  struct Options {
    bool headless = true;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    float seconds = -1;  // app seconds until quit; negative: until asked to quit
    std::uint64_t seed = 1;
  };

  explicit AppHost(Options options);
  ~AppHost();
  AppHost(const AppHost&) = delete;
  AppHost& operator=(const AppHost&) = delete;

  Runtime& GetRuntime() { return stack->GetRuntime(); }
  // Nullptr when no renderer could be made (the app then runs without drawing).
  RenderDevice* Device() const { return stack->Device(); }
  DrawPass* Drawing() const { return stack->Drawing(); }
  EventSystem* Events() const { return stack->Events(); }
  // Every SDL event the host reads goes to these first (input, lifecycle).
  using EventListener = std::function<void(const SDL_Event&)>;
  void AddEventListener(EventListener listener) { eventListeners.push_back(std::move(listener)); }
  const Options& GetOptions() const { return options; }
  // Wall time of each frame (its hooks, drawing and present) and of its drawing alone.
  const FrameStats& Stats() const { return stats; }
  const FrameStats& DrawStats() const { return drawStats; }
  // The drawing of each scene's own frames (by the scene active when the frame ran): a run
  // started in a scene also holds the start's frames, which are not that scene's cost.
  const std::map<std::string, FrameStats>& DrawStatsByScene() const { return drawStatsByScene; }
  // Frames that drew something (a still frame draws nothing).
  std::uint64_t FramesDrawn() const;
  // Process CPU over wall time of the last 10 s, per cent of a core; negative headless (the
  // simulated clock runs as fast as it can, so the figure means nothing there).
  double IdleCpuPercent() const;
  // How long a still window would sleep after the frame that just ran: 0 to run the next frame
  // now, otherwise real seconds, at most kIdleTick.
  double SecondsToSleep() const;
  float AppSeconds() const { return static_cast<float>(stack->GetRuntime().TimeState().unscaledTime); }

  using Driver = std::function<void(AppHost&)>;
  void AddDriver(Driver driver) { drivers.push_back(std::move(driver)); }
  // Also runs while the window app is in the background, where frames stop (due reminders).
  void AddServiceStep(Driver step) { serviceSteps.push_back(std::move(step)); }
  // Runs once after the last frame, before the app is torn down (reports, dumps).
  void AddShutdownStep(Driver step) { shutdownSteps.push_back(std::move(step)); }

  // Loads `firstScene` and runs frames until the time is up or quit was asked. Exit code 0 unless
  // a driver set another with Fail.
  int Run(const std::string& firstScene);
  void RequestQuit() { quitRequested = true; }
  void Fail(int code) { exitCode = code; quitRequested = true; }
  void SetPaused(bool paused);
  // Pause, resume and quit, from the window, the OS or a script; listeners hear each once.
  void ApplyLifecycle(Platform::LifecycleAction action);
  using LifecycleListener = std::function<void(Platform::LifecycleAction)>;
  void AddLifecycleListener(LifecycleListener listener) { lifecycleListeners.push_back(std::move(listener)); }

 private:
  void RunOneFrame(float delta);
  void TraceDrawnFrame(const DrawPass& drawing, double drawMs, std::uint64_t texturesBefore,
                       std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point end);
  void PumpEvents();
  // Window runs: holds the loop until the next frame is due or an event arrives.
  void WaitForNextFrame(std::chrono::steady_clock::time_point frameStart);

  Options options;
  ManualClock simulatedClock;
  SteadyClock realClock;
  std::unique_ptr<EngineStack> stack;
  Runtime* runtime = nullptr;
  std::vector<EventListener> eventListeners;
  std::vector<LifecycleListener> lifecycleListeners;
  Platform::AppLifecycle lifecycle;
  std::vector<Driver> drivers;
  std::vector<Driver> serviceSteps;
  std::vector<Driver> shutdownSteps;
  FrameStats stats;
  FrameStats drawStats;
  std::map<std::string, FrameStats> drawStatsByScene;
  CpuMeter cpu;
  bool quitRequested = false;
  int exitCode = 0;
};

}  // namespace Engine
