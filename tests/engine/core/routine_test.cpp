/*
 * Checks in which frame a routine starts, resumes and ends, and what cuts it short. The coroutines
 * write their steps into a Trace, mostly tagged with a frame number, and the tests run frames by
 * hand and compare the list with the expected one. A step that is missing from the list matters as
 * much as one that is there, since a stopped routine shows itself by its silence. Time moves
 * through a manual clock and a fixed frame length, so the numbers do not depend on the speed of
 * the machine.
 */
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace Engine {
namespace {

// What a routine saw; routines get it by pointer so that nothing they touch dies before them.
struct Trace {
  // In the order they happened, across all the routines that share this trace; the comparisons
  // depend on that order.
  std::vector<std::string> steps;
  bool flag = false;
  // A routine started apart from the one that awaits it. It has to be set before the waiting body
  // reads it.
  RoutineHandle other;
  // Stays 0 when the runtime is fresh. The table test takes the current count for each case
  // instead, because its cases share one runtime whose count goes on rising.
  std::uint64_t firstFrame = 0;  // frames are counted from here
  void Add(const std::string& step) { steps.push_back(step); }
  void AddFrame(const std::string& step) { Add(step + "@" + std::to_string(Time::FrameCount() - firstFrame)); }
};

// Adds nothing to Component; the tests need some concrete component on a node to start routines
// from.
class Owner : public Component {};

// The name is taken by value because the coroutine frame keeps its own copy of the parameters; a
// reference to a temporary would dangle after the first wait. With frames = 2, started in frame 0,
// the steps are "begins@0" and "ends@2".
Routine FramesC(Trace* t, std::string name, int frames) {
  t->AddFrame(name + " begins");
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  t->AddFrame(name + " ends");
}

// Has no wait at all, so the co_return is what makes it a coroutine.
Routine ImmediateC(Trace* t) {
  t->Add("immediate child");
  co_return;
}

class RoutineTest : public ::testing::Test {
 protected:
  // Game seconds per frame, passed to RunFrame. The clock moves by 0.25 s instead, and the
  // difference lets a test tell game time from real time.
  static constexpr float kFrame = 0.1f;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The clock goes first, so the frame that follows already sees the new real time. Four
      // frames make 1.0 s of real time but 0.4 s of game time.
      clock.Advance(0.25);
      runtime.RunFrame(kFrame);
    }
  }
  Owner* MakeOwner(const std::string& name = "Owner") { return Node::Create(name)->AddComponent<Owner>(); }

  // Declared before the runtime, which holds its address, and therefore destroyed after it.
  ManualClock clock;
  Runtime runtime{Runtime::Options{&clock}};
  Trace trace;
};

// Each routine starts outside a frame (frame 0), records "begin", waits once and records the
// frame it resumed in. Frames are 0.1 s of game time and 0.25 s of real time.
TEST_F(RoutineTest, EachWaitResumesInTheFrameItIsOver) {
  struct Case {
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    // The trace comes as a parameter, and the coroutine frame keeps that pointer across the waits.
    Routine (*make)(Trace*);
    float timeScale;
    // 0 means the flag stays false for the whole case.
    int setFlagInFrame;  // the condition waits see the flag set in that frame's input phase
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"seconds of game time",
       [](Trace* t) -> Routine {
         t->Add("begin");
         co_await WaitForSeconds{0.3f};
         t->AddFrame("resumed");
       },
       1, 0, {"begin", "resumed@3"}},
      {"seconds of game time under a slower clock",
       [](Trace* t) -> Routine {
         t->Add("begin");
         // At scale 0.5 a frame is worth 0.05 s of game time, so 0.3 s takes 6 frames.
         co_await WaitForSeconds{0.3f};
         t->AddFrame("resumed");
       },
       0.5f, 0, {"begin", "resumed@6"}},
      {"game seconds never pass while time is stopped",
       [](Trace* t) -> Routine {
         t->Add("begin");
         co_await WaitForSeconds{0.1f};
         t->AddFrame("resumed");
       },
       0, 0, {"begin"}},
      {"real seconds pass while time is stopped",
       [](Trace* t) -> Routine {
         t->Add("begin");
         // Counted on the clock at 0.25 s a frame: 1.0 s is over in frame 4, whatever the time
         // scale.
         co_await WaitForSecondsRealtime{1.0f};
         t->AddFrame("resumed");
       },
       0, 0, {"begin", "resumed@4"}},
      {"next frame",
       [](Trace* t) -> Routine {
         t->Add("begin");
         co_await NextFrame{};
         t->AddFrame("resumed");
         co_await NextFrame{};
         t->AddFrame("resumed");
       },
       1, 0, {"begin", "resumed@1", "resumed@2"}},
      {"end of frame, twice in a row",
       [](Trace* t) -> Routine {
         t->Add("begin");
         co_await WaitForEndOfFrame{};
         t->AddFrame("resumed");
         // Awaited during the end of frame 1, so it has to last until the end of frame 2 and not
         // resume again in the same pass.
         co_await WaitForEndOfFrame{};
         t->AddFrame("resumed");
       },
       1, 0, {"begin", "resumed@1", "resumed@2"}},
      {"until a condition holds",
       [](Trace* t) -> Routine {
         t->Add("begin");
         co_await WaitUntil{[t] { return t->flag; }};
         t->AddFrame("resumed");
       },
       1, 3, {"begin", "resumed@3"}},
      {"while a condition holds",
       [](Trace* t) -> Routine {
         t->Add("begin");
         co_await WaitWhile{[t] { return !t->flag; }};
         t->AddFrame("resumed");
       },
       1, 2, {"begin", "resumed@2"}},
      {"a condition already true is still first checked in the next frame",
       [](Trace* t) -> Routine {
         t->Add("begin");
         co_await WaitUntil{[] { return true; }};
         t->AddFrame("resumed");
       },
       1, 0, {"begin", "resumed@1"}},
      {"another routine, continuing in the frame it ends",
       [](Trace* t) -> Routine {
         t->Add("begin");
         // The child's body starts inside this co_await, hence "child begins@0". It ends in frame
         // 2 and hands control back without another frame passing.
         co_await FramesC(t, "child", 2);
         t->AddFrame("resumed");
       },
       1, 0, {"begin", "child begins@0", "child ends@2", "resumed@2"}},
      {"another routine that ends at once, without a frame's pause",
       [](Trace* t) -> Routine {
         t->Add("begin");
         co_await ImmediateC(t);
         t->AddFrame("resumed");
       },
       1, 0, {"begin", "immediate child", "resumed@0"}},
      {"a routine started before, by its handle, continuing in the frame it ends",
       [](Trace* t) -> Routine {
         t->Add("begin");
         co_await t->other;
         t->AddFrame("resumed");
       },
       1, 0, {"other begins@0", "begin", "other ends@3", "resumed@3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Trace t;
    // Must be set before any routine starts, since the first steps are recorded during
    // StartRoutine.
    t.firstFrame = Time::FrameCount();
    Owner* owner = MakeOwner();
    Time::SetTimeScale(c.timeScale);
    int frame = 0;
    // For a value of 3 the counter reaches 1, 2, 3 and the flag turns true in frame 3, staying so
    // afterwards. For 0 the && stops before the increment. The waits see the flag in that same
    // frame, so their conditions are checked after the input phase.
    int hook = runtime.AddPhaseHook(FramePhase::Input, [&] { t.flag = c.setFlagInFrame > 0 && ++frame >= c.setFlagInFrame; });
    // The first expected step marks the one case that needs a second routine. It starts before the
    // tested one, whose body reads t->other at once.
    if (c.expected.front() == "other begins@0") t.other = owner->StartRoutine(FramesC(&t, "other", 3));
    RoutineHandle handle = owner->StartRoutine(c.make(&t));
    // Two frames more than the longest wait in the table, so a routine that resumed too late or
    // once too often would also show.
    Frames(8);
    EXPECT_EQ(t.steps, c.expected);
    // The hook refers to t and frame, which end with this pass of the loop, so it has to go before
    // the next frame runs.
    runtime.RemovePhaseHook(hook);
    // Ends the routine that is still waiting in the case where game time stands still; for the
    // others the body is already over.
    DestroyImmediate(owner->GetNode());
    Time::SetTimeScale(1);
    EXPECT_FALSE(handle.IsRunning());
  }
}

TEST_F(RoutineTest, StartRunsTheBodyAtOnceUpToItsFirstWait) {
  Owner* owner = MakeOwner();
  RoutineHandle handle = owner->StartRoutine(FramesC(&trace, "r", 1));
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"r begins@0"}));
  EXPECT_TRUE(handle.IsRunning());
  Frames(1);
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"r begins@0", "r ends@1"}));
  EXPECT_FALSE(handle.IsRunning());
  // A handle still converts to true when its routine is over: it tells that a routine was started,
  // while IsRunning tells whether it goes on.
  EXPECT_TRUE(static_cast<bool>(handle));
  EXPECT_EQ(runtime.Routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineStopsWithItsOwner) {
  struct Case {
    const char* name;
    void (*end)(Owner&);
    // Destroy waits for the end of the frame, so in that case the routine must still count as
    // running right after the call.
    int framesUntilStopped;  // 0: at once
  };
  const Case cases[] = {
      {"node deactivated", [](Owner& o) { o.GetNode()->SetActive(false); }, 0},
      {"parent deactivated", [](Owner& o) { o.GetNode()->Parent()->SetActive(false); }, 0},
      {"moved under an inactive parent",
       [](Owner& o) {
         Node* parked = Node::Create("Parked");
         parked->SetActive(false);
         o.GetNode()->SetParent(parked);
       },
       0},
      {"node destroyed at the frame end", [](Owner& o) { Destroy(o.GetNode()); }, 1},
      {"node destroyed at once", [](Owner& o) { DestroyImmediate(o.GetNode()); }, 0},
      {"component destroyed", [](Owner& o) { DestroyImmediate(&o); }, 0},
      {"StopAllRoutines", [](Owner& o) { o.StopAllRoutines(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Trace t;
    // The owner sits below a parent of its own and the bystander outside it, so that switching the
    // parent off can reach one and not the other.
    Node* parent = Node::Create("Parent");
    Owner* owner = Node::Create("Owner", parent)->AddComponent<Owner>();
    Owner* bystander = MakeOwner("Bystander");
    // 100 frames is far beyond the at most 4 run here, so neither routine can end by itself and be
    // mistaken for a stopped one.
    RoutineHandle handle = owner->StartRoutine(FramesC(&t, "owned", 100));
    RoutineHandle other = bystander->StartRoutine(FramesC(&t, "other", 100));
    Frames(1);
    c.end(*owner);
    EXPECT_EQ(handle.IsRunning(), c.framesUntilStopped > 0);
    Frames(c.framesUntilStopped);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(other.IsRunning());
    // Switches everything back on to show that a stopped routine does not take up again. Find
    // gives null where the node was destroyed or moved away.
    if (Node* node = parent->Find("Owner")) node->SetActive(true);
    parent->SetActive(true);
    Frames(2);
    EXPECT_FALSE(handle.IsRunning());
    DestroyImmediate(parent);
    DestroyImmediate(bystander->GetNode());
  }
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesRunning) {
  Owner* owner = MakeOwner();
  RoutineHandle handle = owner->StartRoutine(FramesC(&trace, "r", 2));
  // Disabling differs from deactivating the node, which does stop routines.
  owner->SetEnabled(false);
  Frames(2);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(trace.steps.back(), "r ends@2");
}

Routine AwaitOtherC(Trace* t, std::string name) {
  // The test sets trace.other after starting these routines, so they let a frame pass before they
  // read it.
  co_await NextFrame{};
  co_await t->other;
  t->AddFrame(name + " resumed");
}

TEST_F(RoutineTest, EveryRoutineWaitingForAnotherResumesInTheFrameItEnds) {
  Owner* owner = MakeOwner();
  owner->StartRoutine(AwaitOtherC(&trace, "first"));
  owner->StartRoutine(AwaitOtherC(&trace, "second"));
  trace.other = owner->StartRoutine(FramesC(&trace, "other", 3));
  Frames(5);
  // Both waiters resume in frame 3, after the step that ended the awaited routine and in the order
  // they were started.
  EXPECT_EQ(trace.steps,
            (std::vector<std::string>{"other begins@0", "other ends@3", "first resumed@3", "second resumed@3"}));
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOne) {
  Owner* owner = MakeOwner();
  RoutineHandle first = owner->StartRoutine(FramesC(&trace, "first", 3));
  RoutineHandle second = owner->StartRoutine(FramesC(&trace, "second", 3));
  ASSERT_TRUE(second.IsRunning());
  owner->StopRoutine(first);
  // Stopping a routine twice, or stopping an empty handle, must do nothing, and above all must not
  // hit the second routine.
  owner->StopRoutine(first);
  owner->StopRoutine(RoutineHandle{});
  Frames(3);
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"first begins@0", "second begins@0", "second ends@3"}));
}

Routine ParentC(Trace* t) {
  t->Add("parent begins");
  co_await FramesC(t, "child", 3);
  t->Add("parent continues");
}

TEST_F(RoutineTest, StoppingAParentStopsTheChildItWaitsFor) {
  Owner* owner = MakeOwner();
  RoutineHandle parent = owner->StartRoutine(ParentC(&trace));
  Frames(1);
  owner->StopRoutine(parent);
  // Five frames in all, past frame 3 where the child would have ended; the missing "child ends"
  // shows that it was stopped along with its parent.
  Frames(4);
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"parent begins", "child begins@0"}));
  EXPECT_EQ(runtime.Routines().Count(), 0u);
}

// Each level enters before it awaits the next, so all of them enter in frame 0. On the way out a
// level continues in the frame its child ends, but then waits one frame of its own: level 0 leaves
// in frame 1, level 1 in frame 2, level 2 in frame 3.
Routine NestedC(Trace* t, int depth) {
  t->AddFrame("enter " + std::to_string(depth));
  if (depth > 0) co_await NestedC(t, depth - 1);
  co_await NextFrame{};
  t->AddFrame("leave " + std::to_string(depth));
}

TEST_F(RoutineTest, NestedRoutinesUnwindOneFrameEach) {
  MakeOwner()->StartRoutine(NestedC(&trace, 2));
  Frames(4);
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"enter 2@0", "enter 1@0", "enter 0@0", "leave 0@1", "leave 1@2",
                                                   "leave 2@3"}));
}

Routine DeactivateSelfC(Owner* owner, Trace* t) {
  t->Add("before");
  owner->GetNode()->SetActive(false);
  // Calling FramesC does not run its body yet; StartRoutine or co_await does. The refused routine
  // therefore leaves no step behind, and the empty handle picks the second text.
  t->Add(owner->StartRoutine(FramesC(t, "refused", 1)) ? "started another" : "refused another");
  t->Add("after, up to the next wait");
  // The routine ends here, before the child's body begins, so "child begins" is missing from the
  // expected steps too.
  co_await FramesC(t, "child", 1);
  t->Add("never");
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnNodeEndsAtItsNextWait) {
  LogCapture log;
  Owner* owner = MakeOwner();
  RoutineHandle handle = owner->StartRoutine(DeactivateSelfC(owner, &trace));
  // The whole body up to its wait ran inside StartRoutine, so the routine is already over when the
  // handle comes back.
  EXPECT_FALSE(handle.IsRunning());
  // Waking the node again must not revive the routine.
  owner->GetNode()->SetActive(true);
  Frames(3);
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"before", "refused another", "after, up to the next wait"}));
  EXPECT_EQ(runtime.Routines().Count(), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "StartRoutine"));
}

Routine DestroySelfC(Owner* owner, Trace* t) {
  co_await NextFrame{};
  // The owner goes while this body is running, so the coroutine frame may not be freed until the
  // body reaches its next wait.
  DestroyImmediate(owner->GetNode());
  t->Add(owner->IsDestroyed() ? "owner gone, body still safe" : "owner alive");
  co_await NextFrame{};
  t->Add("never");
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnerFinishesItsStepSafely) {
  Owner* owner = MakeOwner();
  owner->StartRoutine(DestroySelfC(owner, &trace));
  Frames(3);
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"owner gone, body still safe"}));
  EXPECT_EQ(runtime.Routines().Count(), 0u);
}

TEST_F(RoutineTest, AnInactiveOwnerCannotStartARoutine) {
  LogCapture log;
  Owner* owner = MakeOwner();
  owner->GetNode()->SetActive(false);
  RoutineHandle handle = owner->StartRoutine(FramesC(&trace, "r", 1));
  // Refused means an empty handle, a body that did not run at all and exactly one warning.
  EXPECT_FALSE(handle);
  EXPECT_TRUE(trace.steps.empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(RoutineTest, ShuttingTheAppDownWithRoutinesWaitingFreesThem) {
  // A second runtime beside the fixture's, so the test can end it while the parent and its child
  // are both waiting. The trace belongs to the fixture and outlives it.
  auto* other = new Runtime();
  Node::Create("Owner")->AddComponent<Owner>()->StartRoutine(ParentC(&trace));
  delete other;  // the sanitizer reports any coroutine frame left behind
  // Shutting down frees the waiting bodies without resuming them, so no further steps appear.
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"parent begins", "child begins@0"}));
}

}  // namespace
}  // namespace Engine
