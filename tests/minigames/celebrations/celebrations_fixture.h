// A headless app that draws (so that taps reach the event system) with simulated audio, a
// canvas and the sound manager of the launch scene, seeded so that every run is the same.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/sound/sound_manager.h"
#include "common/sound/sound_manager_content.h"
#include "common/utils/thread_safe_random.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/simulated_audio_backend.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/input/event_system.h"
#include "engine/testing/test_app.h"
#include "engine/ui/image.h"
#include "scene/content/scene_content.h"

namespace Pebblix::Minigames::Testing {

class CelebrationsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  CelebrationsTest() {
    Common::Utils::ThreadSafeRandom::Seed(17);
    Engine::Testing::TestApp::Options options;
    options.width = 640;
    options.height = 360;
    options.audio = true;
    app = std::make_unique<Engine::Testing::TestApp>(options);
    Scene::Content::MakeCamera(Engine::Color::Black());
    canvas = Scene::Content::MakeCanvas("Canvas");
    Common::Sound::MakeSoundManager();
    app->RunFrame();
  }
  ~CelebrationsTest() override { Common::Utils::ThreadSafeRandom::ClearSeed(); }

  float Now() const { return Engine::Time::TimeSinceStartup(); }

  // The clips started on the effects and click channels, in order.
  std::vector<std::string> Heard(const std::string& group) const {
    std::vector<std::string> clips;
    for (const auto& record : app->SimulatedAudio()->History()) {
      if (record.group == group) clips.push_back(record.clip);
    }
    return clips;
  }

  // A one-shot particle effect that lives about `seconds`, as a template made from an inactive node.
  Engine::Node* MakeEffectSource(const std::string& name, float seconds) {
    if (!templates) {
      templates = Scene::Content::MakeNode(canvas, "Templates", {0, 0}, {10, 10});
      templates->SetActive(false);
    }
    // Active itself, as a stored template is, but idle under the inactive holder.
    Engine::Node* source = Scene::Content::MakeNode(templates, name, {0, 0}, {10, 10});
    auto* system = source->AddComponent<Engine::ParticleSystem>();
    system->looping = false;
    system->duration = 0.05f;
    system->rateOverTime = 0;
    system->bursts = {{0, 5, 1, 0}};
    system->startLifetime = {seconds};
    return source;
  }

  // Presses at the node's centre and runs the frame that delivers it; the release follows later.
  void PressOn(const Engine::Node* node) {
    pressedAt = app->ScreenCenter(node);
    app->Events()->InjectPointerDown(0, pressedAt);
    app->RunFrame();
  }
  void Release() {
    app->Events()->InjectPointerUp(0, pressedAt);
    app->RunFrame();
  }

  std::unique_ptr<Engine::Testing::TestApp> app;
  Engine::Node* canvas = nullptr;
  Engine::Node* templates = nullptr;
  Engine::Vec2 pressedAt;
};

}  // namespace Pebblix::Minigames::Testing
