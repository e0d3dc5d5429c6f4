// Feather fringe: a thin strip outside a region's outline whose inner edge has the region's
// colour and whose outer edge is transparent, so that edges look smooth without multisampling.
// The strip grows the drawn area by its width; hit tests must not count it.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/vector/triangle_mesh.h"

namespace Engine::Vector {

// loops keep the region on their left (exterior loops counter-clockwise, holes clockwise, in a
// y-up space), as TraceFillOutline gives them.
void AddFeatherFringe(const std::vector<std::vector<Vec2>>& loops, Color color, float width, TriangleMesh& mesh);

}  // namespace Engine::Vector
