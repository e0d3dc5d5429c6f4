// The scene "RememberAnimalsScene": the background, the four grids of cards, the title, the
// falling animals of the level-up, the back and difficulty buttons and the difficulty popup
// (scene content only; the logic lives in the controller, the view and the cards).
#pragma once
#include <string>
#include <vector>

namespace Pebblix::Minigames::RememberAnimals {

// The animals the cards can show, by their keys of the shared word set.
const std::vector<std::string>& AnimalKeys();
// Every asset path the scene can ask for.
std::vector<std::string> RememberAnimalsAssets();
void RegisterRememberAnimalsScene();

}  // namespace Pebblix::Minigames::RememberAnimals
