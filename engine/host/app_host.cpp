#include "engine/host/app_host.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/core/preferences.h"

namespace Engine {

AppHost::AppHost(Options opts) : options(opts) {
  Random::SeedGlobal(options.seed);
  Runtime::Options runtimeOptions;
  runtimeOptions.clock = options.headless ? static_cast<const Clock*>(&simulatedClock) : &realClock;
  runtime = std::make_unique<Runtime>(runtimeOptions);
}

AppHost::~AppHost() = default;

void AppHost::RunOneFrame(float delta) {
  for (Driver& driver : drivers) driver(*this);
  auto start = std::chrono::steady_clock::now();
  if (options.headless) simulatedClock.Advance(delta);
  runtime->RunFrame(delta);
  auto end = std::chrono::steady_clock::now();
  stats.Add(std::chrono::duration<double, std::milli>(end - start).count());
}

int AppHost::Run(const std::string& firstScene) {
  if (!runtime->Scenes().LoadScene(firstScene)) return 2;
  auto last = std::chrono::steady_clock::now();
  while (!quitRequested && !runtime->QuitRequested()) {
    if (options.seconds >= 0 && AppSeconds() >= options.seconds - 1e-4f) break;
    float delta = kHeadlessFrameDelta;
    if (!options.headless) {
      auto now = std::chrono::steady_clock::now();
      delta = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    RunOneFrame(delta);
  }
  runtime->Quit();
  Preferences::Save();
  for (Driver& step : shutdownSteps) step(*this);
  return exitCode;
}

}  // namespace Engine
