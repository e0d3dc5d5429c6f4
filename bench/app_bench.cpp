// The app's benchmarks in one executable: start-up, peak memory over a scene tour, per-scene
// frame and build cost, and the save file. Numbers are reported, never judged: nothing here
// fails on a value. tools/bench-summary runs it and prints one table.
#include <benchmark/benchmark.h>

#include "app/scene_table.h"
#include "bench/bench_app.h"
#include "bench/save_bench.h"
#include "bench/scene_bench.h"
#include "bench/startup_bench.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
  int childCode = 0;
  if (Pebblix::Bench::RunChildIfAsked(argc, argv, childCode)) return childCode;
  Engine::Log::SetConsoleEnabled(false);
  Pebblix::RegisterScenes();
  Pebblix::Bench::RegisterStartupBenchmarks();
  Pebblix::Bench::RegisterSceneBenchmarks(Pebblix::Bench::BuiltScenes());
  Pebblix::Bench::RegisterSaveBenchmarks();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
