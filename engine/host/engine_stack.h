// EngineStack: one running app's engine parts — the runtime, the render device and draw pass, the
// event system with the collider ray caster, the audio system — made in the order they need and
// torn down in reverse (scenes first, so no component outlives the textures or voices it holds).
// The executable's host and the test app both stand on it.
#pragma once
#include <memory>

#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace Engine {

class AudioSystem;
class DrawPass;
class EventSystem;
class RenderDevice;
class ShownPictureSizes;

class EngineStack {
 public:
  enum class Audio { None, Simulated, Device };
  struct Options {
    bool draw = true;
    bool headless = true;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    Audio audio = Audio::Simulated;
    const Clock* realClock = nullptr;       // window runs
    const Clock* simulatedClock = nullptr;  // headless runs
  };

  explicit EngineStack(Options options);
  ~EngineStack();
  EngineStack(const EngineStack&) = delete;
  EngineStack& operator=(const EngineStack&) = delete;

  // True when a window was asked for but none opened, so the app draws headless.
  bool Headless() const { return headless; }
  Runtime& GetRuntime() { return *runtime; }
  RenderDevice* Device() const { return device.get(); }
  DrawPass* Drawing() const { return drawPass.get(); }
  EventSystem* Events() const { return events.get(); }
  AudioSystem* AudioOutput() const { return audio.get(); }

 private:
  bool headless;
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<DrawPass> drawPass;
  std::unique_ptr<ShownPictureSizes> shownSizes;
  std::unique_ptr<EventSystem> events;
  std::unique_ptr<AudioSystem> audio;
};

}  // namespace Engine
