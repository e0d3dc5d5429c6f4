#include "engine/testing/test_app.h"

#include <cmath>

#include <SDL.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/simulated_audio_backend.h"
#include "engine/core/random.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/render_device.h"
#include "engine/ui/draw_pass.h"

namespace Engine::Testing {

TestApp::TestApp() : TestApp(Options{}) {}

TestApp::TestApp(Options opts) : options(opts) {
  Random::SeedGlobal(options.seed);
  Runtime::Options runtimeOptions;
  runtimeOptions.clock = &clock;
  runtime = std::make_unique<Runtime>(runtimeOptions);
  if (options.width > 0 && options.height > 0) {
    RenderDevice::Options deviceOptions;
    deviceOptions.headless = true;
    deviceOptions.width = options.width;
    deviceOptions.height = options.height;
    device = RenderDevice::Create(deviceOptions);
    if (device) {
      device->RegisterAssetLoaders();
      drawPass = std::make_unique<DrawPass>(*runtime, *device);
    }
  }
  if (options.audio) {
    audio = std::make_unique<AudioSystem>(*runtime, std::make_unique<SimulatedAudioBackend>());
    AssetCatalog::Instance().RegisterLoader<AudioClip>(
        AudioClip::Extensions(), [](const std::string& path, const std::filesystem::path&, const AssetCatalog::Bytes& bytes) {
          return AudioClip::FromAsset(path, bytes);
        });
  }
}

TestApp::~TestApp() {
  // Scenes go first: their components hold textures of the device and voices of the audio.
  runtime->Scenes().UnloadAll();
  AssetCatalog::Instance().ClearCache();
  drawPass.reset();
  audio.reset();
  runtime.reset();
  device.reset();
}

SimulatedAudioBackend* TestApp::SimulatedAudio() const {
  return audio ? audio->BackendAs<SimulatedAudioBackend>() : nullptr;
}

void TestApp::RunFrame() {
  clock.Advance(options.frameDelta);
  runtime->RunFrame(options.frameDelta);
}

void TestApp::RunFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

void TestApp::RunSeconds(float seconds) {
  int frames = static_cast<int>(std::ceil(seconds / options.frameDelta - 1e-4f));
  RunFrames(frames);
}

void TestApp::LoadScene(const std::string& name) {
  runtime->Scenes().LoadScene(name);
  RunFrame();
}

}  // namespace Engine::Testing
