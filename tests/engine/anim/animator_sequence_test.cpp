// The animator's contract as sequences of frames, parameter changes and expectations, all played
// through the runtime's real frame loop.
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "engine/core/log.h"

namespace Engine {
namespace {

using Testing::ConstantX;
using Testing::Recorder;
using Testing::X;

// Ops up to Play act on the runtime or the animator; those starting with Expect compare and leave
// the animator as it is.
enum class Op {
  Frames, Trigger, Bool, Float, Enable, Disable, Rebind, Weight, Play,
  ExpectState, ExpectNext, ExpectTime, ExpectX, ExpectTrigger, ExpectEvents,
};

// One shape serves every op, so the fields change meaning. The value is a frame time, a weight, a
// parameter value or an expected number, and flags travel as 1 or 0. The count is the number of
// frames, except for Weight, where it holds the layer index.
struct Step {
  Op op;
  std::string name;
  float value = 0;
  int count = 1;
};

Step Frames(int count, float dt) { return {Op::Frames, {}, dt, count}; }
Step Trigger(std::string name) { return {Op::Trigger, std::move(name)}; }
Step Bool(std::string name, bool on) { return {Op::Bool, std::move(name), on ? 1.0f : 0.0f}; }
Step Float(std::string name, float v) { return {Op::Float, std::move(name), v}; }
Step Enable() { return {Op::Enable}; }
Step Disable() { return {Op::Disable}; }
// The layer goes into the count field and is read back from there when the step is played.
Step Weight(int layer, float w) { return {Op::Weight, {}, w, layer}; }
Step Play(std::string state) { return {Op::Play, std::move(state)}; }
Step State(std::string name) { return {Op::ExpectState, std::move(name)}; }
Step Next(std::string name) { return {Op::ExpectNext, std::move(name)}; }
Step Time(float normalized) { return {Op::ExpectTime, {}, normalized}; }
Step XIs(float x) { return {Op::ExpectX, {}, x}; }
Step TriggerSet(std::string name, bool set) { return {Op::ExpectTrigger, std::move(name), set ? 1.0f : 0.0f}; }
// The events received since the last check, space-separated.
Step Events(std::string list) { return {Op::ExpectEvents, std::move(list)}; }

// Chooses the controller a case plays on; each case builds a fresh one.
enum class Setup { Main, Layered };

// Main: Idle is the default (x 0). On ↔ Run (x 100); Go → Once (x 0→100 in 1 s, events S A B C E at
// 0 .25 .5 .75 1, back to Idle at exit time 1); Speed > 0.5 → Blend (x 100) over 0.5 s;
// Tick → Pulse (0.5 s loop, events Z at 0 and P at .25); Burst → a clip with events in its first
// 0.3 s; Wander (a 1 s loop) → Idle at exit time 0.75 of any loop once Home is set; Stop from any state → Idle; Restart from any state → Pulse, also from Pulse itself.
std::shared_ptr<AnimatorController> MainController() {
  auto once = AnimationClip::Make("Once", 1);
  // Over 1 s from 0 to 100, x doubles as a clock: x 25 means the state has played for 0.25 s.
  once->AddCurve("", AnimatedProperty::AnchoredX(), {{0, 0}, {1, 100}});
  once->Event(0, "S").Event(0.25f, "A").Event(0.5f, "B").Event(0.75f, "C").Event(1, "E");
  auto pulse = AnimationClip::Make("Pulse", 0.5f, WrapMode::Loop);
  pulse->Event(0, "Z").Event(0.25f, "P");
  auto burst = AnimationClip::Make("Burst", 1);
  // The events are added out of time order on purpose. The case with a frame of 1/3 s passes all
  // three at once and still expects A B C.
  burst->Event(0.3f, "C").Event(0.1f, "A").Event(0.2f, "B");

  auto c = AnimatorController::Make();
  c->AddTrigger("Go").AddBool("On").AddFloat("Speed").AddTrigger("Tick").AddTrigger("Burst").AddTrigger("Stop");
  c->AddTrigger("Restart").AddTrigger("Wander").AddBool("Home");
  AnimatorLayer& base = c->Base();
  base.AddState("Idle", ConstantX("Idle", 0));
  base.AddState("Run", ConstantX("Run", 100));
  base.AddState("Once", once);
  base.AddState("Blend", ConstantX("Blend", 100));
  base.AddState("Pulse", pulse);
  base.AddState("Burst", burst);
  // At most one transition is taken per frame. With On still true, Stop brings Run back to Idle
  // and the frame ends there; Run follows one frame later.
  base.AddTransition("Idle", "Run").IfTrue("On");
  base.AddTransition("Run", "Idle").IfFalse("On");
  // Conditions are tested before time advances, and the entered state gets the whole frame. Go
  // followed by one frame of 0.25 s therefore gives Once at x 25 with events S and A already
  // fired.
  base.AddTransition("Idle", "Once").IfTrigger("Go");
  // Four frames of 0.25 s bring Once to time 1 and its last pose, x 100. The exit is noticed at
  // the start of the fifth frame, so that pose is shown for one frame before Idle takes over.
  base.AddTransition("Once", "Idle").ExitTime(1);
  // The fade starts and advances within the same frame. Frames of 0.125 s give 0.125 / 0.5 = 25 %,
  // so x goes 25, 50, 75, 100. Until the fade is complete, Idle stays the current state and Blend
  // is the next one.
  base.AddTransition("Idle", "Blend").IfGreater("Speed", 0.5).Duration(0.5f);
  base.AddTransition("Idle", "Pulse").IfTrigger("Tick");
  base.AddTransition("Idle", "Burst").IfTrigger("Burst");
  base.AddState("Wander", ConstantX("Wander", 50));
  base.AddTransition("Idle", "Wander").IfTrigger("Wander");
  // Setting Home at time 1.0 does not leave at once, though 0.75 was passed in the first loop; the
  // state waits for 1.75. A frame may also jump over the mark: 0.2 + 1/3 + 1/6 = 0.7, then 1/3
  // more gives 1.03, and the following frame leaves.
  base.AddTransition("Wander", "Idle").ExitTime(0.75f).IfTrue("Home");
  // While Idle is current this cannot fire, and the trigger stays set. It is consumed once another
  // state has been entered, for example one frame after On has led to Run.
  base.AddAnyStateTransition("Idle").IfTrigger("Stop");
  // Re-entry resets time and events: Pulse at 0.375 s restarts, and a frame of 0.125 s gives
  // normalized time 0.125 / 0.5 = 0.25 with Z fired again.
  base.AddAnyStateTransition("Pulse").IfTrigger("Restart").CanTransitionToSelf();
  return c;
}

// Layered: the base layer holds x at 0, an override layer at 100.
std::shared_ptr<AnimatorController> LayeredController() {
  auto c = AnimatorController::Make();
  c->Base().AddState("Low", ConstantX("Low", 0));
  // The layer is added without a weight and must then count as 1, since the first layered case
  // expects x 100 without setting one. A weight of 0.5 gives halfway between 0 and 100, x 50.
  c->AddLayer("Over").AddState("High", ConstantX("High", 100));
  return c;
}

struct Case {
  const char* name;
  Setup setup;
  std::vector<Step> steps;
};

// An event fires in the frame whose end reaches it and not again in the next, so A at 0.25 belongs
// to the first frame of 0.25 s. For the looping Pulse, eight frames of 0.125 s cover 1 s: Z at 0,
// P at 0.25, Z at 0.5, P at 0.75 and Z at 1. Enabling changes the state at once but not the pose:
// x stays 100 until the next frame writes.
const Case kCases[] = {
    {"starts in the default state", Setup::Main, {State("Idle"), Time(0), Frames(1, 0.25f), State("Idle"), XIs(0)}},
    {"a trigger set while disabled waits, then the enabled animator consumes it",
     Setup::Main,
     {Frames(1, 0.25f), Disable(), Trigger("Go"), Frames(3, 0.25f), State("Idle"), TriggerSet("Go", true), Enable(),
      State("Idle"), Time(0), Frames(1, 0.25f), State("Once"), TriggerSet("Go", false), XIs(25)}},
    {"a bool drives transitions both ways",
     Setup::Main,
     {Bool("On", true), Frames(1, 0.25f), State("Run"), XIs(100), Frames(2, 0.25f), State("Run"), Bool("On", false),
      Frames(1, 0.25f), State("Idle"), XIs(0)}},
    {"exit time leaves after the clip has played through",
     Setup::Main,
     {Trigger("Go"), Frames(4, 0.25f), State("Once"), Time(1), XIs(100), Frames(1, 0.25f), State("Idle"), XIs(0)}},
    {"a looping state leaves at its exit time in a later loop",
     Setup::Main,
     {Trigger("Wander"), Frames(4, 0.25f), Bool("Home", true), Frames(3, 0.25f), State("Wander"), Frames(1, 0.25f),
      State("Idle")}},
    {"a long frame over a looping exit time still leaves",
     Setup::Main,
     {Trigger("Wander"), Bool("Home", true), Frames(1, 0.2f), Frames(1, 1.0f / 3), Frames(1, 1.0f / 6),
      Frames(1, 1.0f / 3), State("Wander"), Frames(1, 0.01f), State("Idle")}},
    {"a cross-fade blends the two clips linearly over its duration",
     Setup::Main,
     {Float("Speed", 1), Frames(1, 0.125f), State("Idle"), Next("Blend"), XIs(25), Frames(1, 0.125f), XIs(50),
      Frames(2, 0.125f), State("Blend"), Next(""), XIs(100)}},
    {"events on frame boundaries fire exactly once, in order",
     Setup::Main,
     {Trigger("Go"), Frames(1, 0.25f), Events("S A"), Frames(1, 0.25f), Events("B"), Frames(2, 0.25f), Events("C E"),
      Frames(4, 0.25f), Events("")}},
    {"a long frame fires every event it jumps over, in time order",
     Setup::Main,
     {Trigger("Burst"), Frames(1, 1.0f / 3), Events("A B C"), Frames(3, 1.0f / 3), Events("")}},
    {"a looping clip fires its events on every loop",
     Setup::Main,
     {Trigger("Tick"), Frames(8, 0.125f), Events("Z P Z P Z"), Frames(4, 0.125f), Events("P Z")}},
    {"a long frame across a loop's end fires the events of both loops",
     Setup::Main,
     {Trigger("Tick"), Frames(1, 0.2f), Events("Z"), Frames(1, 1.0f / 3), Events("P Z")}},
    {"an any-state transition leaves any state and the trigger is consumed",
     Setup::Main,
     {Bool("On", true), Frames(1, 0.25f), State("Run"), Trigger("Stop"), Frames(1, 0.25f), State("Idle"),
      TriggerSet("Stop", false), Frames(1, 0.25f), State("Run")}},
    {"an any-state transition does not re-enter its own state, and its trigger waits",
     Setup::Main,
     {Trigger("Stop"), Frames(2, 0.25f), State("Idle"), TriggerSet("Stop", true), Bool("On", true), Frames(1, 0.25f),
      State("Run"), Frames(1, 0.25f), State("Idle"), TriggerSet("Stop", false)}},
    {"an any-state transition allowed to re-enter restarts its state",
     Setup::Main,
     {Trigger("Tick"), Frames(3, 0.125f), Events("Z P"), Trigger("Restart"), Frames(1, 0.125f), State("Pulse"),
      Time(0.25f), Events("Z")}},
    {"enabling starts from the default state at time 0",
     Setup::Main,
     {Bool("On", true), Frames(3, 0.25f), State("Run"), Disable(), Enable(), State("Idle"), Time(0), XIs(100),
      Frames(1, 0.25f), State("Run")}},
    {"disabling freezes the pose",
     Setup::Main,
     {Trigger("Go"), Frames(2, 0.25f), XIs(50), Disable(), Frames(3, 0.25f), XIs(50), State("Once"), Events("S A B")}},
    {"play jumps to a state", Setup::Main, {Play("Once"), State("Once"), Frames(1, 0.25f), XIs(25), Events("S A")}},
    {"layer weight 1 overrides the lower layer", Setup::Layered, {Frames(1, 0.25f), XIs(100)}},
    {"layer weight 0.5 blends halfway", Setup::Layered, {Weight(1, 0.5f), Frames(1, 0.25f), XIs(50)}},
    {"layer weight 0 leaves the lower layer", Setup::Layered, {Weight(1, 0), Frames(1, 0.25f), XIs(0)}},
    {"the base layer ignores its weight", Setup::Layered, {Weight(0, 0), Weight(1, 0), Frames(1, 0.25f), XIs(0)}},
};

// Plays each case on its own runtime, with a recorder and the animator on one node, because events
// go to the components of the animator's node. The steps run strictly in order and share that
// animator, so a step depends on all those before it.
TEST(AnimatorSequenceTest, PlaysEachSequence) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Runtime runtime;
    std::vector<std::string> events;
    Node* root = Node::Create("Root");
    root->AddComponent<Recorder>(&events);
    auto* animator = root->AddComponent<Animator>(c.setup == Setup::Main ? MainController() : LayeredController());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      // Together with the case name this identifies the failing step; without it, failures would
      // all point at the same lines of the switch.
      SCOPED_TRACE("step " + std::to_string(i));
      switch (s.op) {
        case Op::Frames:
          for (int f = 0; f < s.count; ++f) runtime.RunFrame(s.value);
          break;
        case Op::Trigger: animator->SetTrigger(s.name); break;
        case Op::Bool: animator->SetBool(s.name, s.value != 0); break;
        case Op::Float: animator->SetFloat(s.name, s.value); break;
        case Op::Enable: animator->SetEnabled(true); break;
        case Op::Disable: animator->SetEnabled(false); break;
        case Op::Rebind: animator->Rebind(); break;
        // Here the count is the layer index, not a number of repeats.
        case Op::Weight: animator->SetLayerWeight(s.count, s.value); break;
        case Op::Play: animator->Play(s.name); break;
        case Op::ExpectState: EXPECT_EQ(animator->CurrentStateName(0), s.name); break;
        // An empty name stands for no cross-fade in progress.
        case Op::ExpectNext: EXPECT_EQ(animator->NextStateName(0), s.name); break;
        case Op::ExpectTime: EXPECT_NEAR(animator->NormalizedTime(0), s.value, 1e-5f); break;
        // The tolerance is wider than for time because x runs up to 100 and carries the rounding
        // of summed frame times.
        case Op::ExpectX: EXPECT_NEAR(X(*root), s.value, 1e-3f); break;
        case Op::ExpectTrigger: EXPECT_EQ(animator->GetTrigger(s.name), s.value != 0); break;
        case Op::ExpectEvents:
          EXPECT_EQ(Testing::Joined(events), s.name);
          // Clearing makes each check cover the events since the previous one, so an empty list
          // proves that nothing fired again.
          events.clear();
          break;
      }
    }
  }
}

}  // namespace
}  // namespace Engine
