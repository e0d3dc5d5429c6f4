#include "common/sound/sound_manager_content.h"

#include <memory>

#include "common/sound/asset_pattern.h"
#include "common/sound/sound_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/node.h"
#include "engine/platform/core/asset_catalog.h"

namespace Common::Sound {

namespace {

Engine::AudioSource* MakeChannel(Engine::Node* parent, const char* name, const char* group, bool loop) {
  Engine::Node* node = Engine::Node::Create(name, parent);
  auto* source = node->AddComponent<Engine::AudioSource>();
  source->SetOutputGroup(group);
  source->SetLoop(loop);
  return source;
}

}  // namespace

void ConfigureSoundMixer(Engine::AudioMixer& mixer) {
  for (const char* group : {kMusicGroup, kSoundFXGroup, kSpeechGroup}) {
    // Adding a group again would move it back under Master.
    if (!mixer.HasGroup(group)) mixer.AddGroup(group);
  }
  mixer.ExposeParameter(SoundManager::kMusicVolumeParameter, kMusicGroup);
  mixer.ExposeParameter(SoundManager::kSoundFXVolumeParameter, kSoundFXGroup);
}

std::vector<std::string> SoundManagerAssets() {
  std::vector<std::string> paths;
  for (int i = 1; i <= kClickCount; ++i) paths.push_back(FillAssetPattern(kClickPath, std::to_string(i)));
  return paths;
}

Engine::Node* MakeSoundManager(Engine::Node* parent) {
  Engine::Node* node = Engine::Node::Create("SoundManager", parent);
  Engine::AudioSource* music = MakeChannel(node, "Music", kMusicGroup, true);
  Engine::AudioSource* click = MakeChannel(node, "Click", kSoundFXGroup, false);
  Engine::AudioSource* fx = MakeChannel(node, "FX", kSoundFXGroup, false);
  Engine::AudioSource* speech = MakeChannel(node, "Speech", kSpeechGroup, false);

  std::vector<std::shared_ptr<Engine::AudioClip>> clicks;
  for (const std::string& path : SoundManagerAssets()) {
    // A missing click is warned by the catalog and left out, so every pick sounds.
    if (auto clip = Engine::AssetCatalog::Instance().Load<Engine::AudioClip>(path)) clicks.push_back(std::move(clip));
  }

  // Added last: outside a scene build its creation step runs at once and may move the node.
  auto* manager = node->AddComponent<SoundManager>();
  manager->SetChannels(music, click, fx, speech);
  manager->SetClicks(std::move(clicks));
  if (Engine::AudioSystem* system = Engine::AudioSystem::Current()) {
    ConfigureSoundMixer(*system->Mixer());
    manager->SetMasterMixer(system->Mixer());
  }
  return node;
}

}  // namespace Common::Sound
