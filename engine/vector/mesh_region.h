// MeshRegion: the triangles one shape covers (fill and stroke, never the feather fringe) in the
// drawing's output space, kept for asking which shape lies under a point. Regions are listed in
// paint order, so the last one that contains a point is the one on top.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Engine::Vector {

struct MeshRegion {
  int node = -1;    // the shape's index in its SvgDocument
  std::string id;   // the shape's id, or its nearest ancestor's when it has none
  Rect bounds;
  std::vector<Vec2> triangles;  // three corners per triangle

  bool Contains(Vec2 point) const;
};

// Indices of the regions that contain the point, top-most first.
std::vector<int> FindRegionsAt(const std::vector<MeshRegion>& regions, Vec2 point);
// The top-most region containing the point, or -1.
int FindTopmostRegion(const std::vector<MeshRegion>& regions, Vec2 point);

}  // namespace Engine::Vector
