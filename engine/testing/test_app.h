// TestApp: a whole app driven headless at a fixed frame delta with a manual clock and a seeded
// random generator, for tests and automated play. Nothing in it waits for real time.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/host/engine_stack.h"

namespace Engine {
class AudioSystem;
class DrawPass;
class EventSystem;
class Node;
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

  Runtime& GetRuntime() { return stack->GetRuntime(); }
  RenderDevice* Device() const { return stack->Device(); }
  DrawPass* Drawing() const { return stack->Drawing(); }
  AudioSystem* Audio() const { return stack->AudioOutput(); }
  SimulatedAudioBackend* SimulatedAudio() const;
  // The input path of real pointers; present when the app draws.
  EventSystem* Events() const { return stack->Events(); }

  // Pointer input through the event system, as a child would give it (window pixels, y down).
  // A tap is a press and a release 3 frames apart; a drag moves once per frame.
  void Tap(Vec2 screen, int pointerId = 0);
  void Drag(Vec2 from, Vec2 to, float seconds, int pointerId = 0);
  void PressBack();
  // The centre of a node's rectangle on screen.
  Vec2 ScreenCenter(const Node* node) const;
  // Taps the centre of the node at `path` ("Canvas/Book/Spot"); false when there is no such node.
  bool TapNode(const std::string& path);
  // The first node of the loaded scenes with that path (root name first).
  Node* FindNode(const std::string& path) const;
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
  std::string ActiveSceneName() const { return stack->GetRuntime().Scenes().ActiveSceneName(); }

 private:
  Options options;
  ManualClock clock;
  std::unique_ptr<EngineStack> stack;
};

}  // namespace Engine::Testing
