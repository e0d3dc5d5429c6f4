// A window that sleeps while nothing moves sleeps at most until the next thing is due. Here the
// loop of such a window is played out on a manual clock: every step sleeps exactly what the
// runtime says is left (capped like the host's idle tick), and each wait must end in the very
// frame its time is reached: never a frame later, so nothing due is delayed by the sleep.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace Engine {
namespace {

class Owner : public Component {};

constexpr double kIdleCap = 0.25;

struct Stamp {
  std::string what;
  double realTime;
};

class WakeTest : public ::testing::Test {
 protected:
  // Sleeps as a still window would and runs the frame after; returns the sleep.
  double SleepAndRun() {
    double sleep = std::min(kIdleCap, runtime.SecondsUntilNextWake());
    clock.Advance(sleep);
    runtime.RunFrame(static_cast<float>(sleep));
    return sleep;
  }
  double Now() const { return clock.Now(); }
  Owner* MakeOwner() { return Node::Create("Owner")->AddComponent<Owner>(); }

  ManualClock clock;
  Runtime runtime{Runtime::Options{&clock}};
  std::vector<Stamp> stamps;
};

TEST_F(WakeTest, EveryWaitEndsInTheFrameItIsDue) {
  struct Case {
    const char* name;
    float timeScale;
    Routine (*make)(std::vector<Stamp>*, const ManualClock*);
    std::vector<double> dueAt;  // real seconds from the start
  };
  const Case cases[] = {
      {"game seconds", 1,
       [](std::vector<Stamp>* s, const ManualClock* c) -> Routine {
         co_await WaitForSeconds{0.3f};
         s->push_back({"seconds", c->Now()});
       },
       {0.3}},
      {"game seconds under a slower clock", 0.5f,
       [](std::vector<Stamp>* s, const ManualClock* c) -> Routine {
         co_await WaitForSeconds{0.3f};
         s->push_back({"seconds", c->Now()});
       },
       {0.6}},
      {"real seconds, longer than one idle tick", 1,
       [](std::vector<Stamp>* s, const ManualClock* c) -> Routine {
         co_await WaitForSecondsRealtime{0.7f};
         s->push_back({"real", c->Now()});
       },
       {0.7}},
      {"a timer: first after 0.4 s, then every 0.9 s", 1,
       [](std::vector<Stamp>* s, const ManualClock* c) -> Routine {
         co_await WaitForSeconds{0.4f};
         for (int i = 0; i < 3; ++i) {
           s->push_back({"tick", c->Now()});
           co_await WaitForSeconds{0.9f};
         }
       },
       {0.4, 1.3, 2.2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stamps.clear();
    clock.Set(0);
    Time::SetTimeScale(c.timeScale);
    runtime.RunFrame(0);  // time starts here
    double start = Now();
    Owner* owner = MakeOwner();
    owner->StartRoutine(c.make(&stamps, &clock));
    for (int frame = 0; frame < 200 && stamps.size() < c.dueAt.size(); ++frame) SleepAndRun();
    ASSERT_EQ(stamps.size(), c.dueAt.size());
    for (std::size_t i = 0; i < stamps.size(); ++i) {
      // Frames land on the due time itself (to float rounding), not a step after it.
      EXPECT_NEAR(stamps[i].realTime - start, c.dueAt[i], 1e-4) << "wait " << i;
    }
    Destroy(owner->GetNode());
    runtime.RunFrame(0);
    Time::SetTimeScale(1);
  }
}

TEST_F(WakeTest, ADelayedDestroyIsDoneWhenItIsDue) {
  runtime.RunFrame(0);
  Node* node = Node::Create("Doomed");
  Ref<Node> ref(node);
  Destroy(node, 0.5f);
  double start = Now();
  while (ref && Now() - start < 2) SleepAndRun();
  EXPECT_FALSE(ref);
  EXPECT_NEAR(Now() - start, 0.5, 1e-4);
}

TEST_F(WakeTest, WhatIsCheckedEveryFrameKeepsTheNextFrameComing) {
  runtime.RunFrame(0);
  EXPECT_EQ(runtime.SecondsUntilNextWake(), std::numeric_limits<double>::infinity()) << "nothing waits";
  bool flag = false;
  Owner* owner = MakeOwner();
  owner->StartRoutine([](bool* f) -> Routine { co_await WaitUntil{[f] { return *f; }}; }(&flag));
  EXPECT_EQ(runtime.SecondsUntilNextWake(), 0) << "a condition";
  flag = true;
  runtime.RunFrame(0.01f);
  owner->StartRoutine([]() -> Routine { co_await NextFrame{}; }());
  EXPECT_EQ(runtime.SecondsUntilNextWake(), 0) << "the next frame";
  runtime.RunFrame(0.01f);
  EXPECT_EQ(runtime.SecondsUntilNextWake(), std::numeric_limits<double>::infinity());
  runtime.KeepAwake();
  EXPECT_EQ(runtime.SecondsUntilNextWake(), 0) << "something moving asked for it";
  runtime.RunFrame(0.01f);
  EXPECT_EQ(runtime.SecondsUntilNextWake(), std::numeric_limits<double>::infinity()) << "asked for one frame only";
  Time::SetTimeScale(0);
  owner->StartRoutine([]() -> Routine { co_await WaitForSeconds{1}; }());
  EXPECT_EQ(runtime.SecondsUntilNextWake(), std::numeric_limits<double>::infinity()) << "game time stands still";
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace Engine
