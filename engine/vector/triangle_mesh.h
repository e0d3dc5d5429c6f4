// TriangleMesh: vertex-coloured triangles, the form every vector shape is drawn in. Positions are
// in the drawing's output space (y up); colours are straight alpha; every three indices make one
// counter-clockwise triangle.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace Engine::Vector {

struct TriangleMesh {
  std::vector<Vec2> positions;
  std::vector<Color> colors;  // one per position
  std::vector<std::uint32_t> indices;

  bool Empty() const { return indices.empty(); }
  std::size_t TriangleCount() const { return indices.size() / 3; }
  std::uint32_t AddVertex(Vec2 position, Color color);
  // Adds a triangle, turning it counter-clockwise when it is not.
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  void Append(const TriangleMesh& other);
  // Sum of the triangles' areas (overlaps count twice).
  float Area() const;
  // Zero rect at the origin for an empty mesh.
  Rect Bounds() const;
};

}  // namespace Engine::Vector
