/*
 * Asks the physics world which colliders lie at a point or along a ray, and checks both the hits
 * and their order. Point queries list the top-most collider first, by hierarchy order unless a
 * custom order is set, while rays sort by distance. The fixture stacks three boxes over the
 * origin, so hiding, moving or filtering one reveals the next. Ray and polygon tests clear that
 * stack first where it would get in the way. Most queries run without a frame in between, so they
 * must reflect the scene as it is at the call.
 */
#include "engine/physics/physics_raycaster.h"

#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "tests/engine/physics/physics_fixture.h"

namespace Engine::Testing {
namespace {

class PhysicsQueriesTest : public PhysicsTest {
 protected:
  // Three overlapping boxes at the origin: a root, its child, and a later root.
  void SetUp() override {
    back = StaticBox("Back", {0, 0}, {200, 200});
    child = StaticBox("Child", {0, 0}, {100, 100}, back);
    front = StaticBox("Front", {20, 0}, {100, 100});
  }
  static std::vector<std::string> Names(const std::vector<Collider2D*>& hits) {
    std::vector<std::string> names;
    for (Collider2D* c : hits) names.push_back(c->GetNode()->Name());
    return names;
  }

  Node* back = nullptr;
  Node* child = nullptr;
  Node* front = nullptr;
};

TEST_F(PhysicsQueriesTest, OverlapPointListsTopMostFirst) {
  using Names_ = std::vector<std::string>;
  EXPECT_EQ(Names(World().OverlapPointAll({0, 0})), (Names_{"Front", "Child", "Back"}));
  EXPECT_EQ(World().OverlapPoint({0, 0})->GetNode(), front);
  EXPECT_EQ(Names(World().OverlapPointAll({-90, 90})), (Names_{"Back"}));
  EXPECT_TRUE(World().OverlapPointAll({500, 500}).empty());
  EXPECT_EQ(World().OverlapPoint({500, 500}), nullptr);

  // Painter's order follows the hierarchy as it is now.
  front->SetAsFirstSibling();
  // Front is now drawn before Back's whole tree and drops to the bottom. Child stays above Back
  // because a parent is drawn before its children.
  EXPECT_EQ(Names(World().OverlapPointAll({0, 0})), (Names_{"Child", "Back", "Front"}));
}

TEST_F(PhysicsQueriesTest, TheDrawingLayerMayDecideWhatIsOnTop) {
  // As if Back's tree were a canvas sorted above the others: drawn Front, Back, Child.
  World().SetTopMostOrder([&](const Node& upper, const Node& lower) {
    auto rank = [&](const Node& n) { return &n == front ? 0 : &n == back ? 1 : 2; };
    return rank(upper) > rank(lower);
  });
  using Names_ = std::vector<std::string>;
  EXPECT_EQ(Names(World().OverlapPointAll({0, 0})), (Names_{"Child", "Back", "Front"}));
  EXPECT_EQ(PhysicsRaycaster::HitTest({0, 0}).node, child);
}

TEST_F(PhysicsQueriesTest, LayerMasksFilter) {
  PhysicsLayers::SetLayerName(8, "Pieces");
  child->SetLayer(8);
  front->SetLayer(kIgnoreRaycastLayer);
  using Names_ = std::vector<std::string>;
  struct Case {
    LayerMask mask;
    Names_ expected;
  };
  // Child is on layer 8, Front on the layer that default raycasts leave out, and Back on layer 0.
  // A mask of 0 matches no layer and gives an empty list.
  const Case cases[] = {
      {kDefaultRaycastLayers, {"Child", "Back"}},
      {kAllLayers, {"Front", "Child", "Back"}},
      {PhysicsLayers::GetMask({"Pieces"}), {"Child"}},
      {PhysicsLayers::GetMask({"Default", "Ignore Raycast"}), {"Front", "Back"}},
      {0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(World().OverlapPointAll({0, 0}, c.mask)), c.expected) << c.mask;
  EXPECT_EQ(PhysicsLayers::NameToLayer("Pieces"), 8);
  EXPECT_EQ(PhysicsLayers::NameToLayer("Nothing"), -1);
  LogCapture log;
  // An unknown name adds no bit and logs a warning, while the known names still count: the result
  // is 256, the bit of layer 8.
  EXPECT_EQ(PhysicsLayers::GetMask({"Nothing", "Pieces"}), 1u << 8);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nothing"));
}

TEST_F(PhysicsQueriesTest, InactiveDisabledAndMovedCollidersAreSeenAsTheyAreNow) {
  front->SetActive(false);
  EXPECT_EQ(World().OverlapPoint({0, 0})->GetNode(), child);
  child->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(World().OverlapPoint({0, 0})->GetNode(), back);
  // A static collider follows its node without a step in between.
  back->Transform().SetPosition({1000, 0});
  EXPECT_EQ(World().OverlapPoint({0, 0}), nullptr);
  // Back now spans 900 to 1100 in x, so 1090 is inside.
  EXPECT_EQ(World().OverlapPoint({1090, 0})->GetNode(), back);
  // And its size follows the node's scale.
  back->Transform().SetLocalScale(0.5f);
  // At half scale the box spans 950 to 1050, which puts 1090 outside and keeps 1040 inside.
  EXPECT_EQ(World().OverlapPoint({1090, 0}), nullptr);
  EXPECT_EQ(World().OverlapPoint({1040, 0})->GetNode(), back);
}

TEST_F(PhysicsQueriesTest, TriggersCanBeLeftOutOfQueries) {
  front->GetComponent<BoxCollider2D>()->SetTrigger(true);
  EXPECT_EQ(World().OverlapPoint({0, 0})->GetNode(), front);
  // The switch belongs to the world and applies to the query itself. Front stays a trigger and is
  // passed over in favour of the next collider down.
  World().SetQueriesHitTriggers(false);
  EXPECT_EQ(World().OverlapPoint({0, 0})->GetNode(), child);
}

TEST_F(PhysicsQueriesTest, RaycasterReturnsTheTopMostActiveColliderAndItsNode) {
  PhysicsRaycaster::Hit hit = PhysicsRaycaster::HitTest({0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.node, front);
  EXPECT_EQ(hit.collider, front->GetComponent<BoxCollider2D>());
  front->SetActive(false);
  EXPECT_EQ(PhysicsRaycaster::HitTest({0, 0}).node, child);
  // A mask of 0 gives an empty hit even where colliders overlap the point.
  EXPECT_FALSE(PhysicsRaycaster::HitTest({0, 0}, 0));
  EXPECT_FALSE(PhysicsRaycaster::HitTest({5000, 0}));
}

TEST_F(PhysicsQueriesTest, RaysReportHitsNearestFirst) {
  // Child goes together with its parent. If any of the three boxes stayed, rays from the origin
  // would start inside it and report distance 0.
  DestroyImmediate(back);
  DestroyImmediate(front);
  StaticBox("Near", {200, 0}, {50, 50});
  StaticBox("Far", {400, 0}, {50, 50});
  // The direction's length is 2, yet the distance is still in world units: Near's left side is at
  // 200 - 25 = 175, not at 87.5.
  RaycastHit2D hit = World().Raycast({0, 0}, {2, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->GetNode()->Name(), "Near");
  EXPECT_NEAR(hit.distance, 175, 0.5f);
  EXPECT_NEAR(hit.point.x, 175, 0.5f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-3f);

  std::vector<RaycastHit2D> all = World().RaycastAll({0, 0}, {1, 0});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->GetNode()->Name(), "Near");
  EXPECT_EQ(all[1].collider->GetNode()->Name(), "Far");
  EXPECT_NEAR(all[1].distance, 375, 0.5f);

  EXPECT_FALSE(World().Raycast({0, 0}, {1, 0}, 100));  // too short
  EXPECT_FALSE(World().Raycast({0, 0}, {0, 0}));       // no direction
  EXPECT_FALSE(World().Raycast({0, 0}, {-1, 0}));
  // Starting inside: hit at once.
  RaycastHit2D inside = World().Raycast({200, 0}, {1, 0});
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside.collider->GetNode()->Name(), "Near");
  EXPECT_EQ(inside.distance, 0);
}

TEST_F(PhysicsQueriesTest, EdgesBlockRaysButHaveNoInside) {
  Node* wall = Place("Wall", {300, 0});
  wall->AddComponent<EdgeCollider2D>()->SetPoints({{0, -100}, {0, 100}});
  EXPECT_EQ(World().OverlapPoint({300, 0}, PhysicsLayers::LayerBit(0)), nullptr);
  // Starts at x = 150, outside Back, whose right side is at 100. The wall at x = 300 is then 150
  // units away.
  RaycastHit2D hit = World().Raycast({150, 50}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->GetNode(), wall);
  EXPECT_NEAR(hit.distance, 150, 0.5f);
}

TEST_F(PhysicsQueriesTest, ConcavePolygonsKeepTheirNotch) {
  DestroyImmediate(back);
  DestroyImmediate(front);
  // An L: the upper right quarter of a 200 × 200 square is cut away.
  Node* ell = Place("L", {0, 0});
  // The corner at {0, 0} turns inwards. Box2D polygon shapes are convex, so this outline cannot be
  // passed on as a single one.
  ell->AddComponent<PolygonCollider2D>()->SetPoints(
      {{-100, -100}, {100, -100}, {100, 0}, {0, 0}, {0, 100}, {-100, 100}});
  struct Case {
    Vec2 point;
    bool inside;
  };
  // A convex hull would have its slanted side on x + y = 100. {50, 50} lies just on that line, so
  // {1, 1}, deep within the hull but outside the L, is the point that clearly tells the two apart.
  const Case cases[] = {
      {{-50, -50}, true}, {{50, -50}, true}, {{-50, 50}, true}, {{50, 50}, false}, {{150, 0}, false}, {{1, 1}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(World().OverlapPoint(c.point) != nullptr, c.inside) << c.point.x << "," << c.point.y;
  }
}

}  // namespace
}  // namespace Engine::Testing
