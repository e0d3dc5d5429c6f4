// TestApp: a whole app driven headless at a fixed frame delta with a manual clock and a seeded
// random generator, for tests and automated play. Nothing in it waits for real time.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace Engine {
class AudioSystem;
class DrawPass;
class RenderDevice;
class SimulatedAudioBackend;
}  // namespace Engine

namespace Engine::Testing {

class TestApp {
 public:
  struct Options {
    float frameDelta = 1.0f / 60.0f;
    std::uint64_t seed = 1;
    // A headless software renderer of this size with the draw pass; 0 × 0: no drawing.
    int width = 0;
    int height = 0;
    // The simulated audio backend, so tests can ask what is playing.
    bool audio = false;
  };

  TestApp();
  explicit TestApp(Options options);
  ~TestApp();
  TestApp(const TestApp&) = delete;
  TestApp& operator=(const TestApp&) = delete;

  Runtime& GetRuntime() { return *runtime; }
  RenderDevice* Device() const { return device.get(); }
  DrawPass* Drawing() const { return drawPass.get(); }
  AudioSystem* Audio() const { return audio.get(); }
  SimulatedAudioBackend* SimulatedAudio() const;
  ManualClock& Clock() { return clock; }
  float FrameDelta() const { return options.frameDelta; }

  void RunFrame();
  void RunFrames(int count);
  // Whole frames until at least `seconds` of app time have passed.
  void RunSeconds(float seconds);
  // Frames until `condition` holds or `timeoutSeconds` pass; true when it held.
  template <class F>
  bool RunUntil(F&& condition, float timeoutSeconds = 10.0f) {
    float elapsed = 0;
    while (!condition()) {
      if (elapsed >= timeoutSeconds) return false;
      RunFrame();
      elapsed += options.frameDelta;
    }
    return true;
  }

  // Loads a registered scene and runs the frame that performs the switch.
  void LoadScene(const std::string& name);
  std::string ActiveSceneName() const { return runtime->Scenes().ActiveSceneName(); }

 private:
  Options options;
  ManualClock clock;
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<DrawPass> drawPass;
  std::unique_ptr<AudioSystem> audio;
};

}  // namespace Engine::Testing
