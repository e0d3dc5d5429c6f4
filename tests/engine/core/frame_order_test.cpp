/*
 * Pins down what happens within one frame and over the app's life: the order of phases, hooks and
 * routines, how many fixed steps a frame runs, and who hears about pause, resume and quit. Probe
 * components and phase hooks write into a shared Journal, which Take empties, so a test first
 * discards the setup entries and then compares the rest. The Journal is declared before the
 * Runtime because shutdown still runs hooks that write to it. Step counts come from a small
 * counting component instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "probe.h"

namespace Engine::CoreTest {
namespace {

// Waits before it logs, so starting it writes nothing by itself. The loop has no exit; the routine
// goes on until its component is destroyed.
Routine EveryFrameC(Journal* journal) {
  for (;;) {
    co_await NextFrame{};
    journal->Add("routine");
  }
}

Routine EveryFrameEndC(Journal* journal) {
  for (;;) {
    co_await WaitForEndOfFrame{};
    journal->Add("end-of-frame routine");
  }
}

TEST(FrameOrder, OneFrameRunsEveryPhaseInTheContractOrder) {
  Journal journal;
  Runtime runtime;
  // Listed out of frame order on purpose: the expected order then has to come from the phases and
  // not from the order of registration.
  const std::pair<FramePhase, const char*> phases[] = {
      {FramePhase::EndOfFrame, "EndOfFrame hook"}, {FramePhase::Render, "Render hook"},
      {FramePhase::Input, "Input hook"},           {FramePhase::AfterRender, "AfterRender hook"},
      {FramePhase::Animate, "Animate hook"},       {FramePhase::FixedStep, "FixedStep hook"},
  };
  // The name is copied by an init capture because a structured binding cannot be captured directly
  // before C++20.
  for (auto [phase, name] : phases) runtime.AddPhaseHook(phase, [&journal, name = name] { journal.Add(name); });
  SceneRegistry::Register({"Next", [&journal](Scene&) { journal.Add("Next built"); }, nullptr});

  Probe* a = Node::Create("A")->AddComponent<Probe>("a", journal);
  a->StartRoutine(EveryFrameC(&journal));
  a->StartRoutine(EveryFrameEndC(&journal));
  Probe* doomed = Node::Create("D")->AddComponent<Probe>("d", journal);
  // Disabled beforehand, so its destruction logs d.OnDestroy with no d.OnDisable before it.
  doomed->SetEnabled(false);
  // A warm-up frame that gets a's Start out of the way and brings both routines into their rhythm;
  // its entries are thrown away.
  runtime.RunFrame(0.02f);
  journal.Take();

  journal.updates = journal.fixedUpdates = true;
  // Added during the fixed step, so its Start shows where starts run relative to the steps.
  a->On(Hook::FixedUpdate, Once([&journal](Probe& p) { p.GetNode()->AddComponent<Probe>("x", journal); }));
  // Both requests wait for the end of the frame. The destroy is carried out first, then the old
  // scene's components go, and only then is the new scene built.
  Destroy(doomed);
  runtime.Scenes().LoadScene("Next");
  runtime.RunFrame(0.02f);

  // A frame of 0.02 s runs exactly one fixed step. x arrives during that step, so it wakes inside
  // a.FixedUpdate but starts after the steps, gets no FixedUpdate in this frame, and still joins
  // Update and LateUpdate.
  const std::vector<std::string> expected = {
      "Input hook",
      "a.FixedUpdate",
      "x.Awake",
      "x.OnEnable",
      "FixedStep hook",
      "x.Start",
      "a.Update",
      "x.Update",
      "routine",
      "Animate hook",
      "a.LateUpdate",
      "x.LateUpdate",
      "Render hook",
      "AfterRender hook",
      "end-of-frame routine",
      "EndOfFrame hook",
      "d.OnDestroy",
      "a.OnDisable",
      "x.OnDisable",
      "a.OnDestroy",
      "x.OnDestroy",
      "Next built",
  };
  EXPECT_EQ(journal.Take(), expected);
  EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Next");
  // The registry is static and its builder refers to the local journal, so the entry must not
  // outlast this test.
  SceneRegistry::Clear();
}

TEST(FrameOrder, AComponentEnabledBeforeTheStepsStartsBeforeItsFirstFixedUpdate) {
  Journal journal;
  journal.updates = journal.fixedUpdates = true;
  Runtime runtime;
  Node::Create("A")->AddComponent<Probe>("a", journal);
  journal.Take();
  runtime.RunFrame(0.02f);
  // Unlike a component added during a step, this one was waiting when the frame began, so its
  // Start comes ahead of the step.
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(FrameOrder, RemovedPhaseHooksStopRunning) {
  Runtime runtime;
  int calls = 0;
  int id = runtime.AddPhaseHook(FramePhase::Render, [&] { ++calls; });
  runtime.RunFrame(0.02f);
  runtime.RemovePhaseHook(id);
  runtime.RunFrame(0.02f);
  EXPECT_EQ(calls, 1);
}

class StepCounter : public Component {
 public:
  int steps = 0;
  float stepDelta = 0;
  float frameDelta = 0;

 protected:
  void FixedUpdate() override {
    ++steps;
    // The same call gives the fixed step here and the scaled frame time in Update, so both are
    // recorded.
    stepDelta = Time::DeltaTime();
  }
  void Update() override { frameDelta = Time::DeltaTime(); }
};

TEST(FixedSteps, AccumulateAt50HzWhateverTheFrameRate) {
  struct Case {
    const char* name;
    float frameDelta;
    float timeScale;
    int frames;
    int steps;
  };
  // The frames of a row add up to one second of real time. At 0.02 s a step that makes 50 steps,
  // 25 at half speed and none at scale 0, however the second is divided.
  const Case cases[] = {
      {"60 Hz frames", 1.0f / 60.0f, 1, 60, 50},  {"30 Hz frames", 1.0f / 30.0f, 1, 30, 50},
      {"120 Hz frames", 1.0f / 120.0f, 1, 120, 50}, {"50 Hz frames", 0.02f, 1, 50, 50},
      {"half speed", 1.0f / 60.0f, 0.5f, 60, 25},   {"time stopped", 1.0f / 60.0f, 0, 60, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime runtime;
    // The last row leaves the scale at 0 and the next test sets none, so in a shared process that
    // test relies on the scale not outliving its Runtime.
    Time::SetTimeScale(c.timeScale);
    auto* counter = Node::Create("Physics")->AddComponent<StepCounter>();
    for (int i = 0; i < c.frames; ++i) runtime.RunFrame(c.frameDelta);
    EXPECT_EQ(counter->steps, c.steps);
    if (c.steps > 0) {
      EXPECT_FLOAT_EQ(counter->stepDelta, 0.02f);
      EXPECT_FLOAT_EQ(counter->frameDelta, c.frameDelta * c.timeScale);
    }
  }
}

TEST(FixedSteps, At60HzFiveOfEverySixFramesStepOnce) {
  Runtime runtime;
  auto* counter = Node::Create("Physics")->AddComponent<StepCounter>();
  std::vector<int> perFrame;
  for (int i = 0; i < 12; ++i) {
    int before = counter->steps;
    runtime.RunFrame(1.0f / 60.0f);
    perFrame.push_back(counter->steps - before);
  }
  // In milliseconds: 16.7 is too short for a step; 33.3 runs one and leaves 13.3; the next frames
  // leave 10, 6.7 and 3.3; the sixth reaches exactly 20 and leaves 0, so the pattern repeats.
  EXPECT_EQ(perFrame, (std::vector<int>{0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
}

TEST(AppLifecycle, PauseResumeAndQuitReachEveryWokenComponentOnce) {
  Journal journal;
  Runtime runtime;
  Node* a = Node::Create("A");
  a->AddComponent<Probe>("a", journal);
  Node* b = Node::Create("B", a);
  b->AddComponent<Probe>("b", journal);
  b->SetActive(false);  // woken before, so it is still told
  Node* c = Node::Create("C");
  c->SetActive(false);
  c->AddComponent<Probe>("c", journal);  // never woken: nothing to tell
  Node* d = Node::Create("D");
  // Disabled, but already woken by AddComponent, so it is told as well: waking decides, not being
  // enabled.
  d->AddComponent<Probe>("d", journal)->SetEnabled(false);
  runtime.RunFrame(1.0f / 60.0f);
  journal.Take();

  runtime.SetPaused(true);
  // Asking for the state the app is already in sends nothing, and the same goes for the second
  // Quit.
  runtime.SetPaused(true);
  EXPECT_TRUE(runtime.Paused());
  runtime.SetPaused(false);
  EXPECT_FALSE(runtime.QuitRequested());
  runtime.Quit();
  runtime.Quit();
  EXPECT_TRUE(runtime.QuitRequested());
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"a.Pause", "b.Pause", "d.Pause", "a.Resume", "b.Resume",
                                                      "d.Resume", "a.Quit", "b.Quit", "d.Quit"}));
}

TEST(AppLifecycle, SurvivorsAreToldToo) {
  Journal journal;
  Runtime runtime;
  Node* keeper = Node::Create("Keeper");
  keeper->AddComponent<Probe>("k", journal);
  // The keeper leaves the active scene, so a walk over that scene alone would miss it.
  DontDestroyOnLoad(keeper);
  journal.Take();
  runtime.Quit();
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"k.Quit"}));
}

}  // namespace
}  // namespace Engine::CoreTest
