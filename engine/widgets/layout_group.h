// LayoutGroup: places the active children of its node in a row, a column or a grid, with
// padding, spacing and an alignment of the whole block inside the node's rect. It owns the
// children's anchors (top-left) and positions, and in a grid their sizes; it lays out every
// LateUpdate and whenever Layout() is called. MinimumSize() is the size that holds every child.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {

class Node;

class LayoutGroup : public Component {
 public:
  enum class Kind { Horizontal, Vertical, Grid };
  enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
  // Grid: which way cells are filled first.
  enum class StartAxis { Horizontal, Vertical };

  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  Kind kind = Kind::Horizontal;
  Padding padding;
  Vec2 spacing;  // rows and columns use x between columns, y between rows
  Alignment childAlignment = Alignment::UpperLeft;
  bool reverseArrangement = false;
  // Row and column: children take the full height (row) or width (column) of the padded rect.
  bool expandCrossAxis = false;
  // Grid only.
  Vec2 cellSize{100, 100};
  StartAxis startAxis = StartAxis::Horizontal;
  int constraintCount = 0;  // fixed columns (filling rows first) or rows; 0: as many as fit
  // The node's own size follows MinimumSize() along these axes (content of a scroll view).
  bool fitWidth = false;
  bool fitHeight = false;

  LayoutGroup() = default;
  explicit LayoutGroup(Kind k) : kind(k) {}

  void Layout();
  Vec2 MinimumSize() const;

 protected:
  void LateUpdate() override;

 private:
  int ActiveChildCount() const;
  // Grid: columns and rows for `count` cells in the available width or height.
  void GridShape(int count, int& columns, int& rows) const;
  void Fit();
};

}  // namespace Engine
