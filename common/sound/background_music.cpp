/*
 * Draws a random track number, turns it into an asset path and hands the loaded clip to the shared
 * sound manager.
 */
#include "common/sound/background_music.h"

#include "common/sound/asset_pattern.h"
#include "common/sound/sound_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/random.h"
#include "engine/platform/core/asset_catalog.h"

namespace Common::Sound {

std::string BackgroundMusicNamePart(bool isMain, Engine::Random& random) {
  // Integer ranges exclude their maximum, so the count + 1 includes the last track.
  if (isMain) return "main-" + std::to_string(random.Range(1, kMenuTrackCount + 1));
  // With nine tracks the call is Range(1, 10), which gives 1 to 9; a 7 becomes
  // "Sounds/background/sound-background-7".
  return std::to_string(random.Range(1, kGameTrackCount + 1));
}

std::string BackgroundMusicPath(const std::string& namePart) {
  return FillAssetPattern(kBackgroundMusicPath, namePart);
}

void PlayBackgroundMusic(bool isMain) { PlayBackgroundMusic(isMain, Engine::Random::Global()); }

void PlayBackgroundMusic(bool isMain, Engine::Random& random) {
  std::string path = BackgroundMusicPath(BackgroundMusicNamePart(isMain, random));
  auto clip = Engine::AssetCatalog::Instance().Load<Engine::AudioClip>(path);
  // The clip goes on unchecked because PlayMusic returns early on a null one, before it touches
  // the channel.
  if (SoundManager* manager = SoundManager::Instance()) manager->PlayMusic(clip);
}

}  // namespace Common::Sound
