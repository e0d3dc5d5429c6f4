// The scenes the executable knows, and the one it opens first.
#pragma once
#include <string>

namespace Pebblix {

void RegisterScenes();
// The scene to open for a --scene request ("" for none).
std::string FirstScene(const std::string& requested);

}  // namespace Pebblix
