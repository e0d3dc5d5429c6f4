// The scene "HappyColoringScene": the drawing in the middle, the pencils down the right edge,
// the finished picture, the palettes and the retry button down the left, and the pictures that
// rain when a level is done.
#pragma once
#include <string>
#include <vector>

namespace Pebblix::Minigames::HappyColoring {

std::vector<std::string> HappyColoringAssets();
void RegisterHappyColoringScene();

}  // namespace Pebblix::Minigames::HappyColoring
