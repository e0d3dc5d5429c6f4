// Registers the scene of every game (and the base's test scene) with the scene registry. The
// list is made at configure time from the game folders (minigames/CMakeLists.txt).
#pragma once

namespace Pebblix::Minigames {

void RegisterAll();

}  // namespace Pebblix::Minigames
