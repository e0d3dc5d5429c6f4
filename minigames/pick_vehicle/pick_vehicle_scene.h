// The scene "PickVehicleScene": its builder and every asset it asks for.
#pragma once
#include <string>
#include <vector>

namespace Pebblix::Minigames::PickVehicle {

std::string VehiclePicturePath(const std::string& key);
std::string OutlinePath(const std::string& key);
std::string VehicleSoundPath(const std::string& sound);
std::vector<std::string> PickVehicleAssets();
void RegisterPickVehicleScene();

}  // namespace Pebblix::Minigames::PickVehicle
