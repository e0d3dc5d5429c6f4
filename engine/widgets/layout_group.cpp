/*
 * Arranges a node's active children in a row, a column or a grid on each LateUpdate. Layout first
 * lets Fit resize the node, then reads the rect, aligns the whole block of children in the padded
 * space and hands each child to Place. MinimumSize supplies the block's size for both steps, and
 * GridShape gives the measuring and the placing the same columns and rows.
 */
#include "engine/widgets/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"

namespace Engine {
namespace {

// Relies on Alignment listing three columns for each of three rows: MiddleRight is 5, so 5 % 3 = 2
// gives 1 across and 5 / 3 = 1 gives 0.5 down.
float HorizontalFactor(LayoutGroup::Alignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float VerticalFactor(LayoutGroup::Alignment a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

// Places a child by its top-left corner, measured right and down from the parent rect's top-left.
void Place(Node& child, float x, float y, float w, float h) {
  RectTransform& t = child.Transform();
  Vec2 pivot = t.Pivot();
  // With both anchors on one point, the size delta is the size itself and the position is measured
  // from the parent's top-left corner.
  t.SetAnchors({0, 1}, {0, 1});
  t.SetSizeDelta({w, h});
  // The position is that of the pivot, and y grows upwards: x = 10, w = 100 and pivot 0.5 give 60,
  // while y = 20 and h = 40 give -40.
  t.SetAnchoredPosition({x + w * pivot.x, -(y + h * (1 - pivot.y))});
}

// The index counts only the children passed to f, so inactive ones leave no empty cell. The child
// count is read once, so f must not add or remove children.
template <class F>
void ForEachLaidOut(const Node& node, bool reverse, F&& f) {
  int n = node.ChildCount();
  int index = 0;
  for (int k = 0; k < n; ++k) {
    Node* child = node.Child(reverse ? n - 1 - k : k);
    if (!child || child->IsDestroyed() || !child->ActiveSelf()) continue;
    f(*child, index++);
  }
}

}  // namespace

void LayoutGroup::LateUpdate() { Layout(); }

int LayoutGroup::ActiveChildCount() const {
  int count = 0;
  if (GetNode()) ForEachLaidOut(*GetNode(), false, [&](Node&, int) { ++count; });
  return count;
}

void LayoutGroup::GridShape(int count, int& columns, int& rows) const {
  Rect r = Transform().GetRect();
  float availW = r.width - padding.left - padding.right;
  float availH = r.height - padding.top - padding.bottom;
  auto fit = [](float avail, float cell, float gap) {
    float step = cell + gap;
    // The last cell needs no gap after it, hence the added one: 320 wide with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. The small term keeps rounding from losing a cell that just
    // fits.
    return step > 0 ? std::max(1, static_cast<int>(std::floor((avail + gap) / step + 1e-4f))) : 1;
  };
  int n = std::max(1, count);
  if (startAxis == StartAxis::Horizontal) {
    columns = constraintCount > 0 ? constraintCount : fit(availW, cellSize.x, spacing.x);
    columns = std::min(columns, n);
    // Rounds up so a part-filled row counts: 7 cells in 3 columns need 3 rows.
    rows = (n + columns - 1) / columns;
  } else {
    rows = constraintCount > 0 ? constraintCount : fit(availH, cellSize.y, spacing.y);
    rows = std::min(rows, n);
    columns = (n + rows - 1) / rows;
  }
}

Vec2 LayoutGroup::MinimumSize() const {
  Vec2 size{padding.left + padding.right, padding.top + padding.bottom};
  if (!GetNode()) return size;
  int count = ActiveChildCount();
  if (count == 0) return size;
  if (kind == Kind::Grid) {
    int columns = 1, rows = 1;
    GridShape(count, columns, rows);
    size.x += static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
    size.y += static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    return size;
  }
  bool row = kind == Kind::Horizontal;
  float along = 0, across = 0;
  ForEachLaidOut(*GetNode(), false, [&](Node& child, int) {
    Vec2 s = child.Transform().Size();
    along += row ? s.x : s.y;
    across = std::max(across, row ? s.y : s.x);
  });
  along += static_cast<float>(count - 1) * (row ? spacing.x : spacing.y);
  size.x += row ? along : across;
  size.y += row ? across : along;
  return size;
}

void LayoutGroup::Fit() {
  if (!fitWidth && !fitHeight) return;
  // Measured once, before either axis changes, because a grid's shape can depend on the node's
  // present size.
  Vec2 minimum = MinimumSize();
  if (fitWidth) Transform().SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, minimum.x);
  if (fitHeight) Transform().SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, minimum.y);
}

void LayoutGroup::Layout() {
  Node* node = GetNode();
  if (!node) return;
  // Must run before the rect is read, or the children would be aligned in the old size.
  Fit();
  Rect r = Transform().GetRect();
  float availW = r.width - padding.left - padding.right;
  float availH = r.height - padding.top - padding.bottom;
  float hf = HorizontalFactor(childAlignment), vf = VerticalFactor(childAlignment);
  Vec2 block = MinimumSize() - Vec2{padding.left + padding.right, padding.top + padding.bottom};
  // Shares out the free space: 300 available, a block of 200 and a factor of 0.5 shift it by 50. A
  // block that is too large gives a negative shift and, when centred, sticks out equally on both
  // sides.
  float startX = padding.left + (availW - block.x) * hf;
  float startY = padding.top + (availH - block.y) * vf;

  if (kind == Kind::Grid) {
    int columns = 1, rows = 1;
    GridShape(ActiveChildCount(), columns, rows);
    ForEachLaidOut(*node, reverseArrangement, [&](Node& child, int i) {
      // Filling downwards with 2 rows, child 3 lands in column 3 / 2 = 1 and row 3 % 2 = 1.
      int c = startAxis == StartAxis::Horizontal ? i % columns : i / rows;
      int rr = startAxis == StartAxis::Horizontal ? i / columns : i % rows;
      Place(child, startX + static_cast<float>(c) * (cellSize.x + spacing.x),
            startY + static_cast<float>(rr) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    });
    return;
  }
  bool row = kind == Kind::Horizontal;
  float cursor = row ? startX : startY;
  ForEachLaidOut(*node, reverseArrangement, [&](Node& child, int) {
    Vec2 s = child.Transform().Size();
    if (row) {
      // Across the row each child is aligned by its own height, whereas along it the block moves
      // as a whole.
      float h = expandCrossAxis ? availH : s.y;
      Place(child, cursor, padding.top + (availH - h) * vf, s.x, h);
      cursor += s.x + spacing.x;
    } else {
      float w = expandCrossAxis ? availW : s.x;
      Place(child, padding.left + (availW - w) * hf, cursor, w, s.y);
      cursor += s.y + spacing.y;
    }
  });
}

}  // namespace Engine
