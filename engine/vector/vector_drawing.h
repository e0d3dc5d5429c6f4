// VectorDrawing: an SvgDocument tessellated into one vertex-coloured mesh per shape, in output
// space: y up, the pivot at the origin, `scale` output units per viewport pixel. Restyling a
// shape re-tessellates that shape alone. A value type; meshes and regions are rebuilt by it only.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/vector/flattener.h"
#include "engine/vector/mesh_region.h"
#include "engine/vector/svg_document.h"
#include "engine/vector/triangle_mesh.h"

namespace Engine::Vector {

struct VectorDrawingOptions {
  FlattenOptions flatten;    // measured in output units
  Vec2 pivot{0.5f, 0.5f};    // in the viewport, 0..1, (0,0) the bottom-left corner
  float scale = 1;           // output units per viewport pixel
  bool antialias = false;    // adds a feather fringe around fills and strokes
  float featherWidth = 1;    // in output units
};

struct ShapeMesh {
  int node = -1;  // the shape's index in the document
  // Fill, its fringe, stroke, its fringe: drawn in this order.
  TriangleMesh mesh;
  // Grows by one on every re-tessellation, so a renderer knows when to upload again.
  std::uint32_t version = 0;
};

class VectorDrawing {
 public:
  VectorDrawing() = default;
  VectorDrawing(SvgDocument document, const VectorDrawingOptions& options = {}, std::string name = "drawing");
  // Both give an empty drawing (with one warning) for malformed or unsupported input.
  static VectorDrawing FromSvg(std::string_view text, std::string_view name = "drawing",
                               const VectorDrawingOptions& options = {});
  static VectorDrawing Load(const std::string& path, const VectorDrawingOptions& options = {});

  bool Empty() const;
  const SvgDocument& Document() const { return document; }
  const VectorDrawingOptions& Options() const { return options; }
  // Re-tessellates everything.
  void SetOptions(const VectorDrawingOptions& newOptions);

  // In paint order; Regions()[i] belongs to Shapes()[i].
  const std::vector<ShapeMesh>& Shapes() const { return shapes; }
  const std::vector<MeshRegion>& Regions() const { return regions; }
  // -1 when the node is not a shape of this drawing.
  int ShapeIndexOfNode(int node) const;
  // Every shape's mesh in paint order, for drawing in one call.
  TriangleMesh CombinedMesh() const;

  // Where the viewport lies in output space.
  Rect ViewportRect() const;
  // What the meshes cover, fringes included; a zero rect at the origin when nothing is drawn.
  Rect Bounds() const;

  // The id or node may name a group: every shape under it changes. Return how many shapes
  // changed; an unknown id is a warning and changes nothing.
  int SetFillColor(std::string_view id, Color color);
  int SetFillColor(int node, Color color);
  int SetStrokeWidth(std::string_view id, float width);
  int SetStrokeWidth(int node, float width);

  // Regions under a point in output space (a node's local space), top-most first.
  std::vector<int> RegionsAt(Vec2 point) const;
  int RegionAt(Vec2 point) const;

 private:
  void TessellateAll();
  // False when the tessellators failed for this shape; it is then left empty.
  bool Tessellate(std::size_t shape);
  Affine2D OutputTransform() const;
  int NodeForId(std::string_view id) const;
  template <typename Change>
  int Restyle(int node, Change change);

  SvgDocument document;
  VectorDrawingOptions options;
  std::string name;
  std::vector<ShapeMesh> shapes;
  std::vector<MeshRegion> regions;
  std::vector<int> shapeOfNode;
};

}  // namespace Engine::Vector
