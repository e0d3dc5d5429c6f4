#include "engine/testing/test_app.h"

#include <cmath>

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/simulated_audio_backend.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/host/pointer_hits.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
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
  // A background scene load reads its scene's declared assets on its worker thread.
  runtime->Scenes().SetAssetPreparer([](const std::string& path) { AssetCatalog::Instance().Prepare(path); });
  if (options.width > 0 && options.height > 0) {
    RenderDevice::Options deviceOptions;
    deviceOptions.headless = true;
    deviceOptions.width = options.width;
    deviceOptions.height = options.height;
    device = RenderDevice::Create(deviceOptions);
    if (device) {
      device->RegisterAssetLoaders();
      drawPass = std::make_unique<DrawPass>(*runtime, *device);
      events = std::make_unique<EventSystem>(*runtime);
      AddColliderRaycaster(*events);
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
  events.reset();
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

namespace Engine::Testing {

void TestApp::Tap(Vec2 screen, int pointerId) {
  if (!events) return;
  events->InjectPointerDown(pointerId, screen);
  RunFrames(3);
  events->InjectPointerUp(pointerId, screen);
  RunFrame();
}

void TestApp::Drag(Vec2 from, Vec2 to, float seconds, int pointerId) {
  if (!events) return;
  events->InjectPointerDown(pointerId, from);
  RunFrame();
  int frames = std::max(1, static_cast<int>(std::ceil(seconds / options.frameDelta)));
  for (int i = 1; i <= frames; ++i) {
    events->InjectPointerMove(pointerId, Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    RunFrame();
  }
  events->InjectPointerUp(pointerId, to);
  RunFrame();
}

void TestApp::PressBack() {
  if (events) events->InjectKey(Key::Back);
  RunFrame();
}

Vec2 TestApp::ScreenCenter(const Node* node) const {
  if (!node || !device) return {};
  Vec2 world = node->Transform().TransformPoint(node->Transform().GetRect().Center());
  Camera* camera = Camera::Main();
  Affine2D toScreen = camera ? camera->WorldToScreenMatrix(device->Width(), device->Height())
                             : Camera::DefaultWorldToScreen(device->Width(), device->Height());
  return toScreen.TransformPoint(world);
}

Node* TestApp::FindNode(const std::string& path) const {
  std::size_t slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  for (Scene* scene : {runtime->Scenes().ActiveScene(), runtime->Scenes().PersistentScene()}) {
    if (!scene) continue;
    for (Node* root : scene->Roots()) {
      if (root->Name() != rootName) continue;
      Node* found = slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
      if (found) return found;
    }
  }
  return nullptr;
}

bool TestApp::TapNode(const std::string& path) {
  Node* node = FindNode(path);
  if (!node) return false;
  Tap(ScreenCenter(node));
  return true;
}

}  // namespace Engine::Testing
