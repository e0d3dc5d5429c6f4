// The scene of World Of Animals: the continent menu, the map with its drop places, the side panel
// with the animals, the title card, the corner buttons and the help hand.
#pragma once
#include <string>
#include <vector>

namespace Pebblix::Minigames::WorldOfAnimals {

// Every asset path the scene can ask for.
std::vector<std::string> WorldOfAnimalsAssets();
void RegisterWorldOfAnimalsScene();

}  // namespace Pebblix::Minigames::WorldOfAnimals
