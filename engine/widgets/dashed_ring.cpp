/*
 * Draws a filled inner ellipse and a ring of dashes round it as one mesh. Draw takes both radii
 * from the node's rect, adds the inner fan if it is visible, then builds each dash from quads.
 * Colours sit on the vertices, so both parts go out in a single Submit.
 */
#include "engine/widgets/dashed_ring.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/mesh_writer.h"

namespace Engine {
namespace {
// These caps bound the size of the mesh, whatever values the public fields are given.
constexpr int kMaxDashes = 512;
constexpr int kMaxSmoothness = 1024;
}  // namespace

float* DashedRing::FloatField(const std::string& name) {
  if (name == "thickness") return &thickness;
  if (name == "dashLength") return &dashLength;
  if (name == "inner.a") return &inner.a;
  return Graphic::FloatField(name);
}

void DashedRing::Draw(DrawContext& ctx) {
  if (!GetNode()) return;
  Rect r = Transform().GetRect();
  Vec2 centre = r.Center();
  Vec2 outer = r.Size() * 0.5f;
  if (outer.x <= 0 || outer.y <= 0) return;
  float band = std::max(0.0f, thickness);
  Vec2 in{std::max(0.0f, outer.x - band), std::max(0.0f, outer.y - band)};
  Color ringColor = color;
  Color innerColor = inner;
  ringColor.a *= ctx.alpha;
  innerColor.a *= ctx.alpha;

  int steps = std::clamp(smoothness, 8, kMaxSmoothness);
  // Colours are per vertex here, so the tint is plain white.
  MeshWriter mesh(ctx, ctx.worldToScreen * Transform().WorldMatrix(), Color::White());
  auto at = [&](Vec2 radii, float degrees) {
    float a = degrees * kDegToRad;
    return centre + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y};
  };

  if (innerColor.a > 0.002f && in.x > 0 && in.y > 0) {
    int c = mesh.Vertex(centre, innerColor);
    int first = mesh.Vertex(at(in, 0), innerColor);
    int previous = first;
    for (int i = 1; i < steps; ++i) {
      int next = mesh.Vertex(at(in, 360.0f * static_cast<float>(i) / static_cast<float>(steps)), innerColor);
      mesh.Triangle(c, previous, next);
      previous = next;
    }
    // Closes the fan on the first outline vertex instead of adding a second one at 360 degrees, so
    // the two ends meet exactly.
    mesh.Triangle(c, previous, first);
  }

  float share = Mathf::Clamp01(dashLength);
  int dashes = std::clamp(dashCount, 1, kMaxDashes);
  if (ringColor.a > 0.002f && share > 0 && band > 0) {
    float period = 360.0f / static_cast<float>(dashes);
    // With 24 dashes and a share of 0.6, a period is 15 degrees: 9 of dash and 6 of gap.
    float span = period * share;
    // Rounded up so that a short dash still gets a step: 96 * 0.6 / 24 = 2.4 becomes 3.
    int perDash = std::max(1, static_cast<int>(std::ceil(static_cast<float>(steps) * share / static_cast<float>(dashes))));
    for (int d = 0; d < dashes; ++d) {
      float a0 = startAngle - period * static_cast<float>(d);  // clockwise from the start
      int po = mesh.Vertex(at(outer, a0), ringColor);
      int pi = mesh.Vertex(at(in, a0), ringColor);
      for (int k = 1; k <= perDash; ++k) {
        float a = a0 - span * static_cast<float>(k) / static_cast<float>(perDash);
        int no = mesh.Vertex(at(outer, a), ringColor);
        int ni = mesh.Vertex(at(in, a), ringColor);
        mesh.Quad(po, no, ni, pi);
        // The end edge of one quad is the start edge of the next, so a dash has no seams inside
        // it.
        po = no;
        pi = ni;
      }
    }
  }
  mesh.Submit();
}

}  // namespace Engine
