// SvgDocument: the parsed drawing as a tree of groups and shapes in paint order, with resolved
// styles and transforms, the viewport and an id map. A plain value: the parser fills it, the
// drawing restyles it. Node 0 is the root group whenever the document is not empty.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/vector/contour.h"
#include "engine/vector/fill_tessellator.h"
#include "engine/vector/stroke_outliner.h"

namespace Engine::Vector {

struct SvgFill {
  bool enabled = true;
  Color color = Color::Black();
  float opacity = 1;  // fill-opacity, on top of the colour's own alpha
  FillRule rule = FillRule::NonZero;
};

struct SvgStroke {
  bool enabled = false;  // has a paint; a zero width still draws nothing
  Color color = Color::Black();
  float opacity = 1;
  float width = 1;  // in the shape's user space
  LineJoin join = LineJoin::Miter;
  LineCap cap = LineCap::Butt;
  float miterLimit = 4;
};

enum class SvgNodeKind { Group, Shape };

struct SvgNode {
  SvgNodeKind kind = SvgNodeKind::Group;
  std::string id;
  std::string element;  // "g", "path", "rect", ...
  int parent = -1;
  std::vector<int> children;
  // From the node's user space to the viewport (y down), viewBox mapping included.
  Affine2D transform;
  // The node's opacity times its ancestors'.
  float opacity = 1;
  std::vector<Contour> contours;
  SvgFill fill;
  SvgStroke stroke;

  bool IsShape() const { return kind == SvgNodeKind::Shape; }
};

class SvgDocument {
 public:
  bool Empty() const { return nodes.empty(); }
  const std::vector<SvgNode>& Nodes() const { return nodes; }
  const SvgNode* Node(int index) const;
  SvgNode* Node(int index);
  // -1 when no node has this id.
  int FindNode(std::string_view id) const;
  // Shapes in the subtree of a node, in paint order (a shape's subtree is itself).
  std::vector<int> ShapesUnder(int index) const;

  // The viewport in pixels: the drawing covers (0,0)..size with y pointing down.
  Vec2 Size() const { return size; }
  // The viewBox in user units; equal to (0,0,size) when the file gives none.
  const Rect& ViewBox() const { return viewBox; }

  // Builder side, used by the parser.
  int AddNode(SvgNode node);
  void SetViewport(Vec2 size, const Rect& viewBox);

 private:
  std::vector<SvgNode> nodes;
  std::unordered_map<std::string, int> ids;
  Vec2 size;
  Rect viewBox;
};

}  // namespace Engine::Vector
