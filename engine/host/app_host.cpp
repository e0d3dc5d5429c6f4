/*
 * Drives an engine stack frame by frame. Run loads the first scene, then each pass checks for a
 * quit signal and the time limit, works out a delta, runs one frame and, in a window, waits for
 * the next. Window events go to the listeners and then to the lifecycle tracker, whose actions
 * meet the scripted ones in ApplyLifecycle. Quitting sets a flag that the loop tests between
 * frames, so a frame under way is finished before the shutdown sequence starts.
 */
#include "engine/host/app_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/host/quit_signals.h"
#include "engine/input/event_system.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"
#include "engine/ui/draw_pass.h"
#include "engine/core/random.h"
#include "engine/platform/core/preferences.h"

namespace Engine {

AppHost::AppHost(Options opts) : options(opts) {
  // Seeded before the stack exists, so random numbers drawn while it is built already follow the
  // seed.
  Random::SeedGlobal(options.seed);
  // A driver already set in the environment wins over the dummy one. The choice has to stand
  // before the stack makes its render device.
  if (options.headless && !SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // SDL would turn the signals into a quit event that a headless run never reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  QuitSignals::Install();
  EngineStack::Options stackOptions;
  stackOptions.headless = options.headless;
  stackOptions.width = options.width;
  stackOptions.height = options.height;
  stackOptions.fullscreen = options.fullscreen;
  stackOptions.audio = EngineStack::Audio::Device;
  stackOptions.realClock = &realClock;
  stackOptions.simulatedClock = &simulatedClock;
  stack = std::make_unique<EngineStack>(stackOptions);
  runtime = &stack->GetRuntime();
  // The stack falls back to headless when no window opens, and the loop must follow: the runtime
  // then reads the simulated clock, which only RunOneFrame's headless branch advances.
  options.headless = stack->Headless();
  if (EventSystem* events = stack->Events()) {
    eventListeners.push_back([events](const SDL_Event& event) { events->HandleSdlEvent(event); });
  }
  if (DrawPass* drawing = stack->Drawing()) {
    // The window system may drop what the window showed; the next frame draws it whole.
    eventListeners.push_back([drawing](const SDL_Event& event) {
      if (event.type != SDL_WINDOWEVENT) return;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: drawing->RequestFullRedraw(); break;
        default: break;
      }
    });
  }
}

std::uint64_t AppHost::FramesDrawn() const {
  DrawPass* drawing = stack->Drawing();
  return drawing ? drawing->FramesDrawn() : 0;
}

double AppHost::IdleCpuPercent() const { return options.headless ? -1 : cpu.PercentOver(CpuMeter::kKeptSeconds); }

double AppHost::SecondsToSleep() const {
  DrawPass* drawing = stack->Drawing();
  // A picture that was just drawn may still be moving, so the next frame follows without a sleep.
  // A still one waits, say 0.1 s for a routine due then, or 0.25 s when the next wake is 3 s off.
  if (drawing && drawing->DrewLastFrame()) return 0;
  return std::min(kIdleTick, runtime->SecondsUntilNextWake());
}

// Waits until the later of the frame cap and the end of the sleep. A drawn frame that took 4 ms
// waits about 12.7 ms, rounded up to 13; a still one with nothing due sleeps 250 ms more, but an
// event at 10 ms leaves just the 6.7 ms of the cap.
void AppHost::WaitForNextFrame(std::chrono::steady_clock::time_point frameStart) {
  using namespace std::chrono;
  auto due = frameStart + duration_cast<steady_clock::duration>(duration<double>(kWindowFrameSeconds));
  auto wake = steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(SecondsToSleep()));
  auto until = std::max(due, wake);
  auto left = until - steady_clock::now();
  if (left <= steady_clock::duration::zero()) return;
  // Rounded up: waking early would only run a frame with nothing due yet.
  int ms = static_cast<int>(std::ceil(duration<double, std::milli>(left).count()));
  // Input cuts a still wait short; the frame cap is kept even then.
  if (SDL_WaitEventTimeout(nullptr, ms) == 1) {
    // The null event pointer above left the event in the queue, so PumpEvents still reads it in
    // the next pass.
    auto capLeft = due - steady_clock::now();
    if (capLeft > steady_clock::duration::zero()) SDL_Delay(static_cast<Uint32>(std::ceil(duration<double, std::milli>(capLeft).count())));
  }
}

AppHost::~AppHost() { QuitSignals::Uninstall(); }

void AppHost::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    for (EventListener& listener : eventListeners) listener(event);
    ApplyLifecycle(lifecycle.OnEvent(event));
  }
}

void AppHost::SetPaused(bool paused) {
  ApplyLifecycle(paused ? Platform::LifecycleAction::Pause : Platform::LifecycleAction::Resume);
}

void AppHost::ApplyLifecycle(Platform::LifecycleAction action) {
  using Platform::LifecycleAction;
  switch (action) {
    case LifecycleAction::None: return;
    case LifecycleAction::Pause:
      if (runtime->Paused()) return;
      runtime->SetPaused(true);
      break;
    case LifecycleAction::Resume:
      if (!runtime->Paused()) return;
      runtime->SetPaused(false);
      break;
    case LifecycleAction::Quit:
      // A phone always sends the app to the background before it ends; so does the desktop.
      if (!runtime->Paused()) ApplyLifecycle(LifecycleAction::Pause);
      quitRequested = true;
      break;
  }
  // Listeners run after the runtime's state has changed, and a repeated pause or resume has
  // returned before this. A quit from the running state reaches them as Pause, then Quit.
  for (LifecycleListener& listener : lifecycleListeners) listener(action);
}

namespace {
// PEBBLIX_DRAW_TRACE prints every drawn frame: a median says how much, the trace says which frames
// and where their time went.
bool DrawTracing() {
  static const bool on = std::getenv("PEBBLIX_DRAW_TRACE") != nullptr;
  return on;
}
}  // namespace

void AppHost::TraceDrawnFrame(const DrawPass& drawing, double drawMs, std::uint64_t texturesBefore,
                              std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point end) {
  if (!DrawTracing()) return;
  long area = 0;
  for (const SDL_Rect& r : drawing.LastRegions()) area += long(r.w) * r.h;
  std::fprintf(stderr,
               "draw-trace %s t=%.3f frame_ms=%.3f draw_ms=%.3f measure_ms=%.3f bake_ms=%.3f present_ms=%.3f "
               "textures_made=%llu area=%ld",
               runtime->Scenes().ActiveSceneName().c_str(), double(AppSeconds()),
               std::chrono::duration<double, std::milli>(end - start).count(), drawMs, drawing.LastMeasureMs(),
               drawing.LastBakeMs(), drawMs - drawing.LastDrawMs(),
               static_cast<unsigned long long>(Texture::Made() - texturesBefore), area);
  for (const SDL_Rect& r : drawing.LastRegions()) std::fprintf(stderr, " %d,%d %dx%d", r.x, r.y, r.w, r.h);
  std::fputc('\n', stderr);
}

void AppHost::RunOneFrame(float delta) {
  if (!options.headless) PumpEvents();
  for (Driver& driver : drivers) driver(*this);
  for (Driver& step : serviceSteps) step(*this);
  // Timing starts after events, drivers and service steps, so the frame statistics leave their
  // cost out.
  auto start = std::chrono::steady_clock::now();
  if (options.headless) simulatedClock.Advance(delta);
  std::uint64_t texturesBefore = Texture::Made();
  runtime->RunFrame(delta);
  DrawPass* drawing = stack->Drawing();
  double drawMs = drawing ? drawing->LastDrawMs() : 0;
  if (RenderDevice* device = stack->Device(); device && (!drawing || drawing->DrewLastFrame())) {
    auto presentStart = std::chrono::steady_clock::now();
    if (drawing) {
      device->Present(drawing->LastRegions());
    } else {
      device->Present();
    }
    drawMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - presentStart).count();
  }
  auto end = std::chrono::steady_clock::now();
  if (drawing && drawing->DrewLastFrame()) TraceDrawnFrame(*drawing, drawMs, texturesBefore, start, end);
  stats.Add(std::chrono::duration<double, std::milli>(end - start).count());
  drawStats.Add(drawMs);
  drawStatsByScene[runtime->Scenes().ActiveSceneName()].Add(drawMs);
  if (!options.headless) cpu.Sample();
}

int AppHost::Run(const std::string& firstScene) {
  if (!runtime->Scenes().LoadScene(firstScene)) return 2;
  // Taken after the load, so the first window delta does not hold the loading time.
  auto last = std::chrono::steady_clock::now();
  while (!quitRequested && !runtime->QuitRequested()) {
    if (int signal = QuitSignals::Received()) {
      Log::Info("AppHost: quitting on signal " + std::to_string(signal));
      // SIGINT (2) gives 130 and SIGTERM (15) gives 143.
      exitCode = kSignalExitBase + signal;
      ApplyLifecycle(Platform::LifecycleAction::Quit);
      break;
    }
    // Summed float steps can fall just short of the limit; the small margin keeps that from
    // costing one frame more.
    if (options.seconds >= 0 && AppSeconds() >= options.seconds - 1e-4f) break;
    float delta = kHeadlessFrameDelta;
    if (!options.headless) {
      auto now = std::chrono::steady_clock::now();
      delta = std::chrono::duration<float>(now - last).count();
      last = now;
      // A paused headless run skips this and goes on through RunOneFrame, so its drivers can still
      // resume it.
      if (runtime->Paused()) {
        // In the background nothing runs, as on a phone; keep reading events.
        PumpEvents();
        for (Driver& step : serviceSteps) step(*this);
        SDL_Delay(50);
        // Restarted here so that the time in the background does not arrive as one large delta on
        // resume.
        last = std::chrono::steady_clock::now();
        continue;
      }
    }
    auto frameStart = std::chrono::steady_clock::now();
    RunOneFrame(delta);
    if (!options.headless) WaitForNextFrame(frameStart);
  }
  if (!runtime->Paused()) ApplyLifecycle(Platform::LifecycleAction::Pause);
  // Quit comes before the save, so preferences written by quit hooks are kept. Shutdown steps come
  // last and may still change the exit code through Fail.
  runtime->Quit();
  Preferences::Save();
  for (Driver& step : shutdownSteps) step(*this);
  return exitCode;
}

}  // namespace Engine
