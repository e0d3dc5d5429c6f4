// A headless app with simulated audio, a temporary data folder for Preferences and a temporary
// asset folder holding the click and music tracks as short WAV files. Restart() ends the app and
// starts a new one over the same files, as a user closing and opening it.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/sound/sound_manager.h"
#include "common/sound/sound_manager_content.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/simulated_audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/platform/core/data_folder.h"
#include "engine/platform/core/preferences.h"
#include "engine/testing/test_app.h"

namespace Common::Sound::Testing {

constexpr double kClickSeconds = 0.05;
// Longer than the 1.5 s that the music test lets pass between trips.
constexpr double kTrackSeconds = 4;

class SoundTest : public ::testing::Test {
 protected:
  // The order matters: the data folder is redirected before Preferences are read again, and the
  // assets are written and the catalog pointed at them before the app starts.
  SoundTest() {
    // Counts fixtures within the process. Together with the process id it gives each test its own
    // folder, even when several test processes run at once.
    static int serial = 0;
    folder = std::filesystem::temp_directory_path() /
             ("pebblix-sound-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(folder / "data");
    Engine::DataFolder::SetOverride(folder / "data");
    Engine::Preferences::Reload();

    WriteAssets();
    auto& catalog = Engine::AssetCatalog::Instance();
    previousRoot = catalog.Root();
    catalog.SetRoot(folder / "assets");
    catalog.RegisterLoader<Engine::AudioClip>(Engine::AudioClip::Extensions(), [](auto& path, auto&, auto& bytes) {
      return Engine::AudioClip::FromAsset(path, bytes);
    });
    catalog.ClearCache();
    StartApp();
  }

  ~SoundTest() override {
    // The app ends first, while its assets and data folder are still in place; only then are the
    // shared catalog and preferences turned back.
    StopApp();
    Engine::AssetCatalog::Instance().SetRoot(previousRoot);
    Engine::AssetCatalog::Instance().ClearCache();
    Engine::DataFolder::ClearOverride();
    Engine::Preferences::Reload();
    // The overload with an error code does not throw on a file system error, which matters in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  void StartApp() {
    app = std::make_unique<Engine::Testing::TestApp>();
    // The backend takes its time from the app's clock, so sounds advance only as the app is run.
    // The function reads the app member on each call, so the backend must not outlive the app.
    auto simulated = std::make_unique<Engine::SimulatedAudioBackend>([this] { return app->Clock().Now(); });
    // Keeps a plain pointer for the tests before ownership moves to the audio system. It is valid
    // until StopApp, which resets it to null.
    backend = simulated.get();
    audio = std::make_unique<Engine::AudioSystem>(app->GetRuntime(), std::move(simulated));
  }
  void StopApp() {
    // Audio goes before the app because it was built on the app's runtime and its backend reads
    // the app's clock.
    audio.reset();
    app.reset();
    backend = nullptr;
  }
  // Everything in memory is gone; only the files stay.
  void Restart() {
    StopApp();
    // Dropping the values in memory makes the next app see what was really written to the data
    // folder.
    Engine::Preferences::Reload();
    StartApp();
  }

  // The launch scene's manager, after its first frame.
  SoundManager* BuildManager() {
    MakeSoundManager();
    app->RunFrame();
    return SoundManager::Instance();
  }

  float MixerDecibels(const char* parameter) const {
    // Far outside the levels the tests expect, so a parameter that is not filled in cannot pass
    // for a real one.
    float decibels = 1000;
    audio->Mixer()->GetFloat(parameter, decibels);
    return decibels;
  }

  // Records of the clips started on a mixer group, in order.
  std::vector<std::string> StartedOn(const std::string& group) const {
    std::vector<std::string> clips;
    for (const auto& record : backend->History()) {
      // Ended and stopped clips count too, as this is the history of starts and not what is
      // playing now.
      if (record.group == group) clips.push_back(record.clip);
    }
    return clips;
  }

  // Made in memory, without the catalog. Each call returns a new object, so two clips may share a
  // name without being the same clip.
  static std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, double seconds = 1) {
    return Engine::AudioClip::Silent(name, seconds);
  }

  std::filesystem::path folder;
  std::filesystem::path previousRoot;
  std::unique_ptr<Engine::Testing::TestApp> app;
  Engine::SimulatedAudioBackend* backend = nullptr;
  std::unique_ptr<Engine::AudioSystem> audio;

 private:
  void WriteWav(const std::string& assetPath, double seconds) {
    constexpr int kFrequency = 4000;
    // Silence in mono: a click of 0.05 s has 200 samples and a track of 4 s has 16000.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kFrequency), 0);
    auto bytes = Engine::EncodeWav16(samples, kFrequency, 1);
    std::filesystem::path file = folder / "assets" / (assetPath + ".wav");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteAssets() {
    // Taken from the list that the sound manager's content itself provides, so the clicks written
    // here keep in step with it.
    for (const std::string& path : SoundManagerAssets()) WriteWav(path, kClickSeconds);
    for (int i = 1; i <= 4; ++i)
      WriteWav("Sounds/background/sound-background-main-" + std::to_string(i), kTrackSeconds);
    for (int i = 1; i <= 9; ++i) WriteWav("Sounds/background/sound-background-" + std::to_string(i), kTrackSeconds);
  }
};

}  // namespace Common::Sound::Testing
