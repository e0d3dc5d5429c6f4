#include "engine/testing/test_app.h"

#include <cmath>

#include "engine/core/random.h"

namespace Engine::Testing {

TestApp::TestApp() : TestApp(Options{}) {}

TestApp::TestApp(Options opts) : options(opts) {
  Random::SeedGlobal(options.seed);
  Runtime::Options runtimeOptions;
  runtimeOptions.clock = &clock;
  runtime = std::make_unique<Runtime>(runtimeOptions);
}

TestApp::~TestApp() = default;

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
