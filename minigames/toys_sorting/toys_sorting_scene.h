// The scene "ToysSortingScene": the playroom, the three layouts of coloured boxes with their
// slots, the start box and its toy template, the falling toys of the celebration, the back and
// help buttons and the help hand (scene content only; the logic lives in the controller, the
// view and the pieces).
#pragma once
#include <string>
#include <vector>

namespace Pebblix::Minigames::ToysSorting {

// The toys' keys, as their pictures and spoken names have them.
const std::vector<std::string>& ToyKeys();
// The picture path of a toy in a colour ("blue", "green", "yellow", "red"), big or small.
std::string ToyPicture(const std::string& key, const std::string& color, bool small);

// Every asset path the scene can ask for.
std::vector<std::string> ToysSortingAssets();
void RegisterToysSortingScene();

}  // namespace Pebblix::Minigames::ToysSorting
