// The scene "SpotTheDifferenceScene": the open book with its eight levels of spreads, the tick
// strip, the back and help buttons and the help hand (scene content only; the logic lives in the
// controller, the view and the pieces).
#pragma once
#include <string>
#include <vector>

namespace Pebblix::Minigames::SpotTheDifference {

// Every asset path the scene can ask for.
std::vector<std::string> SpotTheDifferenceAssets();
void RegisterSpotTheDifferenceScene();

}  // namespace Pebblix::Minigames::SpotTheDifference
