// How a thing that runs along a road faces: along the road, never upside down. Shared by the car
// and the pointer that runs ahead of it.
#pragma once
#include "engine/core/math.h"

namespace Engine {
class Curve;
class Node;
}  // namespace Engine

namespace Pebblix::Minigames::DrawingShapes {

inline constexpr float kHeadingAhead = 0.01f;
inline constexpr float kRadiansToDegrees = 57.29578f;

struct Heading {
  float degrees = 0;
  bool mirrored = false;  // travelling right to left: the picture flips vertically
};

// The heading at `progress` for a thing drawn at `position`; false where the road gives no
// direction (the point ahead is the thing's own point), and the thing keeps its last heading.
bool HeadingAt(const Engine::Curve& road, float progress, Engine::Vec2 position, Heading& heading);

}  // namespace Pebblix::Minigames::DrawingShapes
