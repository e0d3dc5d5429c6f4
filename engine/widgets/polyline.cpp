/*
 * Turns the points into a band of quads, with two vertices at an end or a mitred join and five at
 * a bevelled one. Draw first filters the points into a scratch list, then walks it once, linking
 * each point's arriving pair to the leaving pair of the point before. A closed line gets one more
 * quad back to the first point.
 */
#include "engine/widgets/polyline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/mesh_writer.h"

namespace Engine {
namespace {

constexpr float kMinSegment = 1e-3f;

Vec2 LeftNormal(Vec2 from, Vec2 to) {
  Vec2 d = (to - from).Normalized();
  return {-d.y, d.x};
}

}  // namespace

float* Polyline::FloatField(const std::string& name) {
  if (name == "lineWidth") return &lineWidth;
  return Graphic::FloatField(name);
}

void Polyline::Draw(DrawContext& ctx) {
  Color tint = color;
  tint.a *= ctx.alpha;
  if (tint.a <= 0.002f || lineWidth <= 0 || !GetNode()) return;
  cleaned.clear();
  for (const Vec2& p : points) {
    if (cleaned.empty() || (p - cleaned.back()).SqrLength() > kMinSegment * kMinSegment) cleaned.push_back(p);
  }
  bool loop = closed && cleaned.size() > 2;
  // A last point that repeats the first would leave a closing segment without direction. Three
  // points can shrink to two this way, and the line is then drawn open.
  if (loop && (cleaned.front() - cleaned.back()).SqrLength() <= kMinSegment * kMinSegment) cleaned.pop_back();
  int n = static_cast<int>(cleaned.size());
  if (n < 2) return;
  loop = loop && n > 2;

  float hw = lineWidth * 0.5f;
  // At least 1, so the reciprocal used below stays finite and no greater than 1.
  float limit = std::max(1.0f, miterLimit);
  MeshWriter mesh(ctx, ctx.worldToScreen * Transform().WorldMatrix(), tint);
  const Color white = Color::White();
  // Each point leaves a left/right pair for the segment arriving and one for the segment leaving.
  int firstInL = -1, firstInR = -1;
  int prevOutL = -1, prevOutR = -1;
  for (int i = 0; i < n; ++i) {
    Vec2 p = cleaned[i];
    bool hasIn = loop || i > 0;
    bool hasOut = loop || i < n - 1;
    Vec2 nIn = hasIn ? LeftNormal(cleaned[(i + n - 1) % n], p) : Vec2{};
    Vec2 nOut = hasOut ? LeftNormal(p, cleaned[(i + 1) % n]) : Vec2{};
    int inL, inR, outL, outR;
    if (!hasIn || !hasOut) {
      Vec2 nrm = hasIn ? nIn : nOut;
      inL = outL = mesh.Vertex(p + nrm * hw, white);
      inR = outR = mesh.Vertex(p - nrm * hw, white);
    } else {
      Vec2 mid = (nIn + nOut).Normalized();
      // The mitre reaches hw / cosHalf from the point: 1.41 half widths at a right angle. With a
      // limit of 3 the bevel takes over from turns of about 141 degrees. On a full reversal the
      // normals cancel and there is no mitre direction at all.
      float cosHalf = Vec2::Dot(mid, nIn);
      if (mid.SqrLength() > 0 && cosHalf > 1.0f / limit) {
        Vec2 offset = mid * (hw / cosHalf);
        inL = outL = mesh.Vertex(p + offset, white);
        inR = outR = mesh.Vertex(p - offset, white);
      } else {
        inL = mesh.Vertex(p + nIn * hw, white);
        inR = mesh.Vertex(p - nIn * hw, white);
        outL = mesh.Vertex(p + nOut * hw, white);
        outR = mesh.Vertex(p - nOut * hw, white);
        int c = mesh.Vertex(p, white);
        // Turning each left normal back by a quarter gives the segment's direction, whose cross
        // product tells the side of the turn.
        Vec2 dIn{nIn.y, -nIn.x}, dOut{nOut.y, -nOut.x};
        if (Vec2::Cross(dIn, dOut) < 0) {
          mesh.Triangle(c, inL, outL);  // turning right: the gap is on the left
        } else {
          mesh.Triangle(c, outR, inR);
        }
      }
    }
    if (i == 0) {
      firstInL = inL;
      firstInR = inR;
    } else {
      mesh.Quad(prevOutL, inL, inR, prevOutR);
    }
    prevOutL = outL;
    prevOutR = outR;
  }
  if (loop) mesh.Quad(prevOutL, firstInL, firstInR, prevOutR);
  mesh.Submit();
}

}  // namespace Engine
