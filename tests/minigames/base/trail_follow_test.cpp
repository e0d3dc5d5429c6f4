// A piece dragged along its trail: forward only, within reach of the finger, bounded by the end.
#include "minigames/base/trail_follow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/curves/curve.h"

namespace Pebblix::Minigames::TrailFollow {
namespace {

using Engine::Vec2;

class TrailFollowTest : public ::testing::Test {
 protected:
  // A straight trail 1000 units long along the x axis: a hundredth of it is 10 units.
  Engine::Curve* Straight() {
    Engine::Node* node = Engine::Node::Create("Straight");
    for (float x : {0.0f, 500.0f, 1000.0f}) Engine::Node::Create("P", node)->Transform().SetLocalPosition({x, 0});
    return node->AddComponent<Engine::Curve>();
  }
  // A closed square loop of side 250 starting at the origin.
  Engine::Curve* Loop() {
    Engine::Node* node = Engine::Node::Create("Loop");
    for (Vec2 p : {Vec2{0, 0}, Vec2{250, 0}, Vec2{250, 250}, Vec2{0, 250}}) Engine::Node::Create("P", node)->Transform().SetLocalPosition(p);
    auto* curve = node->AddComponent<Engine::Curve>();
    curve->SetClosed(true);
    return curve;
  }
  Engine::Runtime runtime;
};

TEST_F(TrailFollowTest, ThePieceFollowsOnlyForwardAndOnlyWhileTheFingerIsClose) {
  Engine::Curve* trail = Straight();
  constexpr float kFrame = 1 / 60.0f;
  struct Case {
    const char* what;
    Vec2 finger;
    float seconds;
    float least, most;  // where the piece may end up from 0.5
  };
  const Case cases[] = {
      {"finger a little ahead: it moves, not past the finger", {520, 0}, kFrame, 0.5005f, 0.52f},
      {"finger behind: it stays", {470, 0}, kFrame, 0.5f, 0.5f},
      {"finger 40 away ahead: it stays", {540, 0}, kFrame, 0.5f, 0.5f},
      {"finger 40 away beside the trail: it stays", {505, 40}, kFrame, 0.5f, 0.5f},
      // Unclamped, k² × 30 × 1 s would be 7.5 and throw the piece far past the finger.
      {"a one-second frame lands on the finger, not beyond", {520, 0}, 1, 0.515f, 0.52f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float p = Follow(*trail, 0.5f, trail->PositionAt(0.5f), c.finger, c.seconds);
    // The trail's parameter is by arc length, measured to a hair.
    EXPECT_GE(p, c.least - 1e-4f);
    EXPECT_LE(p, c.most + 1e-3f);
  }
}

TEST_F(TrailFollowTest, ThePieceStopsAtTheEndOfItsTrail) {
  Engine::Curve* open = Straight();
  Engine::Curve* closed = Loop();
  for (Engine::Curve* trail : {open, closed}) {
    SCOPED_TRACE(trail->Closed() ? "closed" : "open");
    float p = 0.985f;
    // A finger held at or just past the end, over many long frames.
    const Vec2 finger = trail->PositionAt(0.999f) + (trail->Closed() ? Vec2{0, 0} : Vec2{10, 0});
    for (int i = 0; i < 200; ++i) p = Follow(*trail, p, trail->PositionAt(p), finger, 0.1f);
    // A closed trail's search never wraps to its beginning, which would read as a step back.
    EXPECT_GT(p, 0.99f);
    EXPECT_LE(p, 1.0f);
  }
  // A damaged progress starts from the beginning.
  EXPECT_FLOAT_EQ(Follow(*open, std::numeric_limits<float>::quiet_NaN(), {0, 0}, {500, 300}, 0.1f), 0);
}

TEST_F(TrailFollowTest, TheHeadingPointIsBoundedOnOpenTrailsAndGoesRoundOnClosedOnes) {
  Engine::Curve* open = Straight();
  Engine::Curve* closed = Loop();
  EXPECT_FLOAT_EQ(AheadOf(*open, 0.5f, 0.01f), 0.51f);
  EXPECT_FLOAT_EQ(AheadOf(*open, 0.995f, 0.01f), 1.0f);
  EXPECT_NEAR(AheadOf(*closed, 0.995f, 0.01f), 0.005f, 1e-6f);
}

}  // namespace
}  // namespace Pebblix::Minigames::TrailFollow
