/*
 * Holds the fixed data that rounds are dealt from: one row per vehicle, and separate lists of the
 * landscapes and sounds those rows use. The rows give the scene builder its pictures, animations
 * and sounds, while the two lists go into the scene's asset list. Each table is a function-local
 * static, built on the first call and returned by reference.
 */
#include "minigames/pick_vehicle/pick_vehicle_tables.h"

namespace Pebblix::Minigames::PickVehicle {

using Scene::MinigameScene::PickVehicleCategory;

// Keys must be unique, since the view finds and removes the right vehicle by its key. Reordering
// the rows changes which vehicles the numbers of a remembered cycle mean.
const std::vector<Vehicle>& Vehicles() {
  static const std::vector<Vehicle> table{
      {"sailboat", "sea", PickVehicleCategory::Water, "boat-horn", Motion::Sail},
      {"speedboat", "sea", PickVehicleCategory::Water, "engine", Motion::Sail},
      {"ferry", "sea", PickVehicleCategory::Water, "boat-horn", Motion::Sail},
      {"canoe", "river", PickVehicleCategory::Water, "splash", Motion::Sail},
      {"submarine", "sea", PickVehicleCategory::Water, "sonar", Motion::Sail},
      {"airplane", "sky", PickVehicleCategory::Sky, "jet", Motion::Fly},
      {"helicopter", "sky", PickVehicleCategory::Sky, "propeller", Motion::Fly},
      {"rocket", "sky", PickVehicleCategory::Sky, "jet", Motion::Fly},
      {"parachute", "sky", PickVehicleCategory::Sky, "whoosh", Motion::Fly},
      {"hot-air-balloon", "sky", PickVehicleCategory::Sky, "whoosh", Motion::Fly},
      {"car", "town", PickVehicleCategory::Ground, "car-horn", Motion::Drive},
      {"bus", "town", PickVehicleCategory::Ground, "car-horn", Motion::Drive},
      {"fire-engine", "town", PickVehicleCategory::Ground, "siren", Motion::Drive},
      {"police-car", "town", PickVehicleCategory::Ground, "siren", Motion::Drive},
      {"ambulance", "town", PickVehicleCategory::Ground, "siren", Motion::Drive},
      {"bicycle", "town", PickVehicleCategory::Ground, "bicycle-bell", Motion::Drive},
      {"tractor", "farm", PickVehicleCategory::Ground, "engine", Motion::Drive},
      {"train", "railway", PickVehicleCategory::Ground, "train-whistle", Motion::Drive},
      {"digger", "building-site", PickVehicleCategory::Ground, "engine", Motion::Drive},
  };
  return table;
}

// A landscape named in a vehicle's row must be here too, or the scene's asset list leaves it out.
const std::vector<std::string>& BackgroundKeys() {
  static const std::vector<std::string> keys{"sea", "river", "sky", "town", "farm", "railway", "building-site"};
  return keys;
}

// The same holds for the sounds: 11 names serve the 19 vehicles.
const std::vector<std::string>& SoundKeys() {
  static const std::vector<std::string> keys{"boat-horn", "engine", "splash",   "sonar", "jet",          "propeller",
                                             "whoosh",    "car-horn", "siren", "bicycle-bell", "train-whistle"};
  return keys;
}

std::vector<std::string> SpeechVariants(const std::string& key) {
  return {"pick-vehicle-where-" + key, "pick-vehicle-find-" + key};
}

}  // namespace Pebblix::Minigames::PickVehicle
