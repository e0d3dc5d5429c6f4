/*
 * Merges the asset paths of the registered scenes, the sound manager, the push controller and the
 * music tracks into one ordered set, which sorts them and drops repeats.
 */
#include "app/required_assets.h"

#include <algorithm>
#include <set>

#include "common/sound/background_music.h"
#include "common/sound/sound_manager_content.h"
#include "engagement/push_controller_android.h"
#include "engine/core/scene_manager.h"

namespace Pebblix {

std::vector<std::string> RequiredAssets() {
  std::set<std::string> paths;
  for (const std::string& name : Engine::SceneRegistry::Names()) {
    const Engine::SceneDefinition* definition = Engine::SceneRegistry::Find(name);
    // A scene may declare no assets; there is then nothing to call.
    if (!definition || !definition->assets) continue;
    for (const std::string& path : definition->assets()) paths.insert(path);
  }
  for (const std::string& path : Common::Sound::SoundManagerAssets()) paths.insert(path);
  for (const std::string& path : Engagement::PushController_Android::IconAssets()) paths.insert(path);
  // Tracks are numbered from 1 and the count is included: a count of 3 gives main-1 to main-3.
  for (int i = 1; i <= Common::Sound::kMenuTrackCount; ++i) {
    paths.insert(Common::Sound::BackgroundMusicPath("main-" + std::to_string(i)));
  }
  for (int i = 1; i <= Common::Sound::kGameTrackCount; ++i) {
    paths.insert(Common::Sound::BackgroundMusicPath(std::to_string(i)));
  }
  return {paths.begin(), paths.end()};
}

}  // namespace Pebblix
