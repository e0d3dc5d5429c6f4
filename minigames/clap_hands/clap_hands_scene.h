// The scene "ClapHandsScene": the choice screen with a paging selector for each player, the
// playing field with both animals, their paws, tufts, chains, counters and false-alarm marks, the
// celebrations of either winner, the pause panel and the corner buttons (scene content only; the
// logic lives in the controller, the view and the pieces).
#pragma once
#include <string>
#include <vector>

namespace Pebblix::Minigames::ClapHands {

// Every asset path the scene can ask for.
std::vector<std::string> ClapHandsAssets();
void RegisterClapHandsScene();

}  // namespace Pebblix::Minigames::ClapHands
