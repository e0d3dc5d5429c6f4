// SoundOfAnimalUtils: the table of animal recordings by key and the pick of one recording. The
// table's counts are what the game was designed for; a pick never names a file that is not
// packaged (the real recordings are counted by Common::AnimalRecordings). A few animals have no
// recording of their own: some borrow a near kind's (a stand-in), some have a made sound of ours.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "minigames/base/minigame_item.h"

namespace Engine {
class AudioClip;
}

namespace Pebblix::Minigames::SoundOfAnimals {

class SoundOfAnimalUtils {
 public:
  static constexpr const char* kSoundPath = "Sounds/animals/sound-animal-{0}-{1}";
  // Our own sounds of the animals no recording exists for.
  static constexpr const char* kMadeSoundPath = "Sounds/games/soundsOfAnimals/sound-animal-{0}";

  static const std::map<std::string, MinigameItem>& animals();
  // The key whose recordings an animal borrows; the animal's own key when it has no stand-in.
  static std::string RecordingKey(const std::string& animalName);
  // The keys with a made sound of ours, and its path.
  static const std::vector<std::string>& MadeSoundKeys();
  static std::string MadeSoundPath(const std::string& key);

  // The path of one recording (or made sound) of the animal; "" when it has none.
  static std::string PickSoundPath(const std::string& animalName);
  static std::shared_ptr<Engine::AudioClip> GetSound(const std::string& animalName);
};

}  // namespace Pebblix::Minigames::SoundOfAnimals
