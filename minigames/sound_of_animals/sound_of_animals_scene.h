// The Sound Of Animals scene: the drifting strip of animal icons, the preview panel, the back
// button and the help hand.
#pragma once
#include <string>
#include <vector>

namespace Pebblix::Minigames::SoundOfAnimals {

// The icons of the strip, left to right.
const std::vector<std::string>& StripOrder();
// Every asset path the scene can ask for.
std::vector<std::string> SoundOfAnimalsAssets();
void RegisterSoundOfAnimalsScene();

}  // namespace Pebblix::Minigames::SoundOfAnimals
