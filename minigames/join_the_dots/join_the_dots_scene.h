// The scene "JoinTheDotsScene" (content only, no rules) and every asset path it asks for.
#pragma once
#include <string>
#include <vector>

namespace Pebblix::Minigames::JoinTheDots {

std::vector<std::string> JoinTheDotsAssets();
void RegisterJoinTheDotsScene();

}  // namespace Pebblix::Minigames::JoinTheDots
