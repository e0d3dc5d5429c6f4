// The Collect Animals scene: two paged strips of animal halves with their arrows, the success
// panel, the corner buttons and the help hand.
#pragma once
#include <string>
#include <vector>

namespace Pebblix::Minigames::CollectAnimals {

// Every asset path the scene can ask for.
std::vector<std::string> CollectAnimalsAssets();
void RegisterCollectAnimalsScene();

}  // namespace Pebblix::Minigames::CollectAnimals
