// The physics corner of the "EngineDemo" scene: balls bouncing in a walled box, a car picture
// driving along a hilly road curve, a jelly soft body poked on a timer and a vector picture whose
// regions change colour when tapped. Built under the given node (the demo's canvas).
#pragma once
#include <string>
#include <vector>

namespace Engine {

class Node;

inline constexpr const char* kPhysicsDemoPicture = "Textures/svg/objects/butterfly";
inline constexpr const char* kPhysicsDemoJellySprite = "Textures/objects/frog";

// Returns the corner's root node, "PhysicsDemo".
Node* BuildPhysicsDemo(Node* parent);
// The assets it loads, for the scene's list.
std::vector<std::string> PhysicsDemoAssets();

}  // namespace Engine
