/*
 * Builds small scenes of boxes and balls, lets gravity move them, and checks which contact
 * callbacks each side received. The scenes come from the fixture's helpers, a listener goes on a
 * node before the first frame, and Frames then steps the world at 0.02 s a frame. A free body
 * falls 981·0.0004·n(n+1)/2 units in n frames, so the frame counts must leave time to reach the
 * other collider and, where needed, to leave it again. Layer tests also change shared layer names,
 * which the fixture resets afterwards.
 */
#include "engine/physics/contact_tracker.h"

#include "engine/physics/polygon_collider_2d.h"
#include "tests/engine/physics/physics_fixture.h"

namespace Engine::Testing {
namespace {

using ContactsTest = PhysicsTest;

TEST_F(ContactsTest, BodyFallingThroughATriggerBandEntersAndExitsOnce) {
  Node* band = StaticBox("Band", {0, 0}, {400, 40});
  band->GetComponent<BoxCollider2D>()->SetTrigger(true);
  auto* bandLog = band->AddComponent<ContactRecorder>();
  Node* ball = Ball("Ball", {0, 200}, 20);
  auto* ballLog = ball->AddComponent<ContactRecorder>();

  // The band's top is at y = 20, so a ball of radius 20 touches it at y = 40 and leaves at y =
  // -40. Falling from 200 that takes about 29 and 35 frames, which leaves a few steps in between
  // for the stay callbacks.
  Frames(100);
  ASSERT_LT(ball->Transform().Position().y, -100);  // passed through, no collision
  for (ContactRecorder* log : {bandLog, ballLog}) {
    EXPECT_EQ(log->Count("trigger enter"), 1);
    EXPECT_EQ(log->Count("trigger exit"), 1);
    EXPECT_GE(log->Count("trigger stay"), 1);
    EXPECT_EQ(log->Count("collision enter"), 0);
    EXPECT_EQ(log->entries.front().what, "trigger enter");
    EXPECT_EQ(log->entries.back().what, "trigger exit");
  }
  EXPECT_EQ(bandLog->entries.front().other, "Ball");
  EXPECT_EQ(ballLog->entries.front().other, "Band");
}

TEST_F(ContactsTest, TriggerListenersSeeTheOtherTag) {
  class Goal final : public Component, public ICollisionListener {
   public:
    int balls = 0;
    // Counts by tag, not by node name, so a second body entering the same goal has to leave the
    // counter alone.
    void OnTriggerEnter2D(Collider2D* other) override { balls += other->CompareTag("Ball") ? 1 : 0; }
  };
  Node* goal = StaticBox("Goal", {0, 0}, {400, 40});
  goal->GetComponent<BoxCollider2D>()->SetTrigger(true);
  auto* counter = goal->AddComponent<Goal>();
  Ball("Ball", {-100, 100}, 20)->SetTag("Ball");
  Ball("Stone", {100, 100}, 20);
  // Both balls fall 60 units to reach the goal, about 18 frames, and x = ±100 lies within its half
  // width of 200. The stone therefore enters too and is told apart by its missing tag.
  Frames(30);
  EXPECT_EQ(counter->balls, 1);
}

TEST_F(ContactsTest, BallOnAFloorSeesANormalPointingAwayFromTheFloor) {
  Node* floor = StaticBox("Floor", {0, -100}, {1000, 100});
  auto* floorLog = floor->AddComponent<ContactRecorder>();
  Node* ball = Ball("Ball", {0, 100}, 25);
  auto* ballLog = ball->AddComponent<ContactRecorder>();

  // The floor's top is at -100 + 50 = -50, so the ball lands with its centre at -25 after about 25
  // frames. The remaining frames supply the stay callbacks counted below.
  Frames(60);
  const auto* enter = ballLog->First("collision enter");
  ASSERT_NE(enter, nullptr);
  EXPECT_EQ(enter->other, "Floor");
  ASSERT_FALSE(enter->contacts.empty());
  EXPECT_NEAR(enter->contacts[0].normal.x, 0, 1e-3f);
  EXPECT_NEAR(enter->contacts[0].normal.y, 1, 1e-3f);
  EXPECT_NEAR(enter->contacts[0].point.x, 0, 1);
  EXPECT_NEAR(enter->contacts[0].point.y, -50, 2);  // the floor's top, world units
  const auto* floorEnter = floorLog->First("collision enter");
  ASSERT_NE(floorEnter, nullptr);
  ASSERT_FALSE(floorEnter->contacts.empty());
  // The same contact seen from the floor has the opposite normal, so each listener gets it
  // pointing from the other collider towards itself.
  EXPECT_NEAR(floorEnter->contacts[0].normal.y, -1, 1e-3f);
  EXPECT_EQ(ballLog->Count("collision enter"), 1);
  EXPECT_GT(ballLog->Count("collision stay"), 10);  // resting
  EXPECT_NEAR(ball->Transform().Position().y, -50 + 25, 1.5f);
}

TEST_F(ContactsTest, DisablingAColliderEndsItsContactsAtOnce) {
  Node* floor = StaticBox("Floor", {0, -100}, {1000, 100});
  auto* floorCollider = floor->GetComponent<BoxCollider2D>();
  auto* floorLog = floor->AddComponent<ContactRecorder>();
  Node* ball = Ball("Ball", {0, 0}, 25);
  auto* ballLog = ball->AddComponent<ContactRecorder>();
  Frames(30);
  ASSERT_EQ(ballLog->Count("collision enter"), 1);

  floorCollider->SetEnabled(false);
  EXPECT_EQ(ballLog->Count("collision exit"), 1);  // inside SetEnabled, before any step
  EXPECT_EQ(floorLog->Count("collision exit"), 1);
  EXPECT_FALSE(floorCollider->InWorld());
  EXPECT_EQ(World().OverlapPoint({0, -100}), nullptr);
  // Five frames of free fall are 981·0.0004·15 = 5.9 units, which takes the ball from about -25 to
  // about -30.9. Fewer frames would not get it below the -30 checked next.
  Frames(5);
  EXPECT_EQ(ballLog->Count("collision exit"), 1);
  EXPECT_LT(ball->Transform().Position().y, -30);  // falling through

  floorCollider->SetEnabled(true);
  // Probed at x = 400, inside the floor but far from the ball at x = 0, so the ball cannot be the
  // collider found.
  EXPECT_EQ(World().OverlapPoint({400, -100}), floorCollider);
}

TEST_F(ContactsTest, DestroyingABodyEndsItsContacts) {
  Node* band = StaticBox("Band", {0, 0}, {400, 400});
  band->GetComponent<BoxCollider2D>()->SetTrigger(true);
  auto* bandLog = band->AddComponent<ContactRecorder>();
  Node* ball = Ball("Ball", {0, 0}, 20);
  // In two frames the ball falls about 1 unit inside a band reaching 200 units each way. The exit
  // seen later can therefore come from the destruction alone, not from the ball moving out.
  Frames(2);
  ASSERT_EQ(bandLog->Count("trigger enter"), 1);
  Destroy(ball);
  Frames(3);
  EXPECT_EQ(bandLog->Count("trigger exit"), 1);
  // The recorder reads the other node's name during the callback, so the exit has to be delivered
  // while the ball's node can still be read.
  EXPECT_EQ(bandLog->entries.back().other, "Ball");
}

TEST_F(ContactsTest, ListenersOnTheBodyNodeHearChildColliders) {
  Node* floor = StaticBox("Floor", {0, -100}, {1000, 100});
  (void)floor;
  Node* cart = Place("Cart", {0, 0});
  auto* body = cart->AddComponent<Rigidbody2D>();
  // The cart has no collider of its own. What this log holds was passed up from the wheel's
  // collider to the node that carries the body.
  auto* cartLog = cart->AddComponent<ContactRecorder>();
  Node* wheel = StaticBox("Wheel", {0, -20}, {40, 40}, cart);
  auto* wheelLog = wheel->AddComponent<ContactRecorder>();
  EXPECT_EQ(wheel->GetComponent<BoxCollider2D>()->AttachedRigidbody(), body);

  Frames(40);
  EXPECT_EQ(cartLog->Count("collision enter"), 1);
  EXPECT_EQ(wheelLog->Count("collision enter"), 1);
  // The child collider rides on the body: the cart rests with the wheel on the floor.
  EXPECT_NEAR(wheel->Transform().Position().y, -50 + 20, 1);
}

TEST_F(ContactsTest, IgnoredLayerPairsPassThrough) {
  PhysicsLayers::SetLayerName(8, "Ghosts");
  Node* floor = StaticBox("Floor", {0, -100}, {1000, 100});
  Node* ghost = Ball("Ghost", {0, 0}, 25);
  ghost->SetLayer(PhysicsLayers::NameToLayer("Ghosts"));
  World().IgnoreLayerCollision(floor->Layer(), 8);
  // Asked with the layers in the reverse order of the call above: a pair has no direction.
  EXPECT_TRUE(World().GetIgnoreLayerCollision(8, 0));
  Frames(30);
  EXPECT_LT(ghost->Transform().Position().y, -100);

  // Turning the pair back on applies to contacts from then on.
  World().IgnoreLayerCollision(0, 8, false);
  ghost->Transform().SetPosition({0, 100});
  // Moving the node keeps the body's velocity, so the speed gained in the first fall, about 590
  // units/s, must be cleared before the second drop.
  ghost->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  Frames(60);
  EXPECT_NEAR(ghost->Transform().Position().y, -25, 1.5f);
}

TEST_F(ContactsTest, ALayerChangeRefiltersTheCollider) {
  PhysicsLayers::SetLayerName(9, "Ghosts");
  World().IgnoreLayerCollision(0, 9);
  StaticBox("Floor", {0, -100}, {1000, 100});
  Node* ball = Ball("Ball", {0, 0}, 25);
  Frames(30);
  ASSERT_NEAR(ball->Transform().Position().y, -25, 1.5f);
  // The ball already rests on the floor here, so the new layer has to end an existing contact as
  // well as block new ones.
  ball->SetLayer(9);
  Frames(30);
  EXPECT_LT(ball->Transform().Position().y, -100);
}

TEST_F(ContactsTest, CallbacksMayDisableCollidersSafely) {
  // A trigger that switches itself off on enter, as a pick-up does.
  class PickUp final : public Component, public ICollisionListener {
   public:
    int enters = 0;
    void OnTriggerEnter2D(Collider2D*) override {
      ++enters;
      GetNode()->SetActive(false);
    }
  };
  Node* coin = StaticBox("Coin", {0, 0}, {60, 60});
  coin->GetComponent<BoxCollider2D>()->SetTrigger(true);
  auto* pickUp = coin->AddComponent<PickUp>();
  Node* ball = Ball("Ball", {0, 100}, 20);
  auto* ballLog = ball->AddComponent<ContactRecorder>();
  // The ball reaches the coin's top after about 16 frames, and the rest would give stays if the
  // coin remained active. Switching off inside the enter callback must still give the ball one
  // enter and one matching exit.
  Frames(40);
  EXPECT_EQ(pickUp->enters, 1);
  EXPECT_EQ(ballLog->Count("trigger enter"), 1);
  EXPECT_EQ(ballLog->Count("trigger exit"), 1);
  EXPECT_EQ(ballLog->Count("trigger stay"), 0);
}

}  // namespace
}  // namespace Engine::Testing
