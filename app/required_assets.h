// RequiredAssets: every asset path the app can ask for, from the same tables the code uses — each
// registered scene's declared assets plus the services' own (clicks, music). The completeness
// test walks this list against the packaged asset folder.
#pragma once
#include <string>
#include <vector>

namespace Pebblix {

// Call after RegisterScenes(); sorted, without duplicates.
std::vector<std::string> RequiredAssets();

}  // namespace Pebblix
