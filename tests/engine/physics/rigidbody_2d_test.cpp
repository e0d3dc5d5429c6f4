/*
 * Checks rigidbodies against values worked out by hand: units and mass, forces, turning, and how
 * node and body follow each other. Callers use units and degrees, while Box2D underneath uses
 * metres at 100 units to 1 m. In a frame of 0.02 s, FixedUpdate runs first, then the body takes
 * its node's pose if that was changed, then the step moves the body and the node follows. Tests
 * that measure plain motion turn gravity and angular drag off, since either would shift the
 * expected numbers.
 */
#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include "tests/engine/physics/physics_fixture.h"

namespace Engine::Testing {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, CallersSeeUnitsWhileBox2DWorksInMetres) {
  Node* box = StaticBox("Box", {0, 0}, {100, 100});
  auto* body = box->AddComponent<Rigidbody2D>();
  // With automatic mass the collider's area sets the mass, which makes the metre scale visible:
  // 100 × 100 units count as 1 m², not 10,000.
  body->SetUseAutoMass(true);

  const b2Fixture* fixture = body->NativeBody()->GetFixtureList();
  ASSERT_NE(fixture, nullptr);
  ASSERT_EQ(fixture->GetType(), b2Shape::e_polygon);
  const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
  float right = -1;
  for (int i = 0; i < polygon->m_count; ++i) right = std::max(right, polygon->m_vertices[i].x);
  // Box2D keeps a thin skin of m_radius around a polygon, so the corners alone lie slightly inside
  // 0.5 m and the radius has to be added back.
  EXPECT_NEAR(right + polygon->m_radius, 0.5f, 1e-4f);  // 100 units are 1 m, skin included
  EXPECT_NEAR(body->Mass(), 1.0f, 1e-4f);                           // 1 m² at 1 kg/m²
  Rect bounds = box->GetComponent<BoxCollider2D>()->Bounds();
  EXPECT_NEAR(bounds.width, 100, 0.01f);
  EXPECT_NEAR(bounds.height, 100, 0.01f);

  Frames(50);  // one second of free fall
  EXPECT_NEAR(body->Velocity().y, -981, 1);
  EXPECT_NEAR(body->NativeBody()->GetLinearVelocity().y, -9.81f, 0.01f);
  // Semi-implicit Euler over 50 steps: g·dt²·n(n+1)/2.
  EXPECT_NEAR(box->Transform().Position().y, -981 * kStep * kStep * 50 * 51 / 2, 1);
  EXPECT_NEAR(body->Position().y, box->Transform().Position().y, 1e-3f);
}

TEST_F(RigidbodyTest, StepsAtFiftyHertzAfterFixedUpdate) {
  // Pushes in FixedUpdate; the step that follows in the same fixed tick already moves by it.
  class Pusher final : public Component {
   public:
    int ticks = 0;

   protected:
    void FixedUpdate() override {
      ++ticks;
      GetNode()->GetComponent<Rigidbody2D>()->SetVelocity({100, 0});
    }
  };
  Node* ball = Ball("Ball", {0, 0}, 20);
  ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  auto* pusher = ball->AddComponent<Pusher>();
  runtime.RunFrame(kStep);
  EXPECT_EQ(pusher->ticks, 1);
  // One tick at 100 units/s moves the ball 2 units. If the step ran before FixedUpdate, the ball
  // would still be at 0.
  EXPECT_NEAR(ball->Transform().Position().x, 100 * kStep, 1e-3f);
  for (int i = 0; i < 60; ++i) runtime.RunFrame(1 / 60.0f);  // one more second at 60 frames a second
  // One tick from the first frame and 50 from the second that follows, although that second is cut
  // into 60 frames: some frames run no tick at all.
  EXPECT_EQ(pusher->ticks, 51);
  EXPECT_NEAR(ball->Transform().Position().x, 100 * 51 * kStep, 1e-2f);
}

TEST_F(RigidbodyTest, MassIsTheSetValueUnlessAutoMass) {
  Node* big = StaticBox("Big", {0, 0}, {200, 200});
  auto* body = big->AddComponent<Rigidbody2D>();
  World().SetGravity({0, 0});
  // The default of 1 ignores the collider's size, which would give 4 here.
  EXPECT_NEAR(body->Mass(), 1, 1e-5f);
  body->SetMass(2);
  body->AddForce({100, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(body->Velocity().x, 50, 1e-3f);  // impulse / mass, units per second
  body->SetUseAutoMass(true);
  EXPECT_NEAR(body->Mass(), 4, 1e-4f);  // 2 m × 2 m

  // The mass of 2 set earlier must come back after the automatic period. The force then gives 200
  // / 2 · 0.02 = 2 units/s.
  body->SetUseAutoMass(false);
  body->SetVelocity({0, 0});
  // Without a mode this is a continuous force that takes effect in the next step, unlike the
  // impulse above, which changes the velocity at once.
  body->AddForce({200, 0});  // kg·units/s² for one step
  Frames(1);
  EXPECT_NEAR(body->Velocity().x, 200 / 2.0f * kStep, 1e-3f);

  LogCapture log;
  body->SetMass(-1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "mass must be positive"));
  // The rejected value must not reach the body, whose mass stays positive.
  EXPECT_GT(body->Mass(), 0);
}

TEST_F(RigidbodyTest, TorqueAndAngularVelocityInDegrees) {
  Node* wheel = Ball("Wheel", {0, 0}, 50);
  auto* body = wheel->GetComponent<Rigidbody2D>();
  body->SetGravityScale(0);
  body->SetAngularDrag(0);
  body->SetAngularVelocity(90);
  Frames(50);
  EXPECT_NEAR(wheel->Transform().Rotation(), 90, 0.5f);
  EXPECT_NEAR(body->AngularVelocity(), 90, 1e-3f);

  body->SetAngularVelocity(0);
  // Disc of 1 kg, radius 50 units: I = m r² / 2 = 1250 kg·units².
  body->AddTorque(1250, ForceMode2D::Impulse);
  // Impulse over inertia is 1250 / 1250 = 1 rad/s, reported to the caller as about 57.3 degrees
  // per second. No frame is needed, as an impulse acts at once.
  EXPECT_NEAR(body->AngularVelocity(), kRadToDeg, 0.01f);  // 1 rad/s

  body->SetFreezeRotation(true);
  body->AddTorque(1e6f, ForceMode2D::Impulse);
  float before = wheel->Transform().Rotation();
  body->SetAngularVelocity(0);
  Frames(5);
  EXPECT_NEAR(wheel->Transform().Rotation(), before, 1e-3f);
}

TEST_F(RigidbodyTest, SimulateSwitchKeepsTheVelocity) {
  Node* ball = Ball("Ball", {0, 0}, 20);
  auto* body = ball->GetComponent<Rigidbody2D>();
  body->SetGravityScale(0);
  body->SetAngularDrag(0);
  body->SetVelocity({300, 0});
  body->SetAngularVelocity(45);
  Frames(5);
  float x = ball->Transform().Position().x;

  body->SetSimulated(false);
  Frames(10);
  // Compared almost exactly, because a body that is switched off must not move at all in these ten
  // frames. At 300 units/s it would otherwise travel 60 units.
  EXPECT_FLOAT_EQ(ball->Transform().Position().x, x);
  EXPECT_NEAR(body->Velocity().x, 300, 1e-3f);
  EXPECT_NEAR(body->AngularVelocity(), 45, 1e-3f);
  EXPECT_EQ(World().OverlapPoint(ball->Transform().Position()), nullptr);  // out of the queries too

  // Placed by code while off: it resumes from there.
  ball->Transform().SetPosition({1000, 500});
  body->SetSimulated(true);
  Frames(1);
  EXPECT_NEAR(body->Velocity().x, 300, 1e-3f);
  // The single frame starts from the new place with the old velocity: 1000 + 300 · 0.02 = 1006.
  EXPECT_NEAR(ball->Transform().Position().x, 1000 + 300 * kStep, 0.01f);
  EXPECT_NEAR(ball->Transform().Position().y, 500, 0.01f);
  EXPECT_NE(World().OverlapPoint(ball->Transform().Position()), nullptr);
}

TEST_F(RigidbodyTest, DisablingKeepsTheVelocityForTheNextBody) {
  Node* ball = Ball("Ball", {0, 0}, 20);
  auto* body = ball->GetComponent<Rigidbody2D>();
  body->SetGravityScale(0);
  body->SetVelocity({0, 120});
  ball->SetActive(false);
  EXPECT_FALSE(body->InWorld());
  // Deactivating the node takes the body out of the world altogether, so the velocity has to be
  // kept outside it to be there again on reactivation.
  EXPECT_EQ(World().BodyCount(), 0);
  ball->SetActive(true);
  EXPECT_NEAR(body->Velocity().y, 120, 1e-3f);
}

TEST_F(RigidbodyTest, NodeAndBodyStayInSyncBothWays) {
  Node* parent = Place("Parent", {100, 0});
  parent->Transform().SetLocalRotation(90);
  Node* crate = StaticBox("Crate", {0, 0}, {50, 50}, parent);
  auto* body = crate->AddComponent<Rigidbody2D>();
  body->SetGravityScale(0);
  body->SetAngularDrag(0);

  // The node moved by code: the body takes its world pose before the step.
  crate->Transform().SetPosition({300, 200});
  crate->Transform().SetRotation(30);
  // Brings node changes into the world without a step, so the body can be checked before anything
  // moves.
  World().SyncTransforms();
  EXPECT_NEAR(body->Position().x, 300, 1e-3f);
  EXPECT_NEAR(body->Position().y, 200, 1e-3f);
  EXPECT_NEAR(body->Rotation(), 30, 1e-3f);

  // The body moves: the node follows in world space, under its rotated parent.
  body->SetVelocity({100, 0});
  body->SetAngularVelocity(50);
  Frames(10);
  // Ten frames are 0.2 s, so the crate goes from 300 to 320 and turns from 30 to 40 degrees. The
  // parent's own 90 degrees must not leak into either value.
  EXPECT_NEAR(crate->Transform().Position().x, 300 + 100 * 10 * kStep, 0.01f);
  EXPECT_NEAR(crate->Transform().Position().y, 200, 0.01f);
  EXPECT_NEAR(crate->Transform().Rotation(), 30 + 50 * 10 * kStep, 0.05f);

  // A teleported dynamic body keeps its velocity.
  crate->Transform().SetPosition({0, 0});
  Frames(1);
  EXPECT_NEAR(crate->Transform().Position().x, 100 * kStep, 0.01f);
  EXPECT_NEAR(body->Velocity().x, 100, 1e-3f);
}

TEST_F(RigidbodyTest, TurnsUnderAMirroredParentStayInWorldSpace) {
  Node* parent = Place("Mirror", {0, 0});
  parent->Transform().SetLocalScale(Vec3{-1, 1, 1});
  Node* crate = StaticBox("Crate", {0, 0}, {50, 50}, parent);
  auto* body = crate->AddComponent<Rigidbody2D>();
  body->SetGravityScale(0);
  body->SetAngularDrag(0);
  body->SetAngularVelocity(100);
  // A mirrored matrix can be split into scale and rotation in more than one way, so the turn is
  // measured from the starting angle instead of assuming that to be 0.
  float before = body->Rotation();
  Frames(10);
  float turned = body->Rotation() - before;
  EXPECT_NEAR(turned, 100 * 10 * kStep, 0.05f);
  // The node's world matrix turned the same way, although its local rotation went the other way.
  EXPECT_NEAR(Mathf::DeltaAngle(body->Rotation(), crate->Transform().Rotation()), 0, 0.05f);
  EXPECT_LT(crate->Transform().LocalRotation(), 0);
}

TEST_F(RigidbodyTest, MovePositionReachesTheTargetWithoutChangingVelocity) {
  struct Case {
    BodyType2D type;
    Vec2 expected;
  };
  const Case cases[] = {
      {BodyType2D::Kinematic, {250, -40}},
      {BodyType2D::Static, {250, -40}},
  };
  // Both types ignore gravity, so the target is the one thing that can move the body. The frames
  // after the first check that it stays there and does not drift on.
  for (const Case& c : cases) {
    Node* mover = StaticBox("Mover", {0, 0}, {50, 50});
    auto* body = mover->AddComponent<Rigidbody2D>();
    body->SetBodyType(c.type);
    body->MovePosition({250, -40});
    body->MoveRotation(20);
    Frames(1);
    EXPECT_NEAR(mover->Transform().Position().x, c.expected.x, 0.01f) << static_cast<int>(c.type);
    EXPECT_NEAR(mover->Transform().Position().y, c.expected.y, 0.01f) << static_cast<int>(c.type);
    EXPECT_NEAR(mover->Transform().Rotation(), 20, 0.01f) << static_cast<int>(c.type);
    EXPECT_NEAR(body->Velocity().x, 0, 1e-4f);
    Frames(3);
    EXPECT_NEAR(mover->Transform().Position().x, c.expected.x, 0.01f);
    // Removed at once so that the next case has the world to itself, as both movers start at the
    // origin.
    DestroyImmediate(mover);
  }
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesDynamicBodies) {
  World().SetGravity({0, 0});
  Node* pusher = StaticBox("Pusher", {0, 0}, {100, 100});
  auto* body = pusher->AddComponent<Rigidbody2D>();
  body->SetBodyType(BodyType2D::Kinematic);
  Node* ball = Ball("Ball", {100, 0}, 20);
  // Each target is used up by one step, so a new one is set every frame, 10 units further along.
  for (int i = 1; i <= 20; ++i) {
    body->MovePosition({i * 10.0f, 0});
    Frames(1);
  }
  // The pusher ends at 200 and its right side at 250. A ball centre beyond that was pushed ahead
  // by the box, not passed through.
  EXPECT_GT(ball->Transform().Position().x, 200 + 50);
}

TEST_F(RigidbodyTest, ForcesNeedADynamicSimulatedBody) {
  Node* box = StaticBox("Box", {0, 0}, {50, 50});
  auto* body = box->AddComponent<Rigidbody2D>();
  body->SetBodyType(BodyType2D::Kinematic);
  body->AddForce({1000, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(body->Velocity().x, 0, 1e-5f);
  body->SetBodyType(BodyType2D::Dynamic);
  body->SetSimulated(false);
  // Forces given while the body is off are dropped, not stored: switching it back on leaves the
  // velocity at 0.
  body->AddForce({1000, 0}, ForceMode2D::Impulse);
  body->SetSimulated(true);
  EXPECT_NEAR(body->Velocity().x, 0, 1e-5f);
  body->AddForceAtPosition({0, 100}, {25, 0}, ForceMode2D::Impulse);
  // No frame has run, so gravity has not acted and the whole impulse of 100 on a mass of 1 shows
  // as 100 units/s.
  EXPECT_NEAR(body->Velocity().y, 100, 1e-3f);
  EXPECT_GT(body->AngularVelocity(), 0);  // pushed up on its right side: counter-clockwise
}

}  // namespace
}  // namespace Engine::Testing
