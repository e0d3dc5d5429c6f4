#include "engine/vector/mesh_region.h"

#include <algorithm>
#include <cmath>

namespace Engine::Vector {
namespace {

// Points on a shared edge belong to both triangles, so a tap on a seam never falls through.
constexpr float kEdgeSlack = 1e-5f;

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  float scale = std::max({(b - a).SqrLength(), (c - b).SqrLength(), (a - c).SqrLength()});
  float slack = kEdgeSlack * scale;
  // A sliver with no area would otherwise claim its whole supporting line.
  if (std::fabs(Vec2::Cross(b - a, c - a)) <= slack) return false;
  float d1 = Vec2::Cross(b - a, p - a), d2 = Vec2::Cross(c - b, p - b), d3 = Vec2::Cross(a - c, p - c);
  bool hasNegative = d1 < -slack || d2 < -slack || d3 < -slack;
  bool hasPositive = d1 > slack || d2 > slack || d3 > slack;
  return !(hasNegative && hasPositive);
}

}  // namespace

bool MeshRegion::Contains(Vec2 point) const {
  if (triangles.empty() || !bounds.Contains(point)) return false;
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    if (InTriangle(point, triangles[i], triangles[i + 1], triangles[i + 2])) return true;
  }
  return false;
}

std::vector<int> FindRegionsAt(const std::vector<MeshRegion>& regions, Vec2 point) {
  std::vector<int> found;
  for (int i = static_cast<int>(regions.size()) - 1; i >= 0; --i) {
    if (regions[static_cast<std::size_t>(i)].Contains(point)) found.push_back(i);
  }
  return found;
}

int FindTopmostRegion(const std::vector<MeshRegion>& regions, Vec2 point) {
  for (int i = static_cast<int>(regions.size()) - 1; i >= 0; --i) {
    if (regions[static_cast<std::size_t>(i)].Contains(point)) return i;
  }
  return -1;
}

}  // namespace Engine::Vector
