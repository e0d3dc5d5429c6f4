#include "engine/vector/feather_fringe.h"

#include <cmath>

namespace Engine::Vector {
namespace {

constexpr float kSamePoint = 1e-6f;
// Corners sharper than this get two outer points instead of one far-reaching miter point, which
// would stretch the fringe into a spike.
constexpr float kMinMiterCos = 0.5f;

Vec2 OutwardNormal(Vec2 from, Vec2 to) {
  Vec2 d = (to - from).Normalized();
  return {d.y, -d.x};  // the right-hand side, away from the region
}

}  // namespace

void AddFeatherFringe(const std::vector<std::vector<Vec2>>& loops, Color color, float width, TriangleMesh& mesh) {
  if (!(width > 0)) return;
  Color clear = color.WithAlpha(0);
  for (const auto& raw : loops) {
    std::vector<Vec2> loop;
    for (Vec2 p : raw) {
      if (loop.empty() || Vec2::Distance(loop.back(), p) > kSamePoint) loop.push_back(p);
    }
    while (loop.size() > 1 && Vec2::Distance(loop.front(), loop.back()) <= kSamePoint) loop.pop_back();
    std::size_t n = loop.size();
    if (n < 3) continue;
    // For each corner: its inner vertex, and the outer vertices that start and end it.
    std::vector<std::uint32_t> inner(n), outerIn(n), outerOut(n);
    for (std::size_t i = 0; i < n; ++i) {
      Vec2 prev = loop[(i + n - 1) % n], p = loop[i], next = loop[(i + 1) % n];
      Vec2 nIn = OutwardNormal(prev, p), nOut = OutwardNormal(p, next);
      inner[i] = mesh.AddVertex(p, color);
      Vec2 mid = (nIn + nOut).Normalized();
      float cosHalf = Vec2::Dot(mid, nIn);
      if (cosHalf >= kMinMiterCos) {
        outerIn[i] = outerOut[i] = mesh.AddVertex(p + mid * (width / cosHalf), clear);
      } else {
        outerIn[i] = mesh.AddVertex(p + nIn * width, clear);
        outerOut[i] = mesh.AddVertex(p + nOut * width, clear);
        mesh.AddTriangle(inner[i], outerIn[i], outerOut[i]);
      }
    }
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t j = (i + 1) % n;
      mesh.AddTriangle(inner[i], outerOut[i], outerIn[j]);
      mesh.AddTriangle(inner[i], outerIn[j], inner[j]);
    }
  }
}

}  // namespace Engine::Vector
