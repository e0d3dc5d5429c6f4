/*
 * Measures start-up and memory by running this same executable again as a child. The two benchmark
 * functions call RunChild, which starts the child with a mode word and a start time and reads
 * numbers from its stdout through a pipe. In the child, RunChildIfAsked sends the mode to
 * StartupChild or TourChild, each of which hooks a driver into the app's frames, runs the app and
 * prints one line. The two sides agree only on the count and order of those numbers, so a change
 * to a child's printf needs the matching change in its benchmark.
 */
#include "bench/startup_bench.h"

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_app.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/host/frame_stats.h"
#include "engine/host/memory_report.h"
#include "scene/loading/loading_controller.h"
#include "scene/navigation/scene_fader.h"

extern char** environ;

namespace Pebblix::Bench {
namespace {

using Clock = std::chrono::steady_clock;

// RunChild puts this flag in argv[1], where RunChildIfAsked looks for it; the mode follows in
// argv[2] and the start time in argv[3].
constexpr const char* kChildFlag = "--bench-child";
constexpr const char* kMainScene = "MainScene";
constexpr float kLaunchMinimumSeconds = 2;
constexpr float kTourSecondsPerScene = 3;
constexpr float kQuickTourSecondsPerScene = 0.5f;
// StartupChild applies this to the whole run, TourChild to the wait for each scene.
constexpr float kGiveUpSeconds = 30;

// The parent takes the start time and the child subtracts it from its own reading. That works
// because the steady clock on Linux is system-wide, not per process.
double NowNanos() { return double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count()); }

// Runs this executable as a child with `mode`; its stdout's numbers, space separated.
std::vector<double> RunChild(const std::string& mode) {
  std::string self = "/proc/self/exe";
  // Taken before the spawn, so the cost of creating the process counts as start-up time.
  std::string start = std::to_string(NowNanos());
  std::vector<std::string> args{self, kChildFlag, mode, start};
  // These pointers lead into the strings of args, so args must not change until the spawn has
  // returned. The list has to end with a null pointer.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  // The child only writes, so it drops its copy of the read end.
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must close its write end before reading: while it stays open, read never reports
  // end of file and the loop below would hang after the child exits.
  close(out[1]);
  std::string text;
  char buffer[256];
  ssize_t n;
  while (spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, std::size_t(n));
  close(out[0]);
  int status = 0;
  // Reaps the child, but only after its output is drained. Waiting first could deadlock if the
  // child filled the pipe.
  if (spawned == 0) waitpid(pid, &status, 0);
  // A failed spawn, a signal or a nonzero exit code all give an empty list, which the callers
  // recognise by its size.
  if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  std::vector<double> values;
  const char* p = text.c_str();
  char* end = nullptr;
  // strtod skips the spaces and leaves end at p when no number is left. "812.500 2350.000" gives
  // two values, then the loop stops at the newline.
  for (double v = std::strtod(p, &end); end != p; v = std::strtod(p, &end)) {
    values.push_back(v);
    p = end;
  }
  return values;
}

// Child: prints "<first frame ms> <interactive ms>" measured from `startNanos`.
int StartupChild(double startNanos) {
  BenchApp app(false);
  Engine::AppHost& host = app.Host();
  // -1 means not reached yet; if either is still negative after the run, the child exits with 1
  // and the parent discards the result.
  double firstFrame = -1, interactive = -1;
  int calls = 0;
  bool fadedIn = false;
  Scene::SceneFader::OnSceneFadeInEvent().Subscribe([&] { fadedIn = true; });
  host.AddDriver([&](Engine::AppHost& h) {
    // Nanoseconds to milliseconds: 1,500,000,000 ns becomes 1500 ms.
    double sinceStart = (NowNanos() - startNanos) / 1e6;
    // Drivers run before a frame: the second call comes after the first frame was presented.
    if (++calls == 2) firstFrame = sinceStart;
    std::string active = h.GetRuntime().Scenes().ActiveSceneName();
    // Forgets fade-ins that finished in another scene, so that only one seen while the main menu
    // is active counts as interactive.
    if (active != kMainScene) fadedIn = false;
    if (active == kMainScene && fadedIn && interactive < 0) {
      interactive = sinceStart;
      h.RequestQuit();
    }
    if (h.AppSeconds() > kGiveUpSeconds) h.RequestQuit();
  });
  app.Run();
  if (firstFrame < 0 || interactive < 0) return 1;
  std::printf("%.3f %.3f\n", firstFrame, interactive);
  return 0;
}

// Child: prints "<peak RSS KiB> <RSS KiB at the main menu> <scenes reached> <peak texture KiB>
// <texture KiB at the main menu> <font KiB> <audio KiB>" (the last two at the end of the tour).
int TourChild() {
  // In real time, so that every load prepares its pictures on its worker as the window app does.
  BenchApp app(false);
  Engine::AppHost& host = app.Host();
  std::vector<std::string> scenes = BuiltScenes();
  // next is the index of the scene to visit after the current one; reached counts arrivals,
  // including the first one at the main menu.
  std::size_t next = 0, reached = 0;
  std::string wanted = kMainScene;
  float since = 0;
  bool there = false;
  long atMenu = 0, texturesAtMenu = 0, peakTextures = 0;
  host.AddDriver([&](Engine::AppHost& h) {
    float t = h.AppSeconds();
    // Sampled before each frame, also while a scene is still loading.
    peakTextures = std::max(peakTextures, Engine::MeasureMemory().texturesKiB);
    if (!there) {
      there = h.GetRuntime().Scenes().ActiveSceneName() == wanted;
      // Keeps waiting for the wanted scene. After 30 s without it the code falls through and
      // carries on as if it had arrived, but without counting it, so one scene that never opens
      // doesn't stall the tour.
      if (!there && t - since < kGiveUpSeconds) return;
      // Only the first arrival at the menu is recorded, before the tour raises the figures. The
      // resident value is the peak up to that moment.
      if (there && wanted == kMainScene && atMenu == 0) {
        atMenu = Engine::PeakResidentKiB();
        texturesAtMenu = Engine::MeasureMemory().texturesKiB;
      }
      reached += there ? 1 : 0;
      there = true;
      since = t;
    }
    // Stays in the scene for a while before moving on, so that its memory use can build up. The
    // last scene gets its full stay too, as the check for the end of the list comes afterwards.
    if (t - since < (QuickRun() ? kQuickTourSecondsPerScene : kTourSecondsPerScene)) return;
    if (next >= scenes.size()) return h.RequestQuit();
    wanted = scenes[next++];
    there = false;
    // Restarts the clock for the 30 s limit on the next scene.
    since = t;
    GoToScene(wanted);
  });
  Engine::MemoryUsage last;
  // Measured in a shutdown step because the app does its shutdown inside Run, before the values
  // are printed.
  host.AddShutdownStep([&last](Engine::AppHost&) { last = Engine::MeasureMemory(); });
  app.Run();
  // The start at the main menu isn't a tour stop, hence the minus one: the menu and two scenes
  // reached print 2.
  std::printf("%ld %ld %zu %ld %ld %ld %ld\n", Engine::PeakResidentKiB(), atMenu, reached - 1, peakTextures,
              texturesAtMenu, last.fontsKiB, last.audioKiB);
  return 0;
}

// Each iteration is a new child, so no run profits from caches an earlier one filled in its
// process. The reported time is the interactive one, in seconds as manual timing expects.
void Startup(benchmark::State& state) {
  std::vector<double> first, interactive;
  for (auto _ : state) {
    std::vector<double> v = RunChild("startup");
    if (v.size() != 2) {
      state.SkipWithError("the start-up child failed");
      return;
    }
    first.push_back(v[0]);
    interactive.push_back(v[1]);
    state.SetIterationTime(v[1] / 1000.0);
  }
  // Takes its argument by value because it sorts it. With five runs it picks x[2], with a single
  // quick run x[0].
  auto median = [](std::vector<double> x) {
    std::sort(x.begin(), x.end());
    return x[x.size() / 2];
  };
  state.counters["first_frame_ms"] = median(first);
  state.counters["interactive_ms"] = median(interactive);
  // An interactive median of 2350 ms gives 350 ms here: the part not explained by the launch
  // scene's fixed wait.
  state.counters["beyond_minimum_ms"] = median(interactive) - kLaunchMinimumSeconds * 1000;
}

// The time reported is the parent's wall time for the whole child run, most of it the fixed stays
// in the scenes. The counters carry the result; dividing by 1024 turns the child's KiB into MiB.
void PeakMemoryTour(benchmark::State& state) {
  for (auto _ : state) {
    auto start = Clock::now();
    std::vector<double> v = RunChild("tour");
    if (v.size() != 7) {
      state.SkipWithError("the tour child failed");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    state.counters["peak_rss_mb"] = v[0] / 1024.0;
    state.counters["menu_rss_mb"] = v[1] / 1024.0;
    state.counters["scenes"] = v[2];
    state.counters["peak_textures_mb"] = v[3] / 1024.0;
    state.counters["menu_textures_mb"] = v[4] / 1024.0;
    state.counters["fonts_mb"] = v[5] / 1024.0;
    state.counters["audio_mb"] = v[6] / 1024.0;
  }
}

}  // namespace

void RegisterStartupBenchmarks() {
  benchmark::RegisterBenchmark("Startup", Startup)->Iterations(QuickRun() ? 1 : 5)->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("PeakMemoryTour", PeakMemoryTour)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

// When this returns true, exitCode is set and the process has done its work as a child. Without a
// start time it measures from now, which leaves out process creation; an unknown mode gives exit
// code 2.
bool RunChildIfAsked(int argc, char** argv, int& exitCode) {
  if (argc < 3 || std::strcmp(argv[1], kChildFlag) != 0) return false;
  std::string mode = argv[2];
  double start = argc > 3 ? std::strtod(argv[3], nullptr) : NowNanos();
  exitCode = mode == "startup" ? StartupChild(start) : mode == "tour" ? TourChild() : 2;
  return true;
}

}  // namespace Pebblix::Bench
