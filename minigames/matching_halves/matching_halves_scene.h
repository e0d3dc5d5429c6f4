// The scene "MatchingHalvesScene": its builder and every asset it asks for.
#pragma once
#include <string>
#include <vector>

namespace Pebblix::Minigames::MatchingHalves {

// The keys of the objects the game plays with (shared objects: picture, spoken and written name).
const std::vector<std::string>& GameItemKeys();
std::vector<std::string> MatchingHalvesAssets();
void RegisterMatchingHalvesScene();

}  // namespace Pebblix::Minigames::MatchingHalves
