/*
 * Checks where a layout group puts its children and which minimum size it reports, for rows,
 * columns and grids. Each test creates a Runtime, lets Build make a group of children with mixed
 * pivots, sets the layout fields and reads the result back as world positions through WorldCentre.
 * The two table tests call Layout() directly and run no frame. The last test runs frames instead,
 * so there the group has to lay itself out.
 */
#include "engine/widgets/layout_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/runtime.h"

namespace Engine {
namespace {

using Kind = LayoutGroup::Kind;
using Align = LayoutGroup::Alignment;

struct Built {
  Node* group;
  LayoutGroup* layout;
  std::vector<Node*> children;
};

// A 400 × 300 group centred on the origin with children of the given sizes (stretched anchors,
// so the group must take them over).
Built Build(Kind kind, const std::vector<Vec2>& sizes) {
  Built b;
  b.group = Node::Create("Group");
  b.group->Transform().SetSizeDelta({400, 300});
  b.layout = b.group->AddComponent<LayoutGroup>(kind);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    Node* child = Node::Create("Child" + std::to_string(i), b.group);
    child->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    child->Transform().SetSizeDelta(sizes[i]);
    child->Transform().SetPivot(i % 2 ? Vec2{0, 1} : Vec2{0.5f, 0.5f});  // pivots must not matter
    b.children.push_back(child);
  }
  return b;
}

// Averages two opposite corners, which gives the middle of the rectangle whatever the pivot is.
// Anchored positions could not be compared with one table, because odd and even children have
// different pivots.
Vec2 WorldCentre(const Node& node) {
  auto c = node.Transform().WorldCorners();
  return (c[0] + c[2]) * 0.5f;
}

TEST(LayoutGroupTest, PlacesChildrenByKindAlignmentPaddingAndSpacing) {
  struct Case {
    const char* name;
    Kind kind;
    Align align;
    LayoutGroup::Padding padding;
    Vec2 spacing;
    std::vector<Vec2> sizes;
    std::vector<Vec2> centres;
    Vec2 minimum;
  };
  const std::vector<Vec2> three{{100, 50}, {50, 100}, {80, 80}};
  const std::vector<Vec2> five(5, Vec2{30, 30});
  // The group spans -200..200 by -150..150 with y up. In the first row the left padding of 10 and
  // top padding of 20 put child 0 at x = -200 + 10 + 50 = -140 and y = 150 - 20 - 25 = 105; the
  // minimum width is 10 + 100 + 5 + 50 + 5 + 80 = 250. In the grid three cells of 100 with two
  // gaps take 320 of the 400, and a fourth would need 430, so five children make two rows.
  const Case cases[] = {
      {"row, upper left", Kind::Horizontal, Align::UpperLeft, {10, 0, 20, 0}, {5, 0}, three,
       {{-140, 105}, {-60, 80}, {10, 90}}, {250, 120}},
      {"row, centred", Kind::Horizontal, Align::MiddleCenter, {}, {10, 0}, three, {{-75, 0}, {10, 0}, {85, 0}},
       {250, 100}},
      {"column, lower right", Kind::Vertical, Align::LowerRight, {0, 10, 0, 10}, {0, 5}, three,
       {{140, 75}, {165, -5}, {150, -100}}, {110, 250}},
      {"grid, fills rows", Kind::Grid, Align::UpperLeft, {}, {10, 10}, five,
       {{-150, 100}, {-40, 100}, {70, 100}, {-150, -10}, {-40, -10}}, {320, 210}},
  };
  Runtime runtime;
  for (const Case& c : cases) {
    Built b = Build(c.kind, c.sizes);
    b.layout->childAlignment = c.align;
    b.layout->padding = c.padding;
    b.layout->spacing = c.spacing;
    b.layout->Layout();
    ASSERT_EQ(b.children.size(), c.centres.size());
    for (std::size_t i = 0; i < c.centres.size(); ++i) {
      Vec2 centre = WorldCentre(*b.children[i]);
      EXPECT_NEAR(centre.x, c.centres[i].x, 1e-3) << c.name << " child " << i;
      EXPECT_NEAR(centre.y, c.centres[i].y, 1e-3) << c.name << " child " << i;
    }
    Vec2 minimum = b.layout->MinimumSize();
    EXPECT_NEAR(minimum.x, c.minimum.x, 1e-3) << c.name;
    EXPECT_NEAR(minimum.y, c.minimum.y, 1e-3) << c.name;
    DestroyImmediate(b.group);
  }
}

TEST(LayoutGroupTest, GridConstraintsReverseAndColumnsFirst) {
  struct Case {
    const char* name;
    LayoutGroup::StartAxis axis;
    int constraint;
    bool reverse;
    Vec2 lastCentre;  // of the last child
    Vec2 minimum;
  };
  // With two columns the fifth child opens a third row, at y = 150 - 50 - 2 × 110 = -120. Columns
  // first fits two cells into the height of 300 (three need 320), so the fifth child starts the
  // third column at x = -150 + 2 × 110 = 70. Reversed, the last child takes the first cell.
  const Case cases[] = {
      {"two columns", LayoutGroup::StartAxis::Horizontal, 2, false, {-150, -120}, {210, 320}},
      {"columns first", LayoutGroup::StartAxis::Vertical, 0, false, {70, 100}, {320, 210}},
      {"reversed", LayoutGroup::StartAxis::Horizontal, 0, true, {-150, 100}, {320, 210}},
  };
  Runtime runtime;
  for (const Case& c : cases) {
    Built b = Build(Kind::Grid, std::vector<Vec2>(5, Vec2{1, 1}));
    b.layout->spacing = {10, 10};
    b.layout->startAxis = c.axis;
    b.layout->constraintCount = c.constraint;
    b.layout->reverseArrangement = c.reverse;
    b.layout->Layout();
    Vec2 centre = WorldCentre(*b.children.back());
    EXPECT_NEAR(centre.x, c.lastCentre.x, 1e-3) << c.name;
    EXPECT_NEAR(centre.y, c.lastCentre.y, 1e-3) << c.name;
    // The children were made 1 × 1, so this size can come only from the grid's cells.
    EXPECT_EQ(b.children.back()->Transform().Size(), (Vec2{100, 100})) << c.name;
    EXPECT_NEAR(b.layout->MinimumSize().x, c.minimum.x, 1e-3) << c.name;
    EXPECT_NEAR(b.layout->MinimumSize().y, c.minimum.y, 1e-3) << c.name;
    DestroyImmediate(b.group);
  }
}

TEST(LayoutGroupTest, LateUpdateSkipsInactiveChildrenAndFitsItsSize) {
  Runtime runtime;
  Built b = Build(Kind::Horizontal, {{100, 40}, {100, 40}, {100, 40}});
  b.layout->spacing = {20, 0};
  b.layout->fitWidth = true;
  b.layout->expandCrossAxis = true;
  b.children[1]->SetActive(false);
  runtime.RunFrame(1 / 60.0f);
  // Two active children and one gap: 100 + 20 + 100 = 220. The last child then centres at 110 - 50
  // = 60.
  EXPECT_NEAR(b.group->Transform().Size().x, 220, 1e-3);
  EXPECT_NEAR(b.children[2]->Transform().Size().y, 300, 1e-3);
  EXPECT_NEAR(WorldCentre(*b.children[2]).x, 60, 1e-3);

  b.children[1]->SetActive(true);
  runtime.RunFrame(1 / 60.0f);
  // The returning child adds its width and a second gap, 220 + 100 + 20 = 340, and takes the
  // middle place.
  EXPECT_NEAR(b.group->Transform().Size().x, 340, 1e-3);
  EXPECT_NEAR(WorldCentre(*b.children[1]).x, 0, 1e-3);
}

}  // namespace
}  // namespace Engine
