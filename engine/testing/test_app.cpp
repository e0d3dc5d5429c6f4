/*
 * Drives an EngineStack in fixed steps. RunFrame is where the clock and the runtime advance
 * together, and the other running, loading and input methods reach it. Input methods inject an
 * event and then run frames, so the app has had a frame to react before they return. TapNode joins
 * the lookup, the projection to the screen and the tap.
 */
#include "engine/testing/test_app.h"

#include <chrono>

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
  // Seeded before the stack is built, so random draws made during construction follow the seed
  // too.
  Random::SeedGlobal(options.seed);
  EngineStack::Options stackOptions;
  stackOptions.draw = options.width > 0 && options.height > 0;
  stackOptions.headless = true;
  stackOptions.width = options.width;
  stackOptions.height = options.height;
  stackOptions.audio = options.audio ? EngineStack::Audio::Simulated : EngineStack::Audio::None;
  // The stack keeps to this object's clock, which is declared before it and so outlives it on
  // destruction.
  stackOptions.simulatedClock = &clock;
  stack = std::make_unique<EngineStack>(stackOptions);
}

TestApp::~TestApp() = default;

SimulatedAudioBackend* TestApp::SimulatedAudio() const {
  AudioSystem* audio = stack->AudioOutput();
  return audio ? audio->BackendAs<SimulatedAudioBackend>() : nullptr;
}

void TestApp::RunFrame() {
  // App time must not outrun a background load's worker: on a busy machine a load would
  // otherwise take more frames than the test allows it.
  stack->GetRuntime().Scenes().WaitForBackgroundPreparation(std::chrono::seconds(10));
  // The clock moves first, so the frame runs at its new time.
  clock.Advance(options.frameDelta);
  stack->GetRuntime().RunFrame(options.frameDelta);
}

void TestApp::RunFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

void TestApp::RunSeconds(float seconds) {
  // The small subtraction absorbs float rounding: a quotient of 30.00001 gives 30 frames, not 31.
  int frames = static_cast<int>(std::ceil(seconds / options.frameDelta - 1e-4f));
  RunFrames(frames);
}

void TestApp::LoadScene(const std::string& name) {
  stack->GetRuntime().Scenes().LoadScene(name);
  RunFrame();
}

}  // namespace Engine::Testing

namespace Engine::Testing {

void TestApp::Tap(Vec2 screen, int pointerId) {
  EventSystem* events = stack->Events();
  // Without an event system no frames run either, unlike PressBack, which still runs one.
  if (!events) return;
  events->InjectPointerDown(pointerId, screen);
  RunFrames(3);
  events->InjectPointerUp(pointerId, screen);
  RunFrame();
}

void TestApp::Drag(Vec2 from, Vec2 to, float seconds, int pointerId) {
  EventSystem* events = stack->Events();
  if (!events) return;
  events->InjectPointerDown(pointerId, from);
  RunFrame();
  // At least one move, so even a zero-second drag reaches its end. At 1/60, 0.09 s is 5.4 frames,
  // rounded up to 6, and the last step lands exactly on `to`.
  int frames = std::max(1, static_cast<int>(std::ceil(seconds / options.frameDelta)));
  for (int i = 1; i <= frames; ++i) {
    events->InjectPointerMove(pointerId, Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    RunFrame();
  }
  events->InjectPointerUp(pointerId, to);
  RunFrame();
}

void TestApp::PressBack() {
  if (EventSystem* events = stack->Events()) events->InjectKey(Key::Back);
  RunFrame();
}

Vec2 TestApp::ScreenCenter(const Node* node) const {
  if (!node || !stack->Device()) return {};
  Vec2 world = node->Transform().TransformPoint(node->Transform().GetRect().Center());
  RenderDevice* device = stack->Device();
  Camera* camera = Camera::Main();
  Affine2D toScreen = camera ? camera->WorldToScreenMatrix(device->Width(), device->Height())
                             : Camera::DefaultWorldToScreen(device->Width(), device->Height());
  return toScreen.TransformPoint(world);
}

Node* TestApp::FindNode(const std::string& path) const {
  std::size_t slash = path.find('/');
  // With no slash, npos makes this the whole path. "Canvas/Book/Spot" gives root "Canvas" and
  // leaves "Book/Spot" for Find.
  std::string rootName = path.substr(0, slash);
  Runtime& runtime = stack->GetRuntime();
  for (Scene* scene : {runtime.Scenes().ActiveScene(), runtime.Scenes().PersistentScene()}) {
    if (!scene) continue;
    for (Node* root : scene->Roots()) {
      if (root->Name() != rootName) continue;
      Node* found = slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
      // Root names may repeat, so a root lacking the rest of the path does not end the search.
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
