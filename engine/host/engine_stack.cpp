#include "engine/host/engine_stack.h"

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/simulated_audio_backend.h"
#include "engine/core/log.h"
#include "engine/host/pointer_hits.h"
#include "engine/input/event_system.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/render_device.h"
#include "engine/ui/draw_pass.h"
#include "engine/vector_ui/vector_asset_loader.h"
#include "engine/vector_ui/vector_region_raycaster.h"

namespace Engine {

EngineStack::EngineStack(Options options) : headless(options.headless) {
  if (options.draw) {
    RenderDevice::Options deviceOptions;
    deviceOptions.headless = options.headless;
    deviceOptions.width = options.width;
    deviceOptions.height = options.height;
    deviceOptions.fullscreen = options.fullscreen;
    device = RenderDevice::Create(deviceOptions);
    if (!device && !options.headless) {
      Log::Warning("EngineStack: no window could be opened; running headless");
      headless = true;
      deviceOptions.headless = true;
      device = RenderDevice::Create(deviceOptions);
    }
  }
  Runtime::Options runtimeOptions;
  runtimeOptions.clock = headless ? options.simulatedClock : options.realClock;
  runtime = std::make_unique<Runtime>(runtimeOptions);
  // A background scene load reads its scene's declared assets on its worker thread.
  runtime->Scenes().SetAssetPreparer([](const std::string& path) { AssetCatalog::Instance().Prepare(path); });
  if (device) {
    device->RegisterAssetLoaders();
    RegisterVectorAssetLoader();
    drawPass = std::make_unique<DrawPass>(*runtime, *device);
    events = std::make_unique<EventSystem>(*runtime);
    AddColliderRaycaster(*events);
    AddVectorRegionRaycaster(*events);
  }
  if (options.audio != Audio::None) {
    auto backend = options.audio == Audio::Device ? CreateAudioBackend(headless)
                                                  : std::unique_ptr<AudioBackend>(std::make_unique<SimulatedAudioBackend>());
    audio = std::make_unique<AudioSystem>(*runtime, std::move(backend));
    AssetCatalog::Instance().RegisterLoader<AudioClip>(
        AudioClip::Extensions(), [](const std::string& path, const std::filesystem::path&, const AssetCatalog::Bytes& bytes) {
          return AudioClip::FromAsset(path, bytes);
        });
  }
}

EngineStack::~EngineStack() {
  runtime->Scenes().UnloadAll();
  AssetCatalog::Instance().ClearCache();
  events.reset();
  drawPass.reset();
  audio.reset();
  runtime.reset();
  device.reset();
}

}  // namespace Engine
