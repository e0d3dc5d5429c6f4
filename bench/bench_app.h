// BenchApp: the app as the executable sets it up (data folder, packaged assets, device services,
// the scene table), for benchmarks that run it in-process or in a child of the bench. The assets
// come from $PEBBLIX_ASSETS, else <build>/assets beside the bench; the data folder is a fresh
// temporary one, removed with the BenchApp.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/app_host.h"

namespace Engine::Platform {
class DeviceServices;
}

namespace Pebblix::Bench {

class BenchApp {
 public:
  // headless: the simulated clock at 1/60 s a frame; otherwise a window on SDL's dummy video
  // driver with the real clock, as a phone would run it.
  BenchApp(bool headless, int width = 1280, int height = 720);
  ~BenchApp();
  BenchApp(const BenchApp&) = delete;
  BenchApp& operator=(const BenchApp&) = delete;

  Engine::AppHost& Host() { return *host; }
  // Runs the app from the launch scene until a driver quits it.
  int Run();

 private:
  std::filesystem::path dataFolder;
  std::unique_ptr<Engine::AppHost> host;
  std::unique_ptr<Engine::Platform::DeviceServices> services;
};

// Every registered scene, the launch scene first.
std::vector<std::string> BuiltScenes();
// Loads a scene the way the app reaches it: table scenes through the scene loader, the others
// (launch, loading, developer scenes) by name.
void GoToScene(const std::string& name);
std::filesystem::path PackagedAssets();
// PEBBLIX_BENCH_QUICK=1: short runs that only keep the benchmarks working (CI).
bool QuickRun();

}  // namespace Pebblix::Bench
