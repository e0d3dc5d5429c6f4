/*
 * Turns an SVG document's shapes into coloured triangles and hit regions, and keeps both in step
 * while shapes are restyled. Construction and SetOptions run TessellateAll, which lays out one
 * mesh and one region per shape at equal indices, then has Tessellate fill each pair. Tessellate
 * flattens the contours, triangulates fill and stroke, and joins the parts in drawing order. The
 * setters edit nodes of the document held here and re-run Tessellate for the shapes touched, so
 * those edits outlive a later change of options.
 */
#include "engine/vector/vector_drawing.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/vector/feather_fringe.h"
#include "engine/vector/fill_tessellator.h"
#include "engine/vector/stroke_outliner.h"
#include "engine/vector/svg_parser.h"

namespace Engine::Vector {
namespace {

// Below this a transform squashes a shape to nothing visible.
constexpr float kMinDeterminant = 1e-12f;

// The largest and smallest stretch of a transform (its singular values).
Vec2 StretchRange(const Affine2D& m) {
  // With singular values p >= q, s is p*p + q*q and det is p*q up to sign, so root is p*p - q*q.
  // Scales of 3 and 2 give s = 13, det = 6, root = 5, hence 3 and 2 again. The max calls keep
  // rounding from putting a negative under a root.
  double s = static_cast<double>(m.a) * m.a + static_cast<double>(m.b) * m.b + static_cast<double>(m.c) * m.c +
             static_cast<double>(m.d) * m.d;
  double det = m.Determinant();
  double root = std::sqrt(std::max(0.0, s * s - 4 * det * det));
  return {static_cast<float>(std::sqrt((s + root) / 2)), static_cast<float>(std::sqrt(std::max(0.0, (s - root) / 2)))};
}

Color Painted(Color c, float opacity) { return c.WithAlpha(Mathf::Clamp01(c.a * opacity)); }

// Writes the corners out as plain points, three per triangle, so a region needs no index list.
void AddRegionTriangles(const TriangleMesh& mesh, MeshRegion& region) {
  for (std::uint32_t i : mesh.indices) region.triangles.push_back(mesh.positions[i]);
}

}  // namespace

VectorDrawing::VectorDrawing(SvgDocument document, const VectorDrawingOptions& options, std::string name)
    : document(std::move(document)), options(options), name(std::move(name)) {
  TessellateAll();
}

VectorDrawing VectorDrawing::FromSvg(std::string_view text, std::string_view name, const VectorDrawingOptions& options) {
  return VectorDrawing(ParseSvg(text, name), options, std::string(name));
}

VectorDrawing VectorDrawing::Load(const std::string& path, const VectorDrawingOptions& options) {
  return VectorDrawing(LoadSvgFile(path), options, path);
}

bool VectorDrawing::Empty() const {
  for (const ShapeMesh& s : shapes) {
    if (!s.mesh.Empty()) return false;
  }
  return true;
}

void VectorDrawing::SetOptions(const VectorDrawingOptions& newOptions) {
  options = newOptions;
  TessellateAll();
}

// shapeOfNode has an entry for each document node, -1 for those that are not shapes.
int VectorDrawing::ShapeIndexOfNode(int node) const {
  if (node < 0 || node >= static_cast<int>(shapeOfNode.size())) return -1;
  return shapeOfNode[static_cast<std::size_t>(node)];
}

TriangleMesh VectorDrawing::CombinedMesh() const {
  TriangleMesh all;
  for (const ShapeMesh& s : shapes) all.Append(s.mesh);
  return all;
}

Affine2D VectorDrawing::OutputTransform() const {
  Vec2 size = document.Size();
  float s = options.scale;
  // The document's y runs down, hence the negative scale. With a 100 by 50 viewport, scale 2 and a
  // centred pivot, (0,0) lands at (-100, 50) and (100,50) at (100, -50), the corners ViewportRect
  // gives.
  return {s, 0, 0, -s, -options.pivot.x * size.x * s, (1 - options.pivot.y) * size.y * s};
}

Rect VectorDrawing::ViewportRect() const {
  Vec2 size = document.Size() * options.scale;
  return {-options.pivot.x * size.x, -options.pivot.y * size.y, size.x, size.y};
}

Rect VectorDrawing::Bounds() const {
  Rect bounds;
  bool any = false;
  for (const ShapeMesh& s : shapes) {
    if (s.mesh.positions.empty()) continue;
    Rect b = s.mesh.Bounds();
    // The first mesh replaces the zero rect instead of joining it; otherwise a drawing spanning x
    // 5 to 10 would report 0 to 10.
    if (!any) {
      bounds = b;
      any = true;
      continue;
    }
    float x0 = std::min(bounds.XMin(), b.XMin()), y0 = std::min(bounds.YMin(), b.YMin());
    float x1 = std::max(bounds.XMax(), b.XMax()), y1 = std::max(bounds.YMax(), b.YMax());
    bounds = {x0, y0, x1 - x0, y1 - y0};
  }
  return bounds;
}

void VectorDrawing::TessellateAll() {
  shapes.clear();
  regions.clear();
  shapeOfNode.assign(document.Nodes().size(), -1);
  for (int i = 0; i < static_cast<int>(document.Nodes().size()); ++i) {
    const SvgNode& node = *document.Node(i);
    if (!node.IsShape()) continue;
    shapeOfNode[static_cast<std::size_t>(i)] = static_cast<int>(shapes.size());
    shapes.push_back({i, {}, 0});
    MeshRegion region;
    region.node = i;
    // A shape without an id takes that of its nearest ancestor with one, so a hit on it can be
    // traced to a named group.
    for (const SvgNode* n = &node; n != nullptr; n = document.Node(n->parent)) {
      if (!n->id.empty()) {
        region.id = n->id;
        break;
      }
    }
    regions.push_back(std::move(region));
  }
  int failed = 0;
  for (std::size_t k = 0; k < shapes.size(); ++k) {
    if (!Tessellate(k)) ++failed;
  }
  if (failed > 0) {
    Log::Warning("Vector drawing '" + name + "': " + std::to_string(failed) + " shapes could not be tessellated");
  }
}

bool VectorDrawing::Tessellate(std::size_t k) {
  ShapeMesh& shape = shapes[k];
  MeshRegion& region = regions[k];
  // Old output is cleared first, so each early return leaves an empty mesh and region; the version
  // moves even then.
  shape.mesh = {};
  ++shape.version;
  region.triangles.clear();
  region.bounds = {};
  const SvgNode& node = *document.Node(shape.node);
  Affine2D m = OutputTransform() * node.transform;
  // A NaN determinant fails the comparison below and so counts as nothing to draw. That is
  // reported as success, so it adds nothing to the callers' warnings.
  float det = m.Determinant();
  // Squashed to nothing, or stretched past what floats hold: either way nothing to draw.
  if (!(std::fabs(det) > kMinDeterminant) || !std::isfinite(det) || node.contours.empty()) return true;

  bool ok = true;
  Vec2 stretch = StretchRange(m);
  bool stroked = node.stroke.enabled && node.stroke.width > 0;
  Color strokeColor = Painted(node.stroke.color, node.stroke.opacity * node.opacity);
  TriangleMesh fill, fillFringe, stroke, strokeFringe;
  if (node.fill.enabled) {
    std::vector<Polyline> polygons = FlattenContours(node.contours, m, options.flatten);
    Color color = Painted(node.fill.color, node.fill.opacity * node.opacity);
    ok = ok && TessellateFill(polygons, node.fill.rule, color, fill);
    // An opaque stroke at least as wide as the fringe hides the fill's edge anyway.
    bool edgeHidden = stroked && strokeColor.a >= 1 && node.stroke.width * 0.5f * stretch.y >= options.featherWidth;
    // Half the stroke lies on each side of the edge, measured at the smallest stretch: unscaled, a
    // width of 2 hides a fringe of 1, a width of 1 does not.
    if (ok && options.antialias && !edgeHidden) {
      std::vector<std::vector<Vec2>> loops;
      ok = TraceFillOutline(polygons, node.fill.rule, loops);
      AddFeatherFringe(loops, color, options.featherWidth, fillFringe);
    }
  }
  if (ok && stroked) {
    // SVG strokes in the shape's own space, so the outline is made there and then placed; the
    // flattening limits shrink by the largest stretch so that they still hold after placing.
    FlattenOptions local = options.flatten;
    // A deviation limit of 0.25 under a stretch of 5 becomes 0.05. The determinant check above
    // keeps stretch.x above zero.
    local.maxDeviation /= stretch.x;
    local.stepDistance /= stretch.x;
    std::vector<Polyline> lines = FlattenContours(node.contours, Affine2D::Identity(), local);
    StrokeStyle style{node.stroke.width, node.stroke.join, node.stroke.cap, node.stroke.miterLimit};
    std::vector<Polyline> outline;
    ok = OutlineStroke(lines, style, local.maxDeviation, outline);
    for (Polyline& p : outline) {
      for (Vec2& v : p.points) v = m.TransformPoint(v);
    }
    // NonZero keeps overlapping parts of the outline filled, and works whichever way the placing
    // transform turned the loops.
    ok = ok && TessellateFill(outline, FillRule::NonZero, strokeColor, stroke);
    if (ok && options.antialias) {
      std::vector<std::vector<Vec2>> loops;
      ok = TraceFillOutline(outline, FillRule::NonZero, loops);
      AddFeatherFringe(loops, strokeColor, options.featherWidth, strokeFringe);
    }
  }
  if (!ok) return false;
  // Regions take fill and stroke without their fringes, so hits ignore the feathered rim. This has
  // to come before fill is moved from below.
  AddRegionTriangles(fill, region);
  AddRegionTriangles(stroke, region);
  TriangleMesh covered;
  covered.positions = region.triangles;
  region.bounds = covered.Bounds();
  shape.mesh = std::move(fill);
  shape.mesh.Append(fillFringe);
  shape.mesh.Append(stroke);
  shape.mesh.Append(strokeFringe);
  return true;
}

// Applies change to each shape that ShapesUnder lists, then re-tessellates it. A shape whose
// tessellation fails still counts as changed, since its node was edited, but its mesh is left
// empty.
template <typename Change>
int VectorDrawing::Restyle(int node, Change change) {
  if (document.Node(node) == nullptr) {
    Log::Warning("Vector drawing '" + name + "' has no node " + std::to_string(node));
    return 0;
  }
  int changed = 0, failed = 0;
  for (int shapeNode : document.ShapesUnder(node)) {
    int k = ShapeIndexOfNode(shapeNode);
    if (k < 0) continue;
    change(*document.Node(shapeNode));
    if (!Tessellate(static_cast<std::size_t>(k))) ++failed;
    ++changed;
  }
  if (failed > 0) {
    Log::Warning("Vector drawing '" + name + "': " + std::to_string(failed) + " restyled shapes could not be tessellated");
  }
  return changed;
}

int VectorDrawing::NodeForId(std::string_view id) const {
  int node = document.FindNode(id);
  if (node < 0) Log::Warning("Vector drawing '" + name + "' has no node '" + std::string(id) + "'");
  return node;
}

int VectorDrawing::SetFillColor(std::string_view id, Color color) {
  int node = NodeForId(id);
  return node < 0 ? 0 : SetFillColor(node, color);
}

int VectorDrawing::SetFillColor(int node, Color color) {
  return Restyle(node, [&](SvgNode& n) {
    // Lets a shape drawn without a fill gain one; its fill and node opacities still apply to the
    // new colour.
    n.fill.enabled = true;
    n.fill.color = color;
  });
}

int VectorDrawing::SetStrokeWidth(std::string_view id, float width) {
  int node = NodeForId(id);
  return node < 0 ? 0 : SetStrokeWidth(node, width);
}

int VectorDrawing::SetStrokeWidth(int node, float width) {
  // Negative and non-finite widths draw no stroke, as a zero width does.
  float w = std::isfinite(width) ? std::max(0.0f, width) : 0.0f;
  // Leaves stroke.enabled alone, so a shape whose stroke is off stays unstroked yet is still
  // counted.
  return Restyle(node, [&](SvgNode& n) { n.stroke.width = w; });
}

std::vector<int> VectorDrawing::RegionsAt(Vec2 point) const { return FindRegionsAt(regions, point); }

int VectorDrawing::RegionAt(Vec2 point) const { return FindTopmostRegion(regions, point); }

}  // namespace Engine::Vector
