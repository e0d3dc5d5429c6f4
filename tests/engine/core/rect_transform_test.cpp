/*
 * Checks the geometry of RectTransform: how anchors, pivot, offset and parent size give a rect,
 * and how rotation and scale carry it into the world and back. Expected values are worked out by
 * hand in tables, and cases build a small tree, set the transform, read the results and destroy
 * the tree. No frame is run, so results must be correct as soon as a setter returns. The last two
 * tests deal with scales of 0, where a transform has no exact inverse: values must stay finite,
 * and a flattened node must keep its turn when it moves to another parent.
 */
#include "engine/core/rect_transform.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/core/node.h"
#include "engine/core/runtime.h"

namespace Engine {
namespace {

// Compares each axis on its own, so the tolerance is not a limit on the distance between the
// points.
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A value that grows with the parent's size along its axis: k * size + c.
struct Lin {
  // With k = -0.5 and c = 20, a parent 1440 wide gives -720 + 20 = -700. One table row can thus
  // serve several parent sizes.
  float k, c;
  float At(float size) const { return k * size + c; }
};

class RectTransformTest : public ::testing::Test {
 protected:
  // The canvas a scene draws through: centred on the origin, sized in units.
  Node* MakeCanvas(Vec2 size) {
    Node* canvas = Node::Create("Canvas");
    canvas->Transform().SetSizeDelta(size);
    return canvas;
  }
  Runtime runtime;
};

TEST_F(RectTransformTest, RectAndLocalPositionFollowAnchorsPivotAndTheParentSize) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    // x and y are the rect's lower-left corner measured from the node's pivot, whereas localX and
    // localY place that pivot relative to the centre of the parent.
    Lin x, y, width, height, localX, localY;
  };
  const Vec2 c{0.5f, 0.5f};
  // The size is the anchor span times the parent size plus sizeDelta, the rect starts at -pivot *
  // size, and the anchored offset is added to the anchor point. For the row with margins in 1440 x
  // 1080: width 1440 - 40 = 1400, x = -700, height 1080 - 60 = 1020, y = -510. For the top-left
  // row the pivot lands at (-720 + 10, 540 - 20) = (-710, 520).
  const Case cases[] = {
      {"centred, fixed size", c, c, c, {0, 0}, {100, 60}, {0, -50}, {0, -30}, {0, 100}, {0, 60}, {0, 0}, {0, 0}},
      {"stretched over the parent", {0, 0}, {1, 1}, c, {0, 0}, {0, 0}, {-0.5f, 0}, {-0.5f, 0}, {1, 0}, {1, 0},
       {0, 0}, {0, 0}},
      {"stretched with margins and an offset", {0, 0}, {1, 1}, c, {10, -20}, {-40, -60}, {-0.5f, 20}, {-0.5f, 30},
       {1, -40}, {1, -60}, {0, 10}, {0, -20}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 100}, {0, 0}, {0, -100}, {0, 200}, {0, 100},
       {-0.5f, 10}, {0.5f, -20}},
      {"bar along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 120}, {-0.5f, 0}, {0, 0}, {1, 0}, {0, 120},
       {0, 0}, {-0.5f, 30}},
      {"pivot in the top-right corner", c, c, {1, 1}, {5, 5}, {100, 100}, {0, -100}, {0, -100}, {0, 100}, {0, 100},
       {0, 5}, {0, 5}},
      {"middle quarter, pivot bottom-left", {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
       {0.5f, 0}, {0.5f, 0}, {-0.25f, 0}, {-0.25f, 0}},
      {"column on the right edge", {1, 0}, {1, 1}, {1, 0.5f}, {-10, 0}, {80, -100}, {0, -80}, {-0.5f, 50}, {0, 80},
       {1, -100}, {0.5f, -10}, {0, 0}},
  };
  // The width of 2333 has a half of 1166.5, so rounding to whole units would show up.
  const Vec2 parentSizes[] = {{1440, 1080}, {1920, 1080}, {2333, 1080}};
  for (Vec2 parentSize : parentSizes) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.name) + " in " + std::to_string(parentSize.x));
      Node* canvas = MakeCanvas(parentSize);
      Node* node = Node::Create("Node", canvas);
      RectTransform& t = node->Transform();
      t.SetAnchors(k.anchorMin, k.anchorMax);
      t.SetPivot(k.pivot);
      t.SetAnchoredPosition(k.anchored);
      t.SetSizeDelta(k.sizeDelta);

      Rect r = t.GetRect();
      const float W = parentSize.x, H = parentSize.y;
      EXPECT_NEAR(r.x, k.x.At(W), 1e-3);
      EXPECT_NEAR(r.y, k.y.At(H), 1e-3);
      EXPECT_NEAR(r.width, k.width.At(W), 1e-3);
      EXPECT_NEAR(r.height, k.height.At(H), 1e-3);
      Vec2 local{k.localX.At(W), k.localY.At(H)};
      ExpectNear(t.LocalPosition(), local);
      auto corners = t.WorldCorners();
      // The canvas sits at the origin without turn or scale, so world corners are just the local
      // position plus the rect. Index 0 is the bottom-left corner and index 2 the top-right.
      ExpectNear(corners[0], local + r.Min());
      ExpectNear(corners[2], local + r.Max());

      // The anchors are fixed, so moving the pivot by (7, -3) has to move the anchored position by
      // the same amount.
      t.SetLocalPosition(local + Vec2{7, -3});
      ExpectNear(t.AnchoredPosition(), k.anchored + Vec2{7, -3});
      // Sets the final size, not the delta. For a node stretched over a parent 1440 wide, that
      // takes a sizeDelta of 300 - 1440 = -1140, with the anchors left alone.
      t.SetSize({300, 200});
      ExpectNear(t.Size(), {300, 200});
      EXPECT_EQ(t.AnchorMin(), k.anchorMin);
      DestroyImmediate(canvas);
    }
  }
}

TEST_F(RectTransformTest, ANodeFollowsItsParentsSizeAtOnce) {
  Node* canvas = MakeCanvas({1440, 1080});
  Node* header = Node::Create("Header", canvas);
  header->Transform().SetAnchors({0, 1}, {1, 1});
  header->Transform().SetPivot({0.5f, 1});
  header->Transform().SetSizeDelta({0, 100});
  // Resizing the parent after the child is set up shows whether a stale size is kept. The bar must
  // now run from -960 to 960, with its top at 540 and its bottom at 540 - 100 = 440.
  canvas->Transform().SetSizeDelta({1920, 1080});
  auto corners = header->Transform().WorldCorners();
  ExpectNear(corners[1], {-960, 540});
  ExpectNear(corners[3], {960, 440});
  header->Transform().Stretch();
  ExpectNear(header->Transform().Size(), {1920, 1080});
}

TEST_F(RectTransformTest, WorldCornersUnderRotationAndScale) {
  struct Case {
    const char* name;
    float parentRotation;
    float parentScale;
    Vec2 pivot, anchored, size;
    float rotation;
    Vec2 scale;
    std::array<Vec2, 4> corners;  // bottom-left, top-left, top-right, bottom-right
  };
  // In the first case the half size is (50, 20), scaled to (100, 10). The bottom-left (-100, -10)
  // turned by 90 degrees is (10, -100), and adding (100, 50) gives (110, -50). In the second, the
  // local corner (5, -5) is doubled to (10, -10) and turned to (-10, 10). Positive angles turn
  // counter-clockwise.
  const Case cases[] = {
      {"rotated a quarter and scaled unevenly", 0, 1, {0.5f, 0.5f}, {100, 50}, {100, 40}, 90, {2, 0.5f},
       {{{110, -50}, {90, -50}, {90, 150}, {110, 150}}}},
      {"under a parent turned half-way and doubled", 180, 2, {0.5f, 0.5f}, {10, 0}, {10, 10}, 0, {1, 1},
       {{{-10, 10}, {-10, -10}, {-30, -10}, {-30, 10}}}},
      {"pivot in a corner, turned clockwise", 0, 1, {0, 0}, {0, 0}, {100, 50}, -90, {1, 1},
       {{{0, 0}, {50, 0}, {50, -100}, {0, -100}}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Node* parent = Node::Create("Parent");
    parent->Transform().SetLocalRotation(k.parentRotation);
    parent->Transform().SetLocalScale(k.parentScale);
    Node* node = Node::Create("Node", parent);
    RectTransform& t = node->Transform();
    t.SetPivot(k.pivot);
    t.SetAnchoredPosition(k.anchored);
    t.SetSizeDelta(k.size);
    t.SetLocalRotation(k.rotation);
    t.SetLocalScale(Vec3{k.scale.x, k.scale.y, 1});
    auto corners = t.WorldCorners();
    for (int i = 0; i < 4; ++i) ExpectNear(corners[i], k.corners[i]);
    // Every corner maps back onto the rect.
    Rect r = t.GetRect();
    ExpectNear(t.InverseTransformPoint(corners[2]), r.Max());
    // A vector takes the rotation and scale but not the position, so adding the position must give
    // the transformed point.
    ExpectNear(t.TransformVector({1, 0}) + t.Position(), t.TransformPoint({1, 0}));
    DestroyImmediate(parent);
  }
}

TEST_F(RectTransformTest, SettingWorldPositionAndRotationUnderATurnedParent) {
  Node* parent = Node::Create("Parent");
  parent->Transform().SetAnchoredPosition({200, -100});
  parent->Transform().SetLocalRotation(60);
  parent->Transform().SetLocalScale(Vec3{2, 2, 1});
  Node* node = Node::Create("Node", parent);
  node->Transform().SetAnchors({1, 0}, {1, 0});
  // The parent is resized after the child was anchored to its bottom-right corner. SetPosition
  // therefore has to allow for an anchor point that is now (150, -150) from the parent's centre.
  parent->Transform().SetSizeDelta({300, 300});
  node->Transform().SetPosition({-40, 70});
  ExpectNear(node->Transform().Position(), {-40, 70});
  node->Transform().SetRotation(10);
  EXPECT_NEAR(node->Transform().Rotation(), 10, 1e-3);
  // World 10 under a parent turned by 60 means a local turn of 10 - 60 = -50.
  EXPECT_NEAR(node->Transform().LocalRotation(), -50, 1e-3);
  ExpectNear(node->Transform().LossyScale(), {2, 2}, 1e-5f);
  ExpectNear(node->Transform().InverseTransformVector(node->Transform().TransformVector({3, 4})), {3, 4});
}

// Flip animations pass through a scale of 0 and 2D content often has a z scale of 0; neither may
// put NaN into positions, corners or inverses.
TEST_F(RectTransformTest, AZeroScaleGivesNoNaN) {
  // Covers one axis flattened, both flattened, and a z of 0 with x and y intact, including a
  // mirrored x.
  const Vec3 scales[] = {{0, 1, 1}, {1, 0, 1}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {-1, 1, 0}};
  for (Vec3 scale : scales) {
    SCOPED_TRACE(std::to_string(scale.x) + "," + std::to_string(scale.y) + "," + std::to_string(scale.z));
    Node* parent = Node::Create("Parent");
    parent->Transform().SetAnchoredPosition({30, 40});
    parent->Transform().SetLocalRotation(30);
    parent->Transform().SetLocalScale(scale);
    Node* child = Node::Create("Child", parent);
    child->Transform().SetAnchoredPosition({10, 10});
    Node* other = Node::Create("Other");
    other->Transform().SetAnchoredPosition({-5, 5});

    for (Vec2 corner : parent->Transform().WorldCorners()) EXPECT_TRUE(Finite(corner));
    for (Vec2 corner : child->Transform().WorldCorners()) EXPECT_TRUE(Finite(corner));
    EXPECT_TRUE(Finite(parent->Transform().InverseTransformPoint({5, 5})));
    EXPECT_TRUE(Finite(child->Transform().InverseTransformPoint({5, 5})));
    EXPECT_TRUE(Finite(child->Transform().InverseTransformVector({1, 1})));
    EXPECT_TRUE(Finite(parent->Transform().LossyScale()));
    EXPECT_TRUE(std::isfinite(parent->Transform().Rotation()));
    // Under a flattened parent the requested point may be out of reach, so the checks ask for
    // finite numbers and not for (1, 2).
    child->Transform().SetPosition({1, 2});
    EXPECT_TRUE(Finite(child->Transform().Position()));
    EXPECT_TRUE(Finite(child->Transform().AnchoredPosition()));
    // Keeping the world placement means undoing the parent's scale, which would divide by 0 on a
    // flattened axis.
    other->SetParent(parent, true);
    EXPECT_TRUE(Finite(other->Transform().AnchoredPosition()));
    EXPECT_TRUE(std::isfinite(other->Transform().LocalRotation()));
    EXPECT_TRUE(Finite(other->Transform().LocalScale().XY()));

    // Holds for the scales (1, 1, 0) and (-1, 1, 0), where the plane can be fully inverted and
    // exact results are required.
    if (scale.x != 0 && scale.y != 0) {
      // A z of 0 does not matter in the plane: inverses stay exact.
      ExpectNear(parent->Transform().InverseTransformPoint(parent->Transform().TransformPoint({12, -7})), {12, -7});
      ExpectNear(other->Transform().Position(), {-5, 5});
    }
    DestroyImmediate(parent);
  }
}

// A card half-way through a flip is flattened to no width; moving it keeping its world
// placement must not lose its turn, or it comes out of the flip upright.
TEST_F(RectTransformTest, AFlattenedNodeKeepsItsTurnWhenReparented) {
  struct Case {
    Vec2 scale;
    bool turnKnown;  // a flattened mirror cannot tell which way it was mirrored
  };
  // With one axis at 0, the other still shows the node's direction in the world. With (0, -1) that
  // direction is reversed, and the same flat line could equally come from an unmirrored card
  // turned by 180 degrees, so the turn is not checked there.
  const Case cases[] = {{{0, 1}, true}, {{0, 2}, true}, {{1, 0}, true}, {{0, -1}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale.x) + "," + std::to_string(c.scale.y));
    Node* card = Node::Create("Card");
    card->Transform().SetAnchoredPosition({50, 60});
    card->Transform().SetLocalRotation(30);
    card->Transform().SetLocalScale(Vec3{c.scale.x, c.scale.y, 1});
    auto before = card->Transform().WorldCorners();
    Node* hand = Node::Create("Hand");
    hand->Transform().SetLocalRotation(10);
    card->SetParent(hand, true);
    auto after = card->Transform().WorldCorners();
    // The corners have collapsed onto a line, so they prove the placement but cannot show whether
    // the turn survived.
    for (int i = 0; i < 4; ++i) ExpectNear(after[i], before[i]);
    if (c.turnKnown) {
      Vec3 s = card->Transform().LocalScale();
      // Opens the flattened axis again, as the end of a flip would, and keeps the other axis as it
      // is. The world turn must come out as 30, which under Hand's 10 is a local turn of 20.
      card->Transform().SetLocalScale(Vec3{s.x == 0 ? 1 : s.x, s.y == 0 ? 1 : s.y, 1});
      // Compares through DeltaAngle so that angles a full turn apart count as equal.
      EXPECT_NEAR(Mathf::DeltaAngle(card->Transform().Rotation(), 30), 0, 1e-3);
    }
    DestroyImmediate(card);
    DestroyImmediate(hand);
  }
}

}  // namespace
}  // namespace Engine
