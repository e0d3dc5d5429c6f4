// Per registered scene, headless at 1280×720 on the software renderer: the cost of a frame's
// update and of its drawing (median and p99) as ratios to one full-screen texture copy measured
// in the same run, and the time the scene takes to build with its pictures decoded (cold) and
// already cached (warm). Drawing is timed as a second draw of the finished frame; the update is
// the rest of the frame. With PEBBLIX_BENCH_TRACE set, every frame that draws from the scene's
// entry on is printed to stderr with its draw time and rectangles: a median says how much, the
// trace says which frames and what they redraw.
#include "bench/scene_bench.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/bench_app.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"
#include "engine/ui/draw_pass.h"
#include "scene/navigation/scene_class.h"

namespace Pebblix::Bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kCopies = 200;
constexpr std::size_t kMeasuredFrames = 180;
constexpr std::size_t kQuickFrames = 20;
constexpr float kFullSettleSeconds = 3;  // loads and fades are over
constexpr float kQuickSettleSeconds = 1;
constexpr float kLoadingSettleSeconds = 0.1f;  // loading scenes leave by themselves
constexpr float kGiveUpSeconds = 30;
constexpr const char* kMainScene = "MainScene";

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  std::size_t rank = static_cast<std::size_t>(fraction * double(values.size() - 1) + 0.5);
  return values[std::min(rank, values.size() - 1)];
}

double FullScreenCopyMs(Engine::RenderDevice& device) {
  std::vector<std::uint8_t> rgba(std::size_t(device.Width()) * device.Height() * 4, 255);
  for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = std::uint8_t(i / 4);
  auto texture = Engine::Texture::FromPixels(device.Renderer(), device.Width(), device.Height(), rgba.data(), "copy");
  std::vector<double> times;
  for (int i = 0; i < kCopies; ++i) {
    auto start = Clock::now();
    SDL_RenderCopy(device.Renderer(), texture->Handle(), nullptr, nullptr);
    times.push_back(Milliseconds(Clock::now() - start));
  }
  return Percentile(times, 0.5);
}

bool Tracing() {
  static const bool on = std::getenv("PEBBLIX_BENCH_TRACE") != nullptr;
  return on;
}

void TraceFrame(const std::string& scene, float t, const Engine::DrawPass& pass) {
  if (!Tracing() || !pass.DrewLastFrame()) return;
  long area = 0;
  for (const SDL_Rect& r : pass.LastRegions()) area += long(r.w) * r.h;
  std::fprintf(stderr, "trace %s t=%.3f draw_ms=%.3f underlay=%zu area=%ld", scene.c_str(), double(t), pass.LastDrawMs(),
               pass.UnderlaySize(), area);
  for (const SDL_Rect& r : pass.LastRegions()) std::fprintf(stderr, " %d,%d %dx%d", r.x, r.y, r.w, r.h);
  std::fputc('\n', stderr);
}

float SettleSeconds() { return QuickRun() ? kQuickSettleSeconds : kFullSettleSeconds; }

bool IsLoadingScene(const std::string& name) {
  const Scene::SceneClass* type = Scene::SceneClasses::BySceneName(name);
  return name == "LaunchScene" || (type && type->loading);
}

// The steps of one scene's measurement, run as a driver before every frame.
class SceneProbe {
 public:
  explicit SceneProbe(std::string sceneName) : name(std::move(sceneName)) {}

  void BeforeFrame(Engine::AppHost& host) {
    Clock::time_point now = Clock::now();
    double frameMs = Milliseconds(now - frameStart);
    Engine::Runtime& runtime = host.GetRuntime();
    std::string active = runtime.Scenes().ActiveSceneName();
    float t = host.AppSeconds();
    if (t > kGiveUpSeconds) return Done(host);
    switch (step) {
      case Step::Launch:
        if (active == kMainScene && t - stepStart > SettleSeconds()) {
          Engine::AssetCatalog::Instance().ClearCache();
          runtime.Scenes().LoadScene(name);
          Next(Step::BuiltCold, t);
        }
        break;
      case Step::BuiltCold:
        buildColdMs = frameMs;
        Next(Step::Rest, t);
        break;
      case Step::Rest:
        if (t - stepStart > 0.5f) {
          runtime.Scenes().LoadScene(name);
          Next(Step::BuiltWarm, t);
        }
        break;
      case Step::BuiltWarm:
        buildWarmMs = frameMs;
        // Back to the menu, then into the scene the way the app goes there.
        runtime.Scenes().LoadScene(kMainScene);
        Next(Step::Return, t);
        break;
      case Step::Return:
        if (active == kMainScene && t - stepStart > SettleSeconds()) {
          GoToScene(name);
          Next(Step::Settle, t);
        }
        break;
      case Step::Settle:
        if (active == name) TraceFrame(name, t, *host.Drawing());
        if (active == name && t - stepStart > (IsLoadingScene(name) ? kLoadingSettleSeconds : SettleSeconds())) {
          Next(Step::Measure, t);
        }
        break;
      case Step::Measure:
        // The frame that just ran drew in its own Render phase; a still frame draws nothing.
        if (measuring) {
          frame.push_back(frameMs);
          draw.push_back(host.Drawing()->LastDrawMs());
          TraceFrame(name, t, *host.Drawing());
        }
        if (active != name || frame.size() >= (QuickRun() ? kQuickFrames : kMeasuredFrames)) return Done(host);
        measuring = true;
        break;
      case Step::Finished:
        break;
    }
    frameStart = Clock::now();
  }

  std::string name;
  double buildColdMs = 0, buildWarmMs = 0;
  std::vector<double> frame, draw;

 private:
  enum class Step { Launch, BuiltCold, Rest, BuiltWarm, Return, Settle, Measure, Finished };
  void Next(Step s, float t) {
    step = s;
    stepStart = t;
  }
  void Done(Engine::AppHost& host) {
    step = Step::Finished;
    host.RequestQuit();
  }

  Step step = Step::Launch;
  float stepStart = 0;
  bool measuring = false;
  Clock::time_point frameStart = Clock::now();
};

void SceneCost(benchmark::State& state, const std::string& name) {
  for (auto _ : state) {
    BenchApp app(true, kWidth, kHeight);
    Engine::AppHost& host = app.Host();
    if (!host.Device() || !host.Drawing()) {
      state.SkipWithError("no headless renderer");
      return;
    }
    double copyMs = FullScreenCopyMs(*host.Device());
    SceneProbe probe(name);
    host.AddDriver([&probe](Engine::AppHost& h) { probe.BeforeFrame(h); });
    app.Run();
    if (probe.frame.empty()) {
      state.SkipWithError("the scene was never measured");
      return;
    }
    std::vector<double> update;
    for (std::size_t i = 0; i < probe.frame.size(); ++i) update.push_back(std::max(0.0, probe.frame[i] - probe.draw[i]));
    state.SetIterationTime(Percentile(probe.frame, 0.5) / 1000.0);
    state.counters["copy_ms"] = copyMs;
    state.counters["update_median"] = Percentile(update, 0.5) / copyMs;
    state.counters["update_p99"] = Percentile(update, 0.99) / copyMs;
    state.counters["draw_median"] = Percentile(probe.draw, 0.5) / copyMs;
    state.counters["draw_p99"] = Percentile(probe.draw, 0.99) / copyMs;
    state.counters["build_cold_ms"] = probe.buildColdMs;
    state.counters["build_warm_ms"] = probe.buildWarmMs;
    state.counters["frames"] = double(probe.frame.size());
  }
}

}  // namespace

void RegisterSceneBenchmarks(const std::vector<std::string>& scenes) {
  for (const std::string& name : scenes) {
    benchmark::RegisterBenchmark(("Scene/" + name).c_str(), [name](benchmark::State& s) { SceneCost(s, name); })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace Pebblix::Bench
