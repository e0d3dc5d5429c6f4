/*
 * These tests emit particles and check their number, motion and pixels. Time reaches a system in
 * two ways: Play followed by runtime frames, or Simulate, which steps a given span at once and
 * leaves the system paused. Simulate restarts from zero by default, and passing false as its third
 * argument continues from the present state. Most cases pair a very long lifetime with hand-set
 * bursts, so the particle count equals the number emitted.
 */
#include "engine/fx/particle_system.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/render/render_device.h"
#include "engine/ui/draw_pass.h"

namespace Engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
 protected:
  // The factor is static and outlives a test, so it is put back to 1 here; otherwise a value left
  // by one test would change the counts of the next.
  void TearDown() override { ParticleSystem::SetCountFactor(1); }

  // A system that keeps every particle alive for the test's span unless told otherwise.
  ParticleSystem* MakeSystem(const char* name = "Fx") {
    Node* node = Node::Create(name);
    auto* fx = node->AddComponent<ParticleSystem>();
    // With autoplay off, the seed fixed and the rate at zero, a test decides when the system
    // starts, and nothing is emitted except what it asks for.
    fx->playOnEnable = false;
    fx->autoRandomSeed = false;
    fx->randomSeed = 7;
    fx->startLifetime = 100;
    fx->rateOverTime = 0;
    return fx;
  }

  Runtime runtime;
};

TEST_F(ParticleSystemTest, SimulateWithASeedIsDeterministic) {
  auto setup = [](ParticleSystem* fx) {
    fx->rateOverTime = 40;
    fx->startLifetime = {0.5f, 1.5f};
    fx->startSpeed = {50, 200};
    fx->startSize = {5, 30};
    fx->startRotation = {0, 360};
    fx->angularVelocity = {-90, 90};
    fx->startColor = {Color(1, 0, 0), Color(0, 0, 1)};
    fx->gravity = {0, -300};
    fx->radius = 40;
    // A burst reads as time, count, cycles and interval: 15 particles at 0.2, 0.3 and 0.4 seconds.
    fx->bursts = {{0.2f, 15, 3, 0.1f}};
  };
  ParticleSystem* a = MakeSystem("A");
  ParticleSystem* b = MakeSystem("B");
  setup(a);
  setup(b);
  // Unrelated history must not matter: Simulate restarts from zero.
  b->Play();
  for (int i = 0; i < 20; ++i) runtime.RunFrame(kFrame);
  a->Simulate(1.3f);
  b->Simulate(1.3f);

  // This guards the loop below, which would pass without comparing anything if both systems were
  // empty.
  ASSERT_GT(a->ParticleCount(), 20);
  ASSERT_EQ(a->ParticleCount(), b->ParticleCount());
  for (int i = 0; i < a->ParticleCount(); ++i) {
    const auto& pa = a->Particles()[i];
    const auto& pb = b->Particles()[i];
    // Exact equality is meant: the same seed and the same steps must repeat the same float
    // operations.
    EXPECT_EQ(pa.position, pb.position) << i;
    EXPECT_EQ(pa.velocity, pb.velocity) << i;
    EXPECT_EQ(pa.size, pb.size) << i;
    EXPECT_EQ(pa.color, pb.color) << i;
    EXPECT_EQ(pa.rotation, pb.rotation) << i;
  }
  EXPECT_TRUE(a->IsPaused());
  EXPECT_FALSE(a->IsPlaying());

  b->randomSeed = 8;
  b->Simulate(1.3f);
  bool anyDiffers = false;
  // Lifetimes are drawn at random too, so another seed can leave a different number alive; the
  // loop stops at the smaller count.
  for (int i = 0; i < std::min(a->ParticleCount(), b->ParticleCount()); ++i) {
    anyDiffers |= !(a->Particles()[i].position == b->Particles()[i].position);
  }
  EXPECT_TRUE(anyDiffers);
}

TEST_F(ParticleSystemTest, EmissionCountsFollowRateBurstsAndCycles) {
  struct Case {
    const char* name;
    float rate;
    std::vector<ParticleBurst> bursts;
    float duration;
    bool looping;
    float startDelay;
    float simulate;
    int expected;
  };
  // Bursts are time, count, cycles, interval. The pair at 0.55 and 0.65 seconds sits on either
  // side of the second cycle at 0.5 + 0.1 = 0.6. The looping burst fires at 0.25, 1.25 and 2.25
  // within 2.5 seconds, so 3 × 4 = 12.
  const Case cases[] = {
      {"rate for one second", 10, {}, 5, true, 0, 1.0f, 10},
      {"rate stops with a one-shot cycle", 10, {}, 0.5f, false, 0, 1.0f, 5},
      {"rate waits for the start delay", 10, {}, 5, true, 0.5f, 1.0f, 5},
      {"burst at zero fires on the first step", 0, {{0, 5, 1, 0}}, 1, false, 0, 0.01f, 5},
      {"nothing before the first step", 0, {{0, 5, 1, 0}}, 1, false, 0, 0, 0},
      {"burst cycles are spaced by the interval", 0, {{0.5f, 3, 2, 0.1f}}, 1, false, 0, 0.55f, 3},
      {"both burst cycles", 0, {{0.5f, 3, 2, 0.1f}}, 1, false, 0, 0.65f, 6},
      {"a looping burst fires every cycle", 0, {{0.25f, 4, 1, 0}}, 1, true, 0, 2.5f, 12},
      {"a one-shot burst fires once", 0, {{0.25f, 4, 1, 0}}, 1, false, 0, 2.5f, 4},
      {"a burst past the cycle never fires", 0, {{1.5f, 4, 1, 0}}, 1, true, 0, 3.0f, 0},
  };
  for (const Case& c : cases) {
    ParticleSystem* fx = MakeSystem();
    fx->rateOverTime = c.rate;
    fx->bursts = c.bursts;
    fx->duration = c.duration;
    fx->looping = c.looping;
    fx->startDelay = c.startDelay;
    fx->Simulate(c.simulate);
    EXPECT_EQ(fx->ParticleCount(), c.expected) << c.name;
  }
}

TEST_F(ParticleSystemTest, FramesStepTheSameBurstsAsSimulate) {
  ParticleSystem* fx = MakeSystem();
  fx->duration = 0.3f;
  fx->bursts = {{0, 2, 1, 0}, {0.1f, 1, 1, 0}};
  fx->Play();
  EXPECT_TRUE(fx->IsPlaying());
  runtime.RunFrame(kFrame);
  EXPECT_EQ(fx->ParticleCount(), 2);
  // Seven frames in all make about 0.117 seconds, past the burst at 0.1, which adds one particle.
  for (int i = 0; i < 6; ++i) runtime.RunFrame(kFrame);
  EXPECT_EQ(fx->ParticleCount(), 3);
  // Nineteen frames make about 0.317 seconds: the burst at zero has fired again in the second
  // cycle, while the one due at 0.4 has not.
  for (int i = 0; i < 12; ++i) runtime.RunFrame(kFrame);
  EXPECT_EQ(fx->ParticleCount(), 5);  // the second looping cycle began at 0.3 s
}

TEST_F(ParticleSystemTest, OneShotEndsWhenItsLastParticleDies) {
  ParticleSystem* fx = MakeSystem();
  fx->looping = false;
  fx->duration = 0.2f;
  fx->startLifetime = 0.5f;
  fx->bursts = {{0, 3, 1, 0}};
  fx->Play();
  runtime.RunFrame(kFrame);
  EXPECT_EQ(fx->ParticleCount(), 3);
  // At 21 frames, 0.35 seconds, the 0.2 second cycle is over but the particles still have some of
  // their 0.5 seconds left.
  for (int i = 0; i < 20; ++i) runtime.RunFrame(kFrame);
  EXPECT_FALSE(fx->IsEmitting());
  EXPECT_TRUE(fx->IsPlaying());  // still showing its particles
  // At 41 frames, about 0.68 seconds, the particles have outlived their lifetime too, and playing
  // ends without a call to Stop.
  for (int i = 0; i < 20; ++i) runtime.RunFrame(kFrame);
  EXPECT_EQ(fx->ParticleCount(), 0);
  EXPECT_FALSE(fx->IsPlaying());
  EXPECT_FALSE(fx->IsAlive());
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveUnlessCleared) {
  ParticleSystem* fx = MakeSystem();
  fx->startLifetime = 0.5f;
  fx->rateOverTime = 60;
  fx->Play();
  for (int i = 0; i < 10; ++i) runtime.RunFrame(kFrame);
  int live = fx->ParticleCount();
  ASSERT_GT(live, 5);
  fx->Stop();
  // An explicit Stop ends the playing state at once though particles remain, unlike a one-shot,
  // which counts as playing until its last particle is gone.
  EXPECT_FALSE(fx->IsPlaying());
  runtime.RunFrame(kFrame);
  // Emission at 60 per second would add about one particle in this frame, so a count that does not
  // grow shows that it has ended.
  EXPECT_LE(fx->ParticleCount(), live);
  EXPECT_GT(fx->ParticleCount(), 0);
  for (int i = 0; i < 40; ++i) runtime.RunFrame(kFrame);
  EXPECT_EQ(fx->ParticleCount(), 0);

  fx->Play();
  for (int i = 0; i < 10; ++i) runtime.RunFrame(kFrame);
  // The second flag clears the particles, and the count is read with no frame between, so the
  // clearing must be immediate.
  fx->Stop(true, true);
  EXPECT_EQ(fx->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlaysOnEnableAndClearsOnDisable) {
  Node* node = Node::Create("Fx");
  // The node is inactive before the component is added, so the burst and rate are set before the
  // system is first enabled.
  node->SetActive(false);
  auto* fx = node->AddComponent<ParticleSystem>();
  fx->bursts = {{0, 4, 1, 0}};
  fx->rateOverTime = 0;
  EXPECT_FALSE(fx->IsPlaying());
  node->SetActive(true);
  EXPECT_TRUE(fx->IsPlaying());
  runtime.RunFrame(kFrame);
  EXPECT_EQ(fx->ParticleCount(), 4);
  node->SetActive(false);
  // No frame runs after the node is switched off, so the particles must be gone as soon as it is
  // disabled.
  EXPECT_EQ(fx->ParticleCount(), 0);
  EXPECT_FALSE(fx->IsPlaying());
  node->SetActive(true);
  runtime.RunFrame(kFrame);
  EXPECT_EQ(fx->ParticleCount(), 4);  // a fresh start fires the burst again
}

TEST_F(ParticleSystemTest, SimulateZeroThenPlayRestartsWithChildren) {
  ParticleSystem* parent = MakeSystem("Parent");
  // The child system sits on a child node of the parent's, and the test drives the parent alone;
  // Simulate and Play must pass down the hierarchy.
  Node* childNode = Node::Create("Child", parent->GetNode());
  auto* child = childNode->AddComponent<ParticleSystem>();
  child->playOnEnable = false;
  child->rateOverTime = 0;
  child->startLifetime = 100;
  parent->bursts = {{0, 2, 1, 0}};
  child->bursts = {{0, 3, 1, 0}};
  // Simulating zero seconds rewinds and pauses without taking a step, so the bursts at time zero
  // are still to come when Play is called.
  parent->Simulate(0);
  EXPECT_EQ(parent->ParticleCount() + child->ParticleCount(), 0);
  EXPECT_TRUE(child->IsPaused());
  parent->Play();
  EXPECT_TRUE(child->IsPlaying());
  runtime.RunFrame(kFrame);
  EXPECT_EQ(parent->ParticleCount(), 2);
  EXPECT_EQ(child->ParticleCount(), 3);
}

TEST_F(ParticleSystemTest, CountFactorScalesEmissionAndBudget) {
  struct Case {
    float factor;
    int maxParticles;
    int expected;
  };
  // One second at rate 10 plus a burst of 20 is 30 particles. The factor scales the cap as well:
  // at 0.5 the emission is 15 and the cap of 12 becomes 6, so 6 remain.
  const Case cases[] = {{1, 1000, 30}, {0.5f, 1000, 15}, {0, 1000, 0}, {1, 12, 12}, {0.5f, 12, 6}};
  for (const Case& c : cases) {
    ParticleSystem::SetCountFactor(c.factor);
    ParticleSystem* fx = MakeSystem();
    fx->maxParticles = c.maxParticles;
    fx->rateOverTime = 10;
    fx->bursts = {{0, 20, 1, 0}};
    fx->Simulate(1.0f);
    EXPECT_EQ(fx->ParticleCount(), c.expected) << "factor " << c.factor << " max " << c.maxParticles;
  }
}

TEST_F(ParticleSystemTest, GravityPullsInWorldSpaceAndLifetimeEnds) {
  ParticleSystem* fx = MakeSystem();
  fx->GetNode()->Transform().SetLocalRotation(90);  // gravity stays world-down even so
  fx->startSpeed = 0;
  fx->startLifetime = 1.5f;
  fx->gravity = {0, -100};
  fx->bursts = {{0, 1, 1, 0}};
  fx->Simulate(1.0f);
  ASSERT_EQ(fx->ParticleCount(), 1);
  // The velocity is stored in the system's local space, so it is turned into world space before it
  // is compared with world-down gravity.
  Vec2 worldVelocity = fx->Transform().TransformVector(fx->Particles()[0].velocity);
  EXPECT_NEAR(worldVelocity.x, 0, 1e-3);
  EXPECT_NEAR(worldVelocity.y, -100, 1);
  Vec2 worldPosition = fx->Transform().TransformPoint(fx->Particles()[0].position);
  // After one second the fall is 100 × 1² / 2 = 50; the tolerance leaves room for integration in
  // steps.
  EXPECT_NEAR(worldPosition.y, -50, 2);
  // Continuing brings the particle to 1.6 seconds, past its 1.5. A restart would leave a new one
  // only 0.6 seconds old, and the count would be 1.
  fx->Simulate(0.6f, true, false);
  EXPECT_EQ(fx->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindWhenTheNodeMoves) {
  struct Case {
    ParticleSystem::SimulationSpace space;
    float expectedWorldX;
  };
  const Case cases[] = {{ParticleSystem::SimulationSpace::World, 0}, {ParticleSystem::SimulationSpace::Local, 300}};
  for (const Case& c : cases) {
    ParticleSystem* fx = MakeSystem();
    fx->simulationSpace = c.space;
    fx->startSpeed = 0;
    fx->bursts = {{0, 1, 1, 0}};
    fx->Simulate(0.1f);
    fx->GetNode()->Transform().SetAnchoredPosition({300, 0});
    // The run must continue here, because a restart would emit the particle anew at the moved node
    // and both spaces would give 300.
    fx->Simulate(0.1f, true, false);
    ASSERT_EQ(fx->ParticleCount(), 1);
    Vec2 p = fx->Particles()[0].position;
    // World-space particles already store world positions; local ones take the node's present
    // transform, which carries them along to 300.
    Vec2 world = c.space == ParticleSystem::SimulationSpace::World ? p : fx->Transform().TransformPoint(p);
    EXPECT_NEAR(world.x, c.expectedWorldX, 1e-3);
  }
}

// One pixel of the frame, as RGBA.
struct Pixel {
  int r, g, b, a;
};

Pixel At(const std::vector<std::uint8_t>& pixels, int width, int x, int y) {
  // Rows are packed without padding at four bytes a pixel: (96, 54) in a 192 wide frame starts at
  // byte (54 × 192 + 96) × 4 = 41856.
  std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

TEST_F(ParticleSystemTest, DrawsItsParticlesWithColourOverLifetime) {
  auto device = RenderDevice::Create({.headless = true, .width = 192, .height = 108});
  ASSERT_TRUE(device);
  DrawPass pass(runtime, *device);
  ParticleSystem* fx = MakeSystem();
  fx->startSpeed = 0;
  fx->startSize = 200;
  fx->startColor = Color(1, 0, 0);
  fx->startLifetime = 2;
  fx->colorOverLifetime = {{{0, Color::White()}, {0.5f, Color(0, 1, 0)}, {1, Color(0, 1, 0)}}};
  fx->bursts = {{0, 1, 1, 0}};
  fx->Simulate(0.01f);
  // A frame of zero length draws the particle without ageing it, so the age is set by Simulate
  // alone.
  runtime.RunFrame(0);
  int w = 0, h = 0;
  auto pixels = device->ReadPixels(w, h);
  ASSERT_EQ(w, 192);
  Pixel centre = At(pixels, w, 96, 54);
  EXPECT_GT(centre.r, 240);
  EXPECT_LT(centre.g, 15);
  Pixel outside = At(pixels, w, 5, 5);
  EXPECT_LT(outside.r, 100);  // the camera-less background

  // Half-way through its life the gradient has turned it green; red times green is black.
  fx->Simulate(1.0f, true, false);
  // The particle is now 1.01 seconds into a life of 2, or 0.505, just past the green key at 0.5.
  runtime.RunFrame(0);
  pixels = device->ReadPixels(w, h);
  centre = At(pixels, w, 96, 54);
  EXPECT_LT(centre.r, 15);
  EXPECT_LT(centre.g, 15);
}

}  // namespace
}  // namespace Engine
