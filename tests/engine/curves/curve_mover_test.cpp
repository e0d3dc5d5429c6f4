/*
 * Checks how far a mover gets along a curve in a given time, and how often it reports reaching
 * either end. The straight track of 1000 units makes x equal to the curve parameter times 1000, so
 * expected positions can be worked out by hand.
 */
#include "engine/curves/curve_mover.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/curves/curve.h"

namespace Engine {
namespace {

class CurveMoverTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  void SetUp() override { MakeTrack(); }
  // A straight run of 1000 units along x, and a mover on it.
  void MakeTrack() {
    // Both pointers are null on the first call. A test may call this again to start afresh on the
    // same runtime, so the old nodes and the counts have to go.
    if (car) DestroyImmediate(car);
    if (curve) DestroyImmediate(curve->GetNode());
    ends = starts = 0;
    Node* track = Node::Create("Track");
    Node::Create("From", track)->Transform().SetLocalPosition({0, 0});
    Node::Create("To", track)->Transform().SetLocalPosition({1000, 0});
    curve = track->AddComponent<Curve>();
    car = Node::Create("Car");
    mover = car->AddComponent<CurveMover>();
    mover->SetCurve(curve);
    mover->OnReachedEndEvent.Subscribe([this] { ++ends; });
    mover->OnReachedStartEvent.Subscribe([this] { ++starts; });
  }
  void Run(float seconds) {
    // Rounded rather than cut off, since a float division such as 1.5 / 0.02 may land just under
    // 75 and lose a frame.
    int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) runtime.RunFrame(kFrame);
  }
  float X() const { return car->Transform().Position().x; }

  Runtime runtime;
  Curve* curve = nullptr;
  Node* car = nullptr;
  CurveMover* mover = nullptr;
  int ends = 0;
  int starts = 0;
};

TEST_F(CurveMoverTest, OnceStopsAtTheEnd) {
  mover->SetSpeed(500);
  Run(1);
  EXPECT_NEAR(X(), 500, 0.1f);
  EXPECT_TRUE(mover->IsMoving());
  // 2.5 s at 500 would reach 1250; the mover stops at 1000 instead, and reports the end once.
  Run(1.5f);
  EXPECT_NEAR(X(), 1000, 1e-3f);
  EXPECT_FALSE(mover->IsMoving());
  EXPECT_EQ(ends, 1);
  Run(1);
  EXPECT_EQ(ends, 1);
}

TEST_F(CurveMoverTest, LoopAndPingPong) {
  struct Case {
    CurveMoveMode mode;
    float seconds;
    float x;
    int ends, starts;
  };
  // At 1000 units a second, 4.7 s makes 4700 units: four laps, each reported as an end, and 700
  // more. Going to and fro, 2600 units pass the end at 1000 and the start at 2000, then lead out
  // to 600.
  const Case cases[] = {
      {CurveMoveMode::Loop, 2.5f, 500, 2, 0},      // 2500 units: two laps and a half
      {CurveMoveMode::Loop, 4.7f, 700, 4, 0},
      {CurveMoveMode::PingPong, 1.5f, 500, 1, 0},  // out and half way back
      {CurveMoveMode::PingPong, 2.6f, 600, 1, 1},  // out, back, and out again
  };
  for (const Case& c : cases) {
    MakeTrack();
    mover->SetSpeed(1000);
    mover->SetMode(c.mode);
    Run(c.seconds);
    EXPECT_NEAR(X(), c.x, 0.5f) << static_cast<int>(c.mode) << " " << c.seconds;
    EXPECT_EQ(ends, c.ends) << static_cast<int>(c.mode) << " " << c.seconds;
    EXPECT_EQ(starts, c.starts) << static_cast<int>(c.mode) << " " << c.seconds;
    EXPECT_TRUE(mover->IsMoving());
  }
}

TEST_F(CurveMoverTest, OrientsAlongTheDirectionOfTravel) {
  mover->SetSpeed(1000);
  mover->SetMode(CurveMoveMode::PingPong);
  // The 90 degrees are added to the direction of travel: 0 + 90 on the way out, 180 + 90 on the
  // way back.
  mover->SetOrientToTangent(true, 90);
  Run(0.5f);
  EXPECT_NEAR(Mathf::DeltaAngle(car->Transform().Rotation(), 90), 0, 1e-3f);
  Run(1);  // on the way back
  EXPECT_NEAR(Mathf::DeltaAngle(car->Transform().Rotation(), 270), 0, 1e-3f);
}

TEST_F(CurveMoverTest, RangeRunsBackwardsAndCanBeRestarted) {
  // From 800 down to 300. Arriving at the second bound counts as the end, although it is the lower
  // one.
  mover->SetRange(0.8f, 0.3f);
  mover->SetSpeed(250);
  Run(1);
  EXPECT_NEAR(X(), 550, 0.1f);
  EXPECT_NEAR(mover->Parameter(), 0.55f, 1e-4f);
  Run(2);
  EXPECT_NEAR(X(), 300, 0.1f);
  EXPECT_EQ(ends, 1);
  mover->Play();
  runtime.RunFrame(kFrame);
  EXPECT_NEAR(X(), 800 - 250 * kFrame, 0.1f);
  mover->SetProgress(0.5f);
  // Progress is a share of the range, so half way from 0.8 to 0.3 is 0.55, and the car is placed
  // without waiting for a frame.
  EXPECT_NEAR(X(), 550, 0.1f);
}

TEST_F(CurveMoverTest, NoCurveOrNoLengthStaysPut) {
  mover->SetCurve(nullptr);
  car->Transform().SetPosition({5, 5});
  Run(0.5f);
  EXPECT_EQ(car->Transform().Position(), (Vec2{5, 5}));
  mover->SetCurve(curve);
  mover->SetRange(0.4f, 0.4f);
  Run(0.5f);
  EXPECT_NEAR(X(), 400, 0.1f);
  // A range of no length puts the car on its point but reports no end.
  EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace Engine
