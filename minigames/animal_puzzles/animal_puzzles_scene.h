// The scene "AnimalPuzzlesScene": the whole picture on its board, the four grids of jigsaw pieces
// and their silhouettes, the title, the back, help, sound and difficulty buttons, the help hand
// and the difficulty popup (scene content only; the logic lives in the controller, the view and
// the pieces).
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Pebblix::Minigames::AnimalPuzzles {

// The scattered spots of a grid's pieces (anchored, from the screen's centre), in piece order:
// beside the picture, inside a 4:3 screen and clear of the corner buttons.
std::vector<Engine::Vec2> ScatteredSpots(int grid);
// Every asset path the scene can ask for.
std::vector<std::string> AnimalPuzzlesAssets();
void RegisterAnimalPuzzlesScene();

}  // namespace Pebblix::Minigames::AnimalPuzzles
