// DumpTree: the node tree of the loaded scenes as JSON, for tests and automated play to find
// things on the screen: every node (inactive ones too), depth first, with its path, name,
// active-in-hierarchy flag, component type names and its rectangle in window pixels (the bounds
// of its world corners through the main camera; y down from the top-left).
#pragma once
#include <nlohmann/json.hpp>

namespace Engine {

class Runtime;

// {"scene": name, "screen": {"width", "height"}, "nodes": [{"path", "name", "active",
//  "components": [...], "rect": {"x", "y", "width", "height"}}, ...]}
nlohmann::json DumpTree(Runtime& runtime);

}  // namespace Engine
