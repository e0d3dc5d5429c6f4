// The scenes the executable knows, and the one it opens first.
#pragma once
#include <string>

namespace Pebblix {

void RegisterScenes();
// The scene to open for a --scene request ("" for none).
std::string FirstScene(const std::string& requested);
// Why a --scene request cannot be opened, naming the registered scenes; "" when it can (no
// request, or a registered scene). Call after RegisterScenes.
std::string SceneRequestError(const std::string& requested);

}  // namespace Pebblix
