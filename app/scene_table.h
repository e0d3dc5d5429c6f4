// The scenes the executable knows, and the one it opens first.
#pragma once
#include <string>

namespace Pebblix {

void RegisterScenes();
std::string FirstScene();

}  // namespace Pebblix
