// The scene "WhatComesNextScene": its builder and every asset it asks for.
#pragma once
#include <string>
#include <vector>

namespace Pebblix::Minigames::WhatComesNext {

// The keys of the objects the patterns are made of (shared objects: picture, spoken and written name).
const std::vector<std::string>& GameItemKeys();
std::vector<std::string> WhatComesNextAssets();
void RegisterWhatComesNextScene();

}  // namespace Pebblix::Minigames::WhatComesNext
