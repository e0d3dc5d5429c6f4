/*
 * Covers the node tree: moving nodes between parents, ordering siblings, finding nodes by path and
 * querying components. Each test builds a small tree under its own Runtime, changes it and
 * compares placement, child order or the pointers returned. Reparenting is checked both ways,
 * keeping the world placement and keeping the local values, while the query tests share a fixture
 * with one inactive branch and one disabled component to tell those two states apart. Expected
 * lists follow tree order, so the order in which nodes are created matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace Engine {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

std::vector<std::string> ChildNames(const Node* node) {
  std::vector<std::string> names;
  for (int i = 0; i < node->ChildCount(); ++i) names.push_back(node->Child(i)->Name());
  return names;
}

// A full set of transform values, applied together so that a case does not lean on the defaults of
// a new node.
struct Placement {
  Vec2 size;
  Vec2 anchorMin, anchorMax, pivot;
  Vec2 anchored;
  float rotation;
  Vec3 scale;
  void ApplyTo(Node& node) const {
    RectTransform& t = node.Transform();
    t.SetSizeDelta(size);
    t.SetAnchors(anchorMin, anchorMax);
    t.SetPivot(pivot);
    t.SetAnchoredPosition(anchored);
    t.SetLocalRotation(rotation);
    t.SetLocalScale(scale);
  }
};

TEST(Reparenting, KeepsTheWorldPlacementOrTheLocalOne) {
  // Centre of the parent. In each row below the two anchors coincide, so a rectangle keeps its
  // size when the parent's size changes, which lets the test compare Size() with the child's given
  // size after the move.
  const Vec2 c{0.5f, 0.5f};
  struct Case {
    const char* name;
    Placement from, to, child;
  };
  const Case cases[] = {
      {"plain parents", {{400, 300}, c, c, c, {0, 0}, 0, {1, 1, 1}}, {{200, 200}, c, c, c, {300, -100}, 0, {1, 1, 1}},
       {{50, 50}, c, c, c, {10, 20}, 0, {1, 1, 1}}},
      // A non-uniform parent scale keeps an exact world placement only at right angles.
      {"rotated and unevenly scaled target", {{400, 300}, c, c, c, {-200, 50}, 0, {1, 1, 1}},
       {{200, 100}, c, c, c, {100, 100}, 90, {2, 0.5f, 1}}, {{50, 40}, c, c, c, {10, 20}, 0, {1, 1, 1}}},
      {"rotated source, evenly scaled target", {{400, 300}, c, c, c, {-200, 50}, 25, {1, 1, 1}},
       {{200, 100}, c, c, c, {100, 100}, -70, {3, 3, 1}}, {{50, 40}, c, c, c, {10, 20}, 15, {1, 2, 1}}},
      {"corner anchors and pivots on both sides", {{400, 300}, c, c, {0, 0}, {0, 0}, -30, {1.5f, 1.5f, 1}},
       {{640, 480}, c, c, {1, 1}, {50, -60}, 45, {0.5f, 0.5f, 1}},
       {{80, 20}, {0, 1}, {0, 1}, {0, 1}, {15, -5}, 10, {2, 2, 1}}},
      {"a flipped source", {{400, 300}, c, c, c, {0, 0}, 180, {-1, 1, 1}}, {{300, 300}, c, c, c, {0, 0}, 0, {1, 1, 1}},
       {{30, 30}, {1, 0}, {1, 0}, c, {-10, 10}, 0, {1, 1, 1}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (bool keepWorld : {true, false}) {
      SCOPED_TRACE(keepWorld ? "keeping world" : "keeping local");
      Runtime runtime;
      Node* from = Node::Create("From");
      Node* to = Node::Create("To");
      Node* child = Node::Create("Child", from);
      k.from.ApplyTo(*from);
      k.to.ApplyTo(*to);
      k.child.ApplyTo(*child);
      // Taken before the move, since SetParent may rewrite the local values.
      auto cornersBefore = child->Transform().WorldCorners();
      Vec2 anchoredBefore = child->Transform().AnchoredPosition();
      float rotationBefore = child->Transform().LocalRotation();

      child->SetParent(to, keepWorld);
      ASSERT_EQ(child->Parent(), to);
      auto cornersAfter = child->Transform().WorldCorners();
      if (keepWorld) {
        // The four corners together cover position, rotation, scale, pivot and flips, because a
        // mirrored or turned rectangle puts its corners elsewhere by index. The tolerance is wider
        // than the default since rounding builds up through two chains of rotation and scale.
        for (int i = 0; i < 4; ++i) ExpectNear(cornersAfter[i], cornersBefore[i], 0.05f);
      } else {
        // Compared exactly: keeping the local placement means leaving the numbers alone, not
        // computing them again.
        EXPECT_EQ(child->Transform().AnchoredPosition(), anchoredBefore);
        EXPECT_EQ(child->Transform().LocalRotation(), rotationBefore);
        EXPECT_EQ(child->Transform().LocalScale(), k.child.scale);
        EXPECT_EQ(child->Transform().Size(), k.child.size);
      }
    }
  }
}

TEST(Reparenting, ToTheRootAndIntoItsOwnSubtree) {
  Runtime runtime;
  LogCapture log;
  Node* a = Node::Create("A");
  a->Transform().SetAnchoredPosition({100, 0});
  a->Transform().SetLocalScale(2);
  Node* b = Node::Create("B", a);
  b->Transform().SetAnchoredPosition({10, 0});
  Node* c = Node::Create("C", b);

  // C is A's grandchild, so this would close a loop. The call is refused with an error and A stays
  // a root; making B its own parent is refused the same way, which gives the two errors.
  a->SetParent(c);
  EXPECT_EQ(a->Parent(), nullptr);
  b->SetParent(b);
  EXPECT_EQ(b->Parent(), a);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);

  // Without a second argument the world placement is kept: B sat at 100 + 2 * 10 = 120 with a
  // scale of 2, and as a root it has to hold both values itself. C moves along with it.
  b->SetParent(nullptr);
  ExpectNear(b->Transform().Position(), {120, 0});
  ExpectNear(b->Transform().LossyScale(), {2, 2}, 1e-5f);
  // B joins the roots at the end, behind A.
  EXPECT_EQ(runtime.Scenes().ActiveScene()->Roots(), (std::vector<Node*>{a, b}));
  EXPECT_EQ(c->Path(), "B/C");
}

TEST(SiblingIndex, MovesWithinTheParentAndClamps) {
  struct Case {
    const char* name;
    int node;  // index of the child moved
    int target;
    std::vector<std::string> order;
  };
  // The target is the index in the finished order. Moving A from 0 to 2 first leaves B, C, D and
  // then puts A at 2, giving B, C, A, D. Out-of-range targets are clamped, so 99 becomes 3 and -5
  // becomes 0.
  const Case cases[] = {
      {"to the front", 3, 0, {"D", "A", "B", "C"}},
      {"to the middle", 0, 2, {"B", "C", "A", "D"}},
      {"to where it is", 1, 1, {"A", "B", "C", "D"}},
      {"past the end", 0, 99, {"B", "C", "D", "A"}},
      {"below zero", 2, -5, {"C", "A", "B", "D"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime runtime;
    Node* parent = Node::Create("P");
    for (const char* name : {"A", "B", "C", "D"}) Node::Create(name, parent);
    Node* moved = parent->Child(c.node);
    moved->SetSiblingIndex(c.target);
    EXPECT_EQ(ChildNames(parent), c.order);
    EXPECT_EQ(moved->SiblingIndex(), std::clamp(c.target, 0, 3));
  }
}

TEST(SiblingIndex, FirstLastRootsAndNewChildrenGoLast) {
  Runtime runtime;
  Node* p = Node::Create("P");
  Node* a = Node::Create("A", p);
  Node* b = Node::Create("B", p);
  // The steps give B A, then A B, then B A again, so the last call decides the result.
  b->SetAsFirstSibling();
  b->SetAsLastSibling();
  a->SetAsLastSibling();
  EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"B", "A"}));
  Node* q = Node::Create("Q");
  // Roots count as siblings of each other, so Q moves ahead of P although it was created later.
  q->SetAsFirstSibling();
  EXPECT_EQ(q->SiblingIndex(), 0);
  EXPECT_EQ(p->SiblingIndex(), 1);
  // New children are appended in the order they arrive: A comes first under Q even though it was
  // second under P.
  a->SetParent(q);
  b->SetParent(q);
  EXPECT_EQ(ChildNames(q), (std::vector<std::string>{"A", "B"}));
  // P has no children left. An index outside the range gives null, and that includes a negative
  // one.
  EXPECT_EQ(p->Child(5), nullptr);
  EXPECT_EQ(p->Child(-1), nullptr);
}

TEST(Find, FollowsRelativePathsOfChildNames) {
  Runtime runtime;
  Node* root = Node::Create("Root");
  Node* panel = Node::Create("Panel", root);
  Node* button = Node::Create("Button.Play@2x", panel);
  struct Case {
    const char* path;
    Node* found;
  };
  // A path starts at a direct child, so the button's name alone finds nothing from the root. An
  // empty path gives the node itself and a trailing slash is ignored. Dots and @ are ordinary
  // characters in a name.
  const Case cases[] = {{"Panel", panel},     {"Panel/Button.Play@2x", button}, {"Panel/Missing", nullptr},
                        {"Button.Play@2x", nullptr}, {"", root},                    {"Panel/", panel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(root->Find(c.path), c.found);
  }
  EXPECT_EQ(button->Path(), "Root/Panel/Button.Play@2x");
  // The button is two levels down, so IsChildOf accepts any depth.
  EXPECT_TRUE(button->IsChildOf(root));
  EXPECT_FALSE(root->IsChildOf(button));
}

class Tile : public Component {};
// Derives from Tile so that the queries have to match a base type as well as the exact one.
class Special : public Tile {};
class Other : public Component {};

// Board ── Row (inactive) ── Cell (Tile)
//       └─ Column ─┬─ Cell (Special, disabled)
//                  └─ Cell (Tile)
class QueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board = Node::Create("Board");
    row = Node::Create("Row", board);
    rowTile = Node::Create("Cell", row)->AddComponent<Tile>();
    // Switched off after its tile was added, so the tile has been woken and is inactive only
    // through its node.
    row->SetActive(false);
    column = Node::Create("Column", board);
    special = Node::Create("Cell", column)->AddComponent<Special>();
    special->SetEnabled(false);
    columnTile = Node::Create("Cell", column)->AddComponent<Tile>();
  }
  Runtime runtime;
  Node* board = nullptr;
  Node* row = nullptr;
  Node* column = nullptr;
  Tile* rowTile = nullptr;
  Special* special = nullptr;
  Tile* columnTile = nullptr;
};

TEST_F(QueryTest, InChildrenDepthFirstOptionallyInactive) {
  // The filter looks at nodes, not at the enabled flag: the disabled special is returned, while
  // the tile under the inactive row is left out.
  EXPECT_EQ(board->GetComponentsInChildren<Tile>(), (std::vector<Tile*>{special, columnTile}));
  EXPECT_EQ(board->GetComponentsInChildren<Tile>(true), (std::vector<Tile*>{rowTile, special, columnTile}));
  EXPECT_EQ(board->GetComponentInChildren<Tile>(), special);
  EXPECT_EQ(board->GetComponentInChildren<Tile>(true), rowTile);
  // The start node is filtered too, so a search from an inactive node finds nothing unless
  // inactive ones are asked for.
  EXPECT_EQ(row->GetComponentInChildren<Tile>(), nullptr);
  EXPECT_EQ(row->GetComponentInChildren<Tile>(true), rowTile);
  EXPECT_EQ(board->GetComponentInChildren<Other>(true), nullptr);
}

TEST_F(QueryTest, OnTheNodeAndInParents) {
  Node* cell = special->GetNode();
  EXPECT_EQ(cell->GetComponent<Tile>(), special);
  EXPECT_EQ(cell->GetComponent<Special>(), special);
  EXPECT_EQ(cell->GetComponent<Other>(), nullptr);
  Other* first = board->AddComponent<Other>();
  Other* second = board->AddComponent<Other>();
  EXPECT_EQ(board->GetComponents<Other>(), (std::vector<Other*>{first, second}));
  // With two matches on the same node, the one added first wins.
  EXPECT_EQ(cell->GetComponentInParent<Other>(), first);
  // The search begins at the node itself, so a component on the cell is found before its parents
  // are looked at.
  EXPECT_EQ(cell->GetComponentInParent<Special>(), special);
  // Looks upwards only: the tiles below the column do not count.
  EXPECT_EQ(column->GetComponentInParent<Tile>(), nullptr);
}

TEST_F(QueryTest, InTheWholeSceneAndTheSurvivors) {
  Node* keeper = Node::Create("Keeper");
  Tile* kept = keeper->AddComponent<Tile>();
  DontDestroyOnLoad(keeper);
  // Survivors come after the nodes of the scene, so kept is last here and is the first match once
  // the column is switched off.
  EXPECT_EQ(runtime.FindComponents<Tile>(), (std::vector<Tile*>{special, columnTile, kept}));
  EXPECT_EQ(runtime.FindComponents<Tile>(true), (std::vector<Tile*>{rowTile, special, columnTile, kept}));
  EXPECT_EQ(runtime.FindComponent<Special>(), special);
  column->SetActive(false);
  EXPECT_EQ(runtime.FindComponent<Tile>(), kept);
  EXPECT_EQ(runtime.FindComponent<Tile>(true), rowTile);
  DestroyImmediate(keeper);
  EXPECT_EQ(runtime.FindComponent<Tile>(), nullptr);
  int nodes = 0;
  runtime.ForEachNode([&nodes](Node&) { ++nodes; }, true);
  // Board, Row, Column and three cells. The keeper is already gone, and the inactive ones are
  // counted because of the second argument.
  EXPECT_EQ(nodes, 6);
}

}  // namespace
}  // namespace Engine
