// The vehicles of the game: key, the landscape it belongs in, its category, the phrases that ask
// for it, the sound it makes and how it moves when it is found.
#pragma once
#include <string>
#include <vector>

namespace Pebblix::Scene::MinigameScene {

enum class PickVehicleCategory { None = 0, Water = 1, Sky = 2, Ground = 3 };

}  // namespace Pebblix::Scene::MinigameScene

namespace Pebblix::Minigames::PickVehicle {

// How the found vehicle leaves: a "Final" clip per kind.
enum class Motion { Drive, Sail, Fly };

struct Vehicle {
  std::string key;
  std::string bgKey;
  Scene::MinigameScene::PickVehicleCategory category;
  std::string sound;
  Motion motion;
};

const std::vector<Vehicle>& Vehicles();
const std::vector<std::string>& BackgroundKeys();
const std::vector<std::string>& SoundKeys();
// The phrase keys that ask for the vehicle ("pick-vehicle-where-{key}", "pick-vehicle-find-{key}").
std::vector<std::string> SpeechVariants(const std::string& key);

}  // namespace Pebblix::Minigames::PickVehicle
