#include "engine/host/engine_stack.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/simulated_audio_backend.h"
#include "engine/core/log.h"
#include "engine/host/pointer_hits.h"
#include "engine/input/event_system.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/render_device.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/draw_pass.h"
#include "engine/ui/shown_picture_sizes.h"
#include "engine/vector_ui/vector_asset_loader.h"
#include "engine/vector_ui/vector_region_raycaster.h"

namespace Engine {
namespace {

// Pictures are the app's large blocks and live for a scene. glibc's moving mmap threshold put
// them on the heap once the first was freed, where a freed one stayed resident; from the mmap
// threshold up they are mapped and go back at once. The trim threshold is raised with it so
// that a frame's smaller buffers do not shrink and grow the heap every frame.
void TuneHeapForPictures() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  mallopt(M_TRIM_THRESHOLD, 32 << 20);
#endif
}

// What the previous scene freed below the heap's top stays resident until given back.
void GiveBackFreedHeap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

EngineStack::EngineStack(Options options) : headless(options.headless) {
  TuneHeapForPictures();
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
  // With the real clock pictures are decoded there too, so the main thread only uploads them.
  // Headless runs keep decoding on the main thread: their app time runs ahead of the worker's
  // real time, and a load must take the same frames on every machine.
  const bool decodeOnWorker = !headless;
  runtime->Scenes().SetAssetPreparer([decodeOnWorker](const std::string& path) {
    if (decodeOnWorker && TextureCache::Instance().PrepareOnWorker(path)) return;
    AssetCatalog::Instance().Prepare(path);
  });
  runtime->Scenes().OnSceneSwitching.Subscribe([] { AssetCatalog::Instance().BeginSceneSwitch(); });
  runtime->Scenes().OnSceneLoaded.Subscribe([](Scene&) {
    AssetCatalog::Instance().EndSceneSwitch();
    TextureCache::Instance().DropPrepared();
    GiveBackFreedHeap();
  });
  if (device) {
    device->RegisterAssetLoaders();
    RegisterVectorAssetLoader();
    drawPass = std::make_unique<DrawPass>(*runtime, *device);
    shownSizes = std::make_unique<ShownPictureSizes>(*runtime, *drawPass);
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
  TextureCache::Instance().Clear();
  events.reset();
  shownSizes.reset();
  drawPass.reset();
  audio.reset();
  runtime.reset();
  device.reset();
}

}  // namespace Engine
