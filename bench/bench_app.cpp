/*
 * Sets up the app for benchmarks on a private data folder and offers helpers to list and open its
 * scenes. The constructor's order matters: SDL's drivers and the data folder are chosen before the
 * host is made, and the services are sized from the host's device. The destructor takes these down
 * again, so several apps can follow one another in a process.
 */
#include "bench/bench_app.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "app/scene_table.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/platform/core/build_info.h"
#include "engine/platform/core/data_folder.h"
#include "engine/platform/core/preferences.h"
#include "engine/platform/services/device_services.h"
#include "engine/render/render_device.h"
#include "scene/loading/loading_controller.h"
#include "scene/navigation/scene_class.h"
#include "scene/navigation/scene_controller.h"
#include "scene/navigation/scene_loader.h"

namespace Pebblix::Bench {

std::filesystem::path PackagedAssets() {
  if (const char* env = std::getenv("PEBBLIX_ASSETS")) return env;
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Two steps up from the executable: build/bench/app_bench gives build/assets. If the link cannot
  // be read, the result is the relative path "assets".
  return self.parent_path().parent_path() / "assets";
}

BenchApp::BenchApp(bool headless, int width, int height) {
  Engine::Log::SetConsoleEnabled(false);
  if (!headless) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  // Unlike the video driver, an audio driver already set in the environment is kept.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The process id keeps benches running side by side out of each other's data.
  dataFolder = std::filesystem::temp_directory_path() / ("pebblix-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(dataFolder);
  Engine::DataFolder::SetOverride(dataFolder);
  // Has to follow the override, so that preferences come from the new folder.
  Engine::Preferences::Reload();
  Engine::AssetCatalog::Instance().SetRoot(PackagedAssets());
  Scene::SceneLoader::Reset();  // an earlier app of this process left its history

  Engine::AppHost::Options options;
  options.headless = headless;
  options.width = width;
  options.height = height;
  host = std::make_unique<Engine::AppHost>(options);
  services = Engine::Platform::DeviceServices::Desktop(Engine::DataFolder::Path(), Engine::BuildInfo::ProductName());
  Engine::Platform::DeviceServices::SetCurrent(services.get());
  if (Engine::RenderDevice* device = host->Device()) services->screen.SetSize(device->Width(), device->Height());
  host->AddDriver([this](Engine::AppHost&) { services->Poll(); });
  Scene::SceneControllerBase::SetBackKeySource([] { return Engine::Input::GetKeyDown(Engine::Key::Back); });
  RegisterScenes();
}

BenchApp::~BenchApp() {
  // The host goes first because its driver polls the services; the current pointer is cleared
  // before they are freed.
  host.reset();
  Engine::Platform::DeviceServices::SetCurrent(nullptr);
  services.reset();
  std::error_code ec;
  // The error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(dataFolder, ec);
  Engine::DataFolder::ClearOverride();
}

bool QuickRun() {
  const char* quick = std::getenv("PEBBLIX_BENCH_QUICK");
  return quick && std::string(quick) == "1";
}

int BenchApp::Run() { return host->Run(FirstScene("")); }

std::vector<std::string> BuiltScenes() {
  std::vector<std::string> names = Engine::SceneRegistry::Names();
  const std::string launch = Scene::LoadingScene::LoadingController::kLaunchSceneName;
  // Stable, so the other scenes keep the registry's order: a, launch, b becomes launch, a, b.
  std::stable_partition(names.begin(), names.end(), [&](const std::string& n) { return n == launch; });
  return names;
}

void GoToScene(const std::string& name) {
  const Scene::SceneClass* type = Scene::SceneClasses::BySceneName(name);
  // Loading scenes and names outside the table go straight to the runtime; without a current
  // runtime that request does nothing.
  if (type && !type->loading) {
    Scene::SceneLoader::LoadScene(type);
  } else if (Engine::Runtime* runtime = Engine::Runtime::Current()) {
    runtime->Scenes().LoadScene(name);
  }
}

}  // namespace Pebblix::Bench
