// SoftBodyMesh: the deformed grid a SoftBody exposes for drawing — positions in the node's local
// space (relative to its pivot, like its rect), texture coordinates over the rect and triangles.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

struct SoftBodyMesh {
  std::vector<Vec2> positions;
  std::vector<Vec2> uvs;                 // 0..1 across the rect; v = 0 at its bottom edge
  std::vector<std::uint32_t> indices;    // three per triangle, counter-clockwise
  int columns = 0;                       // particles across; vertex (c, r) is r * columns + c
  int rows = 0;
};

}  // namespace Engine
