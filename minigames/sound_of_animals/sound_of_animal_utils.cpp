#include "minigames/sound_of_animals/sound_of_animal_utils.h"

#include <algorithm>
#include <random>

#include "common/resources/animal_recordings.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/random.h"
#include "engine/platform/core/asset_catalog.h"

namespace Pebblix::Minigames::SoundOfAnimals {

const std::map<std::string, MinigameItem>& SoundOfAnimalUtils::animals() {
  static const std::map<std::string, MinigameItem> table = [] {
    const std::pair<const char*, int> counts[] = {
        {"angelfish", 2}, {"baboon", 1}, {"bear", 4}, {"beaver", 1}, {"bee", 3}, {"blackbuck", 1}, {"buffalo", 5},
        {"bull", 2}, {"butterfly", 1}, {"camel", 3}, {"cat", 3}, {"chimpanzee", 3}, {"cock", 3}, {"cow", 3},
        {"deer", 2}, {"dog", 3}, {"donkey", 1}, {"duck", 1}, {"eagle", 1}, {"elephant", 1}, {"elk", 2},
        {"emu", 2}, {"ferret", 2}, {"flamingo", 2}, {"fox", 2}, {"frog", 2}, {"giraffe", 1}, {"goat", 3},
        {"goose", 1}, {"gopher", 1}, {"gorilla", 2}, {"guanaco", 2}, {"gull", 2}, {"hammerhead-shark", 1},
        {"hamster", 1}, {"hedgehog", 1}, {"hermit-crab", 1}, {"hippo", 1}, {"horse", 1}, {"hummingbird", 1},
        {"ibis", 1}, {"iguana", 1}, {"impala", 1}, {"jackal", 1}, {"jaguar", 1}, {"kangaroo", 1},
        {"killer-whale", 1}, {"kingfisher", 1}, {"koala", 1}, {"ladybug", 1}, {"lamb", 1}, {"lemur", 1},
        {"lion", 1}, {"manatee", 1}, {"monkey", 2}, {"mouse", 1}, {"numbat", 1}, {"octopus", 1}, {"opossum", 1},
        {"ostrich", 1}, {"otter", 1}, {"owl", 1}, {"panda", 1}, {"parrot", 2}, {"pelican", 1}, {"penguin", 1},
        {"pig", 2}, {"polar-bear", 1}, {"quetzal", 1}, {"quokka", 1}, {"rabbit", 1}, {"raccoon", 1}, {"rat", 3},
        {"rhinoceros", 1}, {"shark", 1}, {"sheep", 1}, {"sloth", 1}, {"snail", 1}, {"snake", 2}, {"squirrel", 1},
        {"starfish", 1}, {"stork", 1}, {"tapir", 1}, {"tiger", 2}, {"toucan", 1}, {"turkey", 1}, {"turtle", 1},
        {"vulture", 1}, {"walrus", 2}, {"weasel", 1}, {"whale", 2}, {"wolf", 1}, {"yak", 1}, {"zebra", 2}};
    std::map<std::string, MinigameItem> items;
    // emplace keeps the first entry of a key, so a second line for the same animal would be
    // ignored along with its count.
    for (const auto& [key, count] : counts) items.emplace(key, MinigameItem(key, count));
    return items;
  }();
  return table;
}

std::string SoundOfAnimalUtils::RecordingKey(const std::string& animalName) {
  // The nearest kind whose voice a child would take for the animal's own.
  static const std::map<std::string, std::string> standIns{
      {"monkey", "chimpanzee"}, {"parrot", "toucan"}, {"walrus", "sea-lion"}};
  auto it = standIns.find(animalName);
  return it == standIns.end() ? animalName : it->second;
}

// A key listed here must also be in animals(), because PickSoundPath leaves before this list for
// names it does not know.
const std::vector<std::string>& SoundOfAnimalUtils::MadeSoundKeys() {
  static const std::vector<std::string> keys{"cat", "hedgehog", "rhinoceros", "snake", "stork", "wolf"};
  return keys;
}

std::string SoundOfAnimalUtils::MadeSoundPath(const std::string& key) {
  std::string path = kMadeSoundPath;
  // The 3 is the length of "{0}". The pattern must contain that tag, since replace throws when
  // find returns npos.
  path.replace(path.find("{0}"), 3, key);
  return path;
}

std::string SoundOfAnimalUtils::PickSoundPath(const std::string& animalName) {
  auto item = animals().find(animalName);
  if (item == animals().end()) return "";
  // Each call seeds a new generator from the shared random source, so repeated calls for one
  // animal can pick different recordings.
  std::mt19937 random(static_cast<std::uint32_t>(Engine::Random::Global().Next()));
  const std::string recorded =
      Common::AnimalRecordings::Packaged().PickSound(RecordingKey(animalName), random, item->second.VariationCount());
  if (!recorded.empty()) return recorded;
  const auto& made = MadeSoundKeys();
  if (std::find(made.begin(), made.end(), animalName) != made.end()) return MadeSoundPath(animalName);
  return "";
}

std::shared_ptr<Engine::AudioClip> SoundOfAnimalUtils::GetSound(const std::string& animalName) {
  const std::string path = PickSoundPath(animalName);
  // AnimalPreview takes the null clip as nothing to play and still goes on to the title.
  if (path.empty()) return nullptr;
  return Engine::AssetCatalog::Instance().Load<Engine::AudioClip>(path);
}

}  // namespace Pebblix::Minigames::SoundOfAnimals
