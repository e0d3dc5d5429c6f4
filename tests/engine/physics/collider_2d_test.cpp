/*
 * Puts colliders of different shapes on nodes and checks what the physics world makes of them,
 * through their bounds, point queries, attached bodies and logged warnings. The tests change a
 * node or collider, let the world catch up by a sync, a frame or the query itself, and then ask it
 * again. Rows of a table share one world, so each row destroys its node before the next is placed.
 * The last tests cover how colliders change bodies, get copied and stay within the runtime they
 * were made in.
 */
#include "engine/physics/collider_2d.h"

#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "tests/engine/physics/physics_fixture.h"

namespace Engine::Testing {
namespace {

using Collider2DTest = PhysicsTest;

// Compares the corner and the size separately, so a failure tells a shifted shape from one of the
// wrong size; `what` names the table row.
void ExpectRect(const Rect& actual, const Rect& expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.width, expected.width, tolerance) << what;
  EXPECT_NEAR(actual.height, expected.height, tolerance) << what;
}

TEST_F(Collider2DTest, ShapesFollowOffsetScaleRotationAndRect) {
  constexpr float kTolerance = 0.1f;  // corners are rounded by Box2D's skin
  // `make` runs on a node that already has its scale and rotation, and may change the node's rect
  // too. The expected rect counts from the node's position.
  struct Case {
    std::string what;
    std::function<Collider2D*(Node&)> make;
    Vec2 scale;
    float rotation;
    Rect expected;
  };
  const Case cases[] = {
      {"box", [](Node& n) { auto* c = n.AddComponent<BoxCollider2D>(); c->SetSize({80, 40}); return c; }, {1, 1}, 0,
       {-40, -20, 80, 40}},
      {"box offset", [](Node& n) {
         // The offset moves the box's centre to (10, 5), so its corner goes from (-40, -20) to
         // (-30, -15).
         auto* c = n.AddComponent<BoxCollider2D>();
         c->SetSize({80, 40});
         c->SetOffset({10, 5});
         return c;
       }, {1, 1}, 0, {-30, -15, 80, 40}},
      {"box scaled", [](Node& n) { auto* c = n.AddComponent<BoxCollider2D>(); c->SetSize({80, 40}); return c; }, {2, 0.5f},
       0, {-80, -10, 160, 20}},
      {"box turned", [](Node& n) { auto* c = n.AddComponent<BoxCollider2D>(); c->SetSize({80, 40}); return c; }, {1, 1},
       90, {-20, -40, 40, 80}},
      {"box from rect", [](Node& n) {
         n.Transform().SetSizeDelta({300, 60});
         // With the pivot in the corner the rect starts at the node's position, so a box that was
         // simply centred on the node would fail here.
         n.Transform().SetPivot({0, 0});
         auto* c = n.AddComponent<BoxCollider2D>();
         c->SetAutoSizeToRect(true);
         return c;
       }, {1, 1}, 0, {0, 0, 300, 60}},
      {"circle scaled", [](Node& n) { auto* c = n.AddComponent<CircleCollider2D>(); c->SetRadius(10); return c; },
       {3, 1}, 0, {-30, -30, 60, 60}},
      {"circle from rect", [](Node& n) {
         // The circle takes half of the shorter side, 30, and not half of 300. Under uneven scale,
         // as in the row above, it takes the larger factor: 10 * 3 = 30 both ways.
         n.Transform().SetSizeDelta({300, 60});
         auto* c = n.AddComponent<CircleCollider2D>();
         c->SetAutoSizeToRect(true);
         return c;
       }, {1, 1}, 0, {-30, -30, 60, 60}},
      {"capsule", [](Node& n) { auto* c = n.AddComponent<CapsuleCollider2D>(); c->SetSize({40, 100}); return c; },
       {1, 1}, 0, {-20, -50, 40, 100}},
      {"capsule horizontal", [](Node& n) {
         auto* c = n.AddComponent<CapsuleCollider2D>();
         c->SetSize({100, 40});
         // The direction says which way the long axis lies; the size stays width by height.
         c->SetDirection(CapsuleDirection2D::Horizontal);
         return c;
       }, {1, 1}, 0, {-50, -20, 100, 40}},
      {"capsule short is a circle", [](Node& n) {
         auto* c = n.AddComponent<CapsuleCollider2D>();
         // An upright capsule has round ends as wide as its width, here of radius 30. They do not
         // fit into a height of 30, so the height grows to 60.
         c->SetSize({60, 30});
         return c;
       }, {1, 1}, 0, {-30, -30, 60, 60}},
      {"polygon", [](Node& n) {
         auto* c = n.AddComponent<PolygonCollider2D>();
         c->SetPoints({{0, 0}, {100, 0}, {100, 30}, {50, 50}, {0, 30}});
         return c;
       }, {1, 1}, 0, {0, 0, 100, 50}},
      {"edge", [](Node& n) {
         auto* c = n.AddComponent<EdgeCollider2D>();
         // An open line: its bounds are those of its points, 30 high at the middle one.
         c->SetPoints({{-100, 0}, {0, 30}, {100, 0}});
         return c;
       }, {1, 1}, 0, {-100, 0, 200, 30}},
  };
  for (const Case& c : cases) {
    // Placed away from the origin, so that bounds which ignored the node's position would fail.
    Node* node = Place(c.what, {500, 200});
    node->Transform().SetLocalScale(Vec3{c.scale.x, c.scale.y, 1});
    node->Transform().SetLocalRotation(c.rotation);
    Collider2D* collider = c.make(*node);
    // Brings the node's transform into the physics world before the bounds are read.
    World().SyncTransforms();
    Rect expected = c.expected;
    expected.x += 500;
    expected.y += 200;
    ExpectRect(collider->Bounds(), expected, kTolerance, c.what);
    DestroyImmediate(node);
  }
}

TEST_F(Collider2DTest, AutoSizedCollidersFollowRectChanges) {
  Node* panel = Place("Panel", {0, 0});
  panel->Transform().SetSizeDelta({200, 100});
  auto* box = panel->AddComponent<BoxCollider2D>();
  box->SetAutoSizeToRect(true);
  // The box reaches 100 to the side and 50 up, so (90, 40) is inside. After the change below it
  // reaches just 50 to the side. No sync is called: the query must notice the new rect by itself.
  EXPECT_TRUE(box->OverlapPoint({90, 40}));
  panel->Transform().SetSizeDelta({100, 100});
  EXPECT_FALSE(box->OverlapPoint({90, 40}));
  EXPECT_TRUE(box->OverlapPoint({40, 40}));
}

TEST_F(Collider2DTest, DegenerateShapesWarnOnceAndTakeNoPart) {
  // Created before the colliders so that their warnings are caught from the first one on.
  LogCapture log;
  struct Case {
    std::string what;
    std::function<void(Node&)> make;
  };
  const Case cases[] = {
      {"flat box", [](Node& n) { n.AddComponent<BoxCollider2D>()->SetSize({100, 0}); }},
      {"tiny circle", [](Node& n) { n.AddComponent<CircleCollider2D>()->SetRadius(0.01f); }},
      {"collinear polygon", [](Node& n) { n.AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {50, 0}, {100, 0}}); }},
      {"repeated points", [](Node& n) { n.AddComponent<PolygonCollider2D>()->SetPoints({{5, 5}, {5, 5}, {5, 5}, {5, 5}}); }},
      {"zero scale", [](Node& n) {
         n.Transform().SetLocalScale(0.0f);
         n.AddComponent<BoxCollider2D>();
       }},
  };
  for (const Case& c : cases) {
    Node* node = Place(c.what, {0, 0});
    // Gives the shape a body, so the frames below also run with a body that has no usable shape.
    node->AddComponent<Rigidbody2D>();
    c.make(*node);
    // A second frame gives a warning the chance to repeat; the count at the end would then exceed
    // the number of rows.
    Frames(2);
    EXPECT_EQ(World().OverlapPoint({0, 0}), nullptr) << c.what;
    // The row's text is also the node's name, so the warning must say which node it is about.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.what)) << c.what;
    DestroyImmediate(node);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), std::size(cases));
}

TEST_F(Collider2DTest, ManyCornersAndSelfIntersectionsStillCollide) {
  std::vector<Vec2> circle;
  // 24 corners are more than the eight a Box2D polygon holds by default, so the outline cannot go
  // in as a single shape.
  for (int i = 0; i < 24; ++i) {
    float a = i * 2 * kPi / 24;
    circle.push_back({std::cos(a) * 100, std::sin(a) * 100});
  }
  Node* round = Place("Round", {0, 0});
  round->AddComponent<PolygonCollider2D>()->SetPoints(circle);
  Node* bow = Place("Bow", {500, 0});
  // In this order the outline crosses itself at the centre, (500, 0).
  bow->AddComponent<PolygonCollider2D>()->SetPoints({{-50, -50}, {50, 50}, {50, -50}, {-50, 50}});
  // Corners 6 and 18 lie at (0, 100) and (0, -100), so points at 95 are just inside the outline
  // and 105 is outside. Both ends are checked because a polygon cut off after its first corners
  // would lose part of the circle.
  EXPECT_EQ(World().OverlapPoint({0, 95}), round->GetComponent<PolygonCollider2D>());
  EXPECT_EQ(World().OverlapPoint({0, -95}), round->GetComponent<PolygonCollider2D>());
  EXPECT_EQ(World().OverlapPoint({0, 105}), nullptr);
  EXPECT_NE(World().OverlapPoint({540, 0}), nullptr);  // its hull
}

TEST_F(Collider2DTest, ReparentingMovesTheColliderToTheNewBody) {
  Node* cart = Place("Cart", {0, 0});
  auto* body = cart->AddComponent<Rigidbody2D>();
  Node* crate = StaticBox("Crate", {300, 0}, {50, 50});
  auto* collider = crate->GetComponent<BoxCollider2D>();
  World().SyncTransforms();
  EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
  // The crate keeps its place in the world when it changes parent; the last check finds it at
  // (300, 0) still.
  crate->SetParent(cart);
  World().SyncTransforms();
  EXPECT_EQ(collider->AttachedRigidbody(), body);
  // Disabling the body must release the collider at once, as nothing is synced before the next
  // check.
  body->SetEnabled(false);
  EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
  EXPECT_EQ(World().OverlapPoint({300, 0}), collider);  // static again, where it was
}

TEST_F(Collider2DTest, InstantiatedCopiesJoinTheWorldOnTheirOwn) {
  Node* ball = Ball("Ball", {0, 0}, 20);
  // Without gravity the copy keeps its height, so y can be checked as well as x.
  ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  ball->GetComponent<Rigidbody2D>()->SetVelocity({100, 0});
  Node* copy = Instantiate(ball);
  copy->Transform().SetPosition({0, 300});
  // Both counts are right straight after Instantiate, before any frame has run.
  EXPECT_EQ(World().BodyCount(), 2);
  EXPECT_EQ(World().ColliderCount(), 2);
  Frames(10);
  // The velocity was set on the original alone, so this distance of speed times ten steps shows
  // that it was copied along.
  EXPECT_NEAR(copy->Transform().Position().x, 100 * 10 * kStep, 0.01f);
  EXPECT_NEAR(copy->Transform().Position().y, 300, 0.01f);
  EXPECT_EQ(World().OverlapPoint({20, 300})->GetNode(), copy);
}

TEST_F(Collider2DTest, EachRuntimeHasItsOwnWorld) {
  // Makes this world differ from a new one, whose gravity is -981, so that a mix-up shows in the
  // checks below.
  World().SetGravity({0, 0});
  PhysicsWorld2D* first = &World();
  {
    // While it exists, the new runtime is the current one: Get returns its world, and the ball
    // made below belongs to it.
    Runtime other;
    EXPECT_NE(PhysicsWorld2D::Get(), first);
    EXPECT_NEAR(PhysicsWorld2D::Get()->Gravity().y, -981, 1e-3f);
    Node* ball = Ball("Ball", {0, 0}, 20);
    // Runs the inner runtime's frame; the ball falls under that world's own gravity although the
    // outer one has none.
    other.RunFrame(kStep);
    EXPECT_LT(ball->Transform().Position().y, 0);
  }
  // At the end of the block the outer runtime is current again, with its gravity unchanged and no
  // trace of the ball.
  EXPECT_EQ(PhysicsWorld2D::Get(), first);
  EXPECT_EQ(World().Gravity().y, 0);
  EXPECT_EQ(World().BodyCount(), 0);
}

}  // namespace
}  // namespace Engine::Testing
