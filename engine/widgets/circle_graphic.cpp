/*
 * Draws an ellipse, whole or as an arc, as a disc or a ring of triangles. Draw settles the colour,
 * radii and step count, then takes one of three paths: a strip for a whole disc, a fan for a
 * partial one, or quads between two outlines for a ring. The vertices gather in a MeshWriter until
 * Submit.
 */
#include "engine/widgets/circle_graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/mesh_writer.h"

namespace Engine {

float* CircleGraphic::FloatField(const std::string& name) {
  if (name == "fillAmount") return &fillAmount;
  if (name == "thickness") return &thickness;
  return Graphic::FloatField(name);
}

void CircleGraphic::Draw(DrawContext& ctx) {
  Color tint = color;
  tint.a *= ctx.alpha;
  float amount = Mathf::Clamp01(fillAmount);
  if (tint.a <= 0.002f || amount <= 0 || !GetNode()) return;
  Rect r = Transform().GetRect();
  Vec2 centre = r.Center();
  Vec2 outer = r.Size() * 0.5f;
  if (outer.x <= 0 || outer.y <= 0) return;
  float band = std::max(0.0f, thickness);
  Vec2 inner{std::max(0.0f, outer.x - band), std::max(0.0f, outer.y - band)};
  // Both inner radii must reach 0 to make a disc. With outer radii 50 and 30 and a thickness of
  // 40, the inner ones are 10 and 0, which is still a ring.
  bool disc = fill || (inner.x <= 0 && inner.y <= 0);

  int whole = std::clamp(segments, kMinSegments, kMaxSegments);
  // Steps shrink with the arc: 64 segments at 0.25 give 16. The small subtraction stops rounding
  // noise above a whole number from adding a step.
  int count = std::max(1, static_cast<int>(std::ceil(static_cast<float>(whole) * amount - 1e-4f)));
  float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);

  MeshWriter mesh(ctx, ctx.worldToScreen * Transform().WorldMatrix(), tint);
  auto at = [&](Vec2 radii, int i) {
    float a = (startAngle + sweep * static_cast<float>(i) / static_cast<float>(count)) * kDegToRad;
    return centre + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y};
  };
  if (disc && amount >= 1 && count >= 3) {
    // A whole disc as a zigzag strip across it, not a fan from the centre: the software
    // renderer scans each triangle's bounding box, and a fan's thin spokes scan the disc's area
    // several times over.
    const int first = mesh.Vertex(at(outer, 0), Color::White());
    for (int i = 1; i < count; ++i) mesh.Vertex(at(outer, i), Color::White());
    int lo = 1, hi = count - 1;
    // With 6 outline points the triangles are 0-1-5, 1-5-2, 5-2-4 and 2-4-3: each takes the last
    // two points and one more from alternating ends.
    int a = first, b = first + lo++;
    bool fromLow = false;
    while (lo <= hi) {
      int c = first + (fromLow ? lo++ : hi--);
      mesh.Triangle(a, b, c);
      a = b;
      b = c;
      fromLow = !fromLow;
    }
  } else if (disc) {
    int c = mesh.Vertex(centre, Color::White());
    int previous = mesh.Vertex(at(outer, 0), Color::White());
    // Runs up to and including count, because the arc's end needs its own outline point.
    for (int i = 1; i <= count; ++i) {
      int next = mesh.Vertex(at(outer, i), Color::White());
      mesh.Triangle(c, previous, next);
      previous = next;
    }
  } else {
    int po = mesh.Vertex(at(outer, 0), Color::White());
    int pi = mesh.Vertex(at(inner, 0), Color::White());
    for (int i = 1; i <= count; ++i) {
      int no = mesh.Vertex(at(outer, i), Color::White());
      int ni = mesh.Vertex(at(inner, i), Color::White());
      mesh.Quad(po, no, ni, pi);
      po = no;
      pi = ni;
    }
  }
  mesh.Submit();
}

}  // namespace Engine
