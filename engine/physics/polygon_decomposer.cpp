/*
 * Turns a drawn outline into convex counter-clockwise pieces of limited vertex count. ConvexPieces
 * drives the work: it cleans the corners, fixes the winding, then keeps a convex outline whole,
 * clips a simple one into triangles, or falls back to the hull. The result is split to the vertex
 * limit and slivers are dropped. The functions share no state, but the order matters, since ear
 * clipping relies on cleaned, counter-clockwise input.
 */
#include "engine/physics/polygon_decomposer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Shoelace sum: the unit square from (0,0) counter-clockwise gives crosses 0, 1, 1, 0, so the area
// is 1. Clockwise order gives -1, and an empty outline 0.
float PolygonDecomposer::SignedArea(const Outline& outline) {
  float area = 0;
  for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
    area += Vec2::Cross(outline[i], outline[(i + 1) % n]);
  }
  return area * 0.5f;
}

bool PolygonDecomposer::IsConvex(const Outline& outline) {
  std::size_t n = outline.size();
  if (n < 3) return false;
  // Zero until the first real turn fixes the direction, so both windings pass. Near-straight
  // corners are skipped, and an outline with no real turn at all returns false.
  int sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 a = outline[i], b = outline[(i + 1) % n], c = outline[(i + 2) % n];
    float cross = Vec2::Cross(b - a, c - b);
    if (std::fabs(cross) < 1e-12f) continue;
    int s = cross > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return sign != 0;
}

bool PolygonDecomposer::IsSimple(const Outline& outline) {
  std::size_t n = outline.size();
  auto crosses = [](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Vec2::Cross(b - a, c - a), d2 = Vec2::Cross(b - a, d - a);
    float d3 = Vec2::Cross(d - c, a - c), d4 = Vec2::Cross(d - c, b - c);
    // Both edges must have their ends strictly on opposite sides of the other. Edges that merely
    // touch or lie on one line give a zero cross and do not count.
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
  };
  for (std::size_t i = 0; i < n; ++i) {
    // Starts two edges on because neighbouring edges share a corner.
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (crosses(outline[i], outline[(i + 1) % n], outline[j], outline[(j + 1) % n])) return false;
    }
  }
  return true;
}

PolygonDecomposer::Outline PolygonDecomposer::Inset(const Outline& convex, float distance) {
  std::size_t n = convex.size();
  if (n < 3) return convex;
  std::vector<Vec2> inward(n);
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 edge = (convex[(i + 1) % n] - convex[i]).Normalized();
    // The left-hand normal of an edge, which points inwards only for counter-clockwise input.
    inward[i] = {-edge.y, edge.x};
  }
  Outline result(n);
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 before = inward[(i + n - 1) % n], after = inward[i];
    // Dividing by 1 + cos of the angle between the normals moves both edges by exactly the
    // distance. At a square's corner the dot is 0, so the corner moves by (d, d). Opposite normals
    // bring the divisor near 0 and would throw the corner far away.
    float join = 1 + Vec2::Dot(before, after);
    if (join < 1e-3f) return convex;  // a hairpin corner
    result[i] = convex[i] + (before + after) * (distance / join);
  }
  // Too thin for the skin: the inset turned inside out or lost most of its area.
  if (!IsConvex(result) || SignedArea(result) <= SignedArea(convex) * 0.25f) return convex;
  // A 10 by 10 square inset by 1 keeps area 64 and is returned; inset by 3 it keeps 16, below a
  // quarter of 100, so the original comes back.
  return result;
}

PolygonDecomposer::Outline PolygonDecomposer::Cleaned(const Outline& outline, float weld) {
  Outline result;
  float weld2 = weld * weld;
  for (Vec2 p : outline) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    // Compares with the last kept point, so a run of tiny steps is thinned rather than removed
    // whole.
    if (!result.empty() && (p - result.back()).SqrLength() <= weld2) continue;
    result.push_back(p);
  }
  while (result.size() > 1 && (result.front() - result.back()).SqrLength() <= weld2) result.pop_back();
  // Collinear corners add nothing and confuse the ear test.
  bool removed = true;
  // Each removal changes the neighbours' lines, so the scan restarts. It may end with two points,
  // so callers check the size.
  while (removed && result.size() >= 3) {
    removed = false;
    for (std::size_t i = 0; i < result.size(); ++i) {
      std::size_t n = result.size();
      Vec2 a = result[(i + n - 1) % n], b = result[i], c = result[(i + 1) % n];
      float span = std::max((c - a).Length(), 1e-12f);
      // Cross over span is the distance of b from the line a-c. The floor on span avoids dividing
      // by zero when a and c coincide, and such a spike is removed.
      if (std::fabs(Vec2::Cross(b - a, c - a)) / span <= weld * 0.1f) {
        result.erase(result.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
        break;
      }
    }
  }
  return result;
}

PolygonDecomposer::Outline PolygonDecomposer::ConvexHull(const Outline& points, float weld) {
  Outline sorted;
  for (Vec2 p : points) {
    // A NaN would break the ordering std::sort requires.
    if (std::isfinite(p.x) && std::isfinite(p.y)) sorted.push_back(p);
  }
  std::sort(sorted.begin(), sorted.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (sorted.size() < 3) return sorted;
  // Andrew's monotone chain, counter-clockwise, collinear points dropped.
  Outline hull(sorted.size() * 2);
  std::size_t k = 0;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    while (k >= 2 && Vec2::Cross(hull[k - 1] - hull[k - 2], sorted[i] - hull[k - 2]) <= 0) --k;
    hull[k++] = sorted[i];
  }
  // The rightmost point is already on the hull, so the way back begins one before it. The limit
  // `lower` keeps the upper chain from popping the lower one.
  for (std::size_t i = sorted.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Vec2::Cross(hull[k - 1] - hull[k - 2], sorted[i] - hull[k - 2]) <= 0) --k;
    hull[k++] = sorted[i];
  }
  // The way back ends on the starting point again, so the last entry is a duplicate.
  hull.resize(k > 0 ? k - 1 : 0);
  return Cleaned(hull, weld);
}

// Needs at least three corners. Clips one ear per pass, so n corners give n - 2 triangles.
std::vector<PolygonDecomposer::Outline> PolygonDecomposer::Triangulate(const Outline& ccw) {
  std::vector<Outline> triangles;
  std::vector<std::size_t> remaining(ccw.size());
  for (std::size_t i = 0; i < remaining.size(); ++i) remaining[i] = i;
  auto inside = [](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Vec2::Cross(b - a, p - a) >= 0 && Vec2::Cross(c - b, p - b) >= 0 && Vec2::Cross(a - c, p - c) >= 0;
  };
  while (remaining.size() > 3) {
    std::size_t n = remaining.size();
    bool clipped = false;
    for (std::size_t i = 0; i < n && !clipped; ++i) {
      Vec2 a = ccw[remaining[(i + n - 1) % n]], b = ccw[remaining[i]], c = ccw[remaining[(i + 1) % n]];
      if (Vec2::Cross(b - a, c - b) <= 0) continue;  // reflex corner
      bool ear = true;
      for (std::size_t j = 0; j < n && ear; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        Vec2 p = ccw[remaining[j]];
        // Another corner at the same position as a triangle corner would count as inside and block
        // the ear.
        if (p == a || p == b || p == c) continue;
        if (inside(p, a, b, c)) ear = false;
      }
      if (!ear) continue;
      triangles.push_back({a, b, c});
      remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    // Triangles clipped so far are discarded, and the empty result sends ConvexPieces to the hull.
    if (!clipped) return {};  // self-intersecting outline
  }
  triangles.push_back({ccw[remaining[0]], ccw[remaining[1]], ccw[remaining[2]]});
  return triangles;
}

void PolygonDecomposer::SplitConvex(const Outline& convex, int maxVertices, std::vector<Outline>& out) {
  int n = static_cast<int>(convex.size());
  if (n <= maxVertices) {
    out.push_back(convex);
    return;
  }
  // A fan from the first corner: consecutive pieces share an edge and each stays convex.
  for (int start = 1; start < n - 1; start += maxVertices - 2) {
    Outline piece{convex[0]};
    for (int i = start; i < std::min(n, start + maxVertices - 1); ++i) piece.push_back(convex[i]);
    if (piece.size() >= 3) out.push_back(std::move(piece));
  }
}

std::vector<PolygonDecomposer::Outline> PolygonDecomposer::ConvexPieces(const Outline& outline, int maxVertices,
                                                                        float weld, float minArea) {
  maxVertices = std::max(maxVertices, 3);
  Outline ccw = Cleaned(outline, weld);
  if (ccw.size() < 3) return {};
  if (SignedArea(ccw) < 0) std::reverse(ccw.begin(), ccw.end());

  std::vector<Outline> convex;
  if (IsConvex(ccw)) {
    convex.push_back(ccw);
  } else if (IsSimple(ccw)) {
    convex = Triangulate(ccw);
  }
  // Reached by crossing outlines and by failed ear clipping alike.
  if (convex.empty()) {
    Outline hull = ConvexHull(ccw, weld);
    if (hull.size() >= 3) convex.push_back(std::move(hull));
  }
  std::vector<Outline> pieces;
  for (const Outline& piece : convex) SplitConvex(piece, maxVertices, pieces);
  // The hull test also drops pieces that have area but collapse below three corners once welded.
  std::erase_if(pieces, [&](const Outline& piece) {
    return piece.size() < 3 || SignedArea(piece) < minArea || ConvexHull(piece, weld).size() < 3;
  });
  return pieces;
}

}  // namespace Engine
