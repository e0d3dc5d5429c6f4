/*
 * Builds and measures indexed triangle lists: vertices go in first, the indices returned for them
 * then name a triangle's corners, and Append joins whole meshes.
 */
#include "engine/vector/triangle_mesh.h"

#include <cmath>
#include <limits>

namespace Engine::Vector {

std::uint32_t TriangleMesh::AddVertex(Vec2 position, Color color) {
  positions.push_back(position);
  colors.push_back(color);
  return static_cast<std::uint32_t>(positions.size() - 1);
}

// All three indices must already exist. The sign of the cross product gives the winding: (0,0),
// (0,1), (1,0) yields -1, so b and c swap. A zero-area triangle is stored as it came.
void TriangleMesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  Vec2 pa = positions[a], pb = positions[b], pc = positions[c];
  if (Vec2::Cross(pb - pa, pc - pa) < 0) std::swap(b, c);
  indices.insert(indices.end(), {a, b, c});
}

void TriangleMesh::Append(const TriangleMesh& other) {
  // Taken before the insert, since the other mesh's vertices land behind these: with 4 present,
  // its index 2 becomes 6.
  auto base = static_cast<std::uint32_t>(positions.size());
  positions.insert(positions.end(), other.positions.begin(), other.positions.end());
  colors.insert(colors.end(), other.colors.begin(), other.colors.end());
  indices.reserve(indices.size() + other.indices.size());
  for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

float TriangleMesh::Area() const {
  double area = 0;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vec2 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
    area += std::fabs(static_cast<double>(Vec2::Cross(b - a, c - a))) / 2;
  }
  return static_cast<float>(area);
}

// Reads positions alone, so a mesh without indices still has bounds.
Rect TriangleMesh::Bounds() const {
  if (positions.empty()) return {};
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (Vec2 p : positions) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace Engine::Vector
