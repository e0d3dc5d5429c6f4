#include "engine/host/app_host.h"

#include <SDL.h>

#include <chrono>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/host/pointer_hits.h"
#include "engine/input/event_system.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/core/random.h"
#include "engine/platform/core/preferences.h"
#include "engine/render/render_device.h"
#include "engine/ui/draw_pass.h"

namespace Engine {

AppHost::AppHost(Options opts) : options(opts) {
  Random::SeedGlobal(options.seed);
  if (options.headless && !SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  Runtime::Options runtimeOptions;
  runtimeOptions.clock = options.headless ? static_cast<const Clock*>(&simulatedClock) : &realClock;
  runtime = std::make_unique<Runtime>(runtimeOptions);
  RenderDevice::Options deviceOptions;
  deviceOptions.headless = options.headless;
  deviceOptions.width = options.width;
  deviceOptions.height = options.height;
  deviceOptions.fullscreen = options.fullscreen;
  device = RenderDevice::Create(deviceOptions);
  if (!device && !options.headless) {
    Log::Warning("AppHost: no window could be opened; running headless");
    this->options.headless = true;
    deviceOptions.headless = true;
    runtime = nullptr;
    runtimeOptions.clock = &simulatedClock;
    runtime = std::make_unique<Runtime>(runtimeOptions);
    device = RenderDevice::Create(deviceOptions);
  }
  if (device) {
    device->RegisterAssetLoaders();
    drawPass = std::make_unique<DrawPass>(*runtime, *device);
  }
  // A background scene load reads its scene's declared assets on its worker thread.
  runtime->Scenes().SetAssetPreparer([](const std::string& path) { AssetCatalog::Instance().Prepare(path); });
  audio = std::make_unique<AudioSystem>(*runtime, CreateAudioBackend(this->options.headless));
  events = std::make_unique<EventSystem>(*runtime);
  AddColliderRaycaster(*events);
  eventListeners.push_back([this](const SDL_Event& event) { events->HandleSdlEvent(event); });
  AssetCatalog::Instance().RegisterLoader<AudioClip>(
      AudioClip::Extensions(), [](const std::string& path, const std::filesystem::path&, const AssetCatalog::Bytes& bytes) {
        return AudioClip::FromAsset(path, bytes);
      });
}

AppHost::~AppHost() {
  // Scenes go first: their components may still hold textures of the device.
  runtime->Scenes().UnloadAll();
  AssetCatalog::Instance().ClearCache();
  events.reset();
  drawPass.reset();
  audio.reset();
  runtime.reset();
  device.reset();
}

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
      quitRequested = true;
      break;
  }
  for (LifecycleListener& listener : lifecycleListeners) listener(action);
}

void AppHost::RunOneFrame(float delta) {
  if (!options.headless) PumpEvents();
  for (Driver& driver : drivers) driver(*this);
  auto start = std::chrono::steady_clock::now();
  if (options.headless) simulatedClock.Advance(delta);
  runtime->RunFrame(delta);
  auto end = std::chrono::steady_clock::now();
  if (device) device->Present();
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
      if (runtime->Paused()) {
        // In the background nothing runs, as on a phone; keep reading events.
        PumpEvents();
        SDL_Delay(50);
        last = std::chrono::steady_clock::now();
        continue;
      }
    }
    RunOneFrame(delta);
  }
  runtime->Quit();
  Preferences::Save();
  for (Driver& step : shutdownSteps) step(*this);
  return exitCode;
}

}  // namespace Engine
