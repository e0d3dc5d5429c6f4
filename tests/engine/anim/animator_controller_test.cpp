/*
 * Checks how a controller is described and how an animator reads that description. Parameters,
 * states and transitions are put on layers, then either inspected directly on the controller or
 * handed to an Animator that the runtime steps for a frame. Mistakes in the description must give
 * warnings and leave inert entries instead of failing. The controller stays live after it is
 * handed over: what is added later has to reach animators that already run.
 */
#include "engine/anim/animator_controller.h"

#include <gtest/gtest.h>

#include <functional>

#include "anim_fixture.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"

namespace Engine {
namespace {

using Transition = AnimatorLayer::TransitionBuilder;

TEST(AnimatorControllerTest, ConditionsDecideWhetherATransitionFires) {
  struct Case {
    const char* name;
    std::function<void(Transition&)> conditions;
    std::function<void(Animator&)> set;
    bool fires;
  };
  const Case cases[] = {
      {"trigger set", [](Transition& t) { t.IfTrigger("T"); }, [](Animator& a) { a.SetTrigger("T"); }, true},
      {"trigger reset again", [](Transition& t) { t.IfTrigger("T"); },
       [](Animator& a) { a.SetTrigger("T"); a.ResetTrigger("T"); }, false},
      {"bool true", [](Transition& t) { t.IfTrue("B"); }, [](Animator& a) { a.SetBool("B", true); }, true},
      {"bool true, unset", [](Transition& t) { t.IfTrue("B"); }, [](Animator&) {}, false},
      {"bool false", [](Transition& t) { t.IfFalse("B"); }, [](Animator&) {}, true},
      {"int equals", [](Transition& t) { t.IfEquals("I", 2); }, [](Animator& a) { a.SetInteger("I", 2); }, true},
      {"int equals, other", [](Transition& t) { t.IfEquals("I", 2); }, [](Animator& a) { a.SetInteger("I", 3); }, false},
      {"int not equals", [](Transition& t) { t.IfNotEquals("I", 2); }, [](Animator& a) { a.SetInteger("I", 3); }, true},
      {"int greater, equal", [](Transition& t) { t.IfGreater("I", 2); }, [](Animator& a) { a.SetInteger("I", 2); }, false},
      {"int greater", [](Transition& t) { t.IfGreater("I", 2); }, [](Animator& a) { a.SetInteger("I", 3); }, true},
      {"int less", [](Transition& t) { t.IfLess("I", 0); }, [](Animator& a) { a.SetInteger("I", -1); }, true},
      {"float greater", [](Transition& t) { t.IfGreater("F", 0.5); }, [](Animator& a) { a.SetFloat("F", 0.6f); }, true},
      {"float less, default", [](Transition& t) { t.IfLess("F", 0.5); }, [](Animator&) {}, true},
      {"float less, above", [](Transition& t) { t.IfLess("F", 0.5); }, [](Animator& a) { a.SetFloat("F", 0.5f); }, false},
      {"all conditions must hold", [](Transition& t) { t.IfTrue("B").IfTrigger("T"); },
       [](Animator& a) { a.SetTrigger("T"); }, false},
      {"an unknown parameter never holds", [](Transition& t) { t.IfTrue("Nope"); }, [](Animator&) {}, false},
      {"a condition of the wrong type never holds", [](Transition& t) { t.IfFalse("I"); }, [](Animator&) {}, false},
      {"neither condition nor exit time never fires", [](Transition&) {}, [](Animator&) {}, false},
  };
  // Every case gets its own runtime, controller and animator, because a trigger or a changed
  // parameter would otherwise carry over into the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture quiet;
    Runtime runtime;
    auto controller = AnimatorController::Make();
    // The defaults matter to cases that set nothing: F = 0.25 makes "less than 0.5" hold without a
    // call, while B starts false and T starts unset.
    controller->AddTrigger("T").AddBool("B").AddInt("I", 1).AddFloat("F", 0.25f);
    controller->Base().AddState("A");
    controller->Base().AddState("Z");
    Transition t = controller->Base().AddTransition("A", "Z");
    c.conditions(t);
    auto* animator = Node::Create("Root")->AddComponent<Animator>(controller);
    c.set(*animator);
    // The transition has no duration, so a single frame both tests the conditions and completes
    // the change to Z.
    runtime.RunFrame(0.1f);
    EXPECT_EQ(animator->IsInState(0, "Z"), c.fires);
    if (c.fires) {
      // This has weight in the first case, where T was set; in the other firing cases T was never
      // set and reads false anyway.
      EXPECT_FALSE(animator->GetTrigger("T"));  // a fired transition consumes its triggers
    }
  }
}

TEST(AnimatorControllerTest, MistakesInContentWarnAndBuildNothingHarmful) {
  LogCapture log;
  auto c = AnimatorController::Make();
  c->AddBool("Locked").AddBool("Locked");
  c->Base().AddState("Idle");
  c->Base().AddState("Idle");
  c->Base().AddTransition("Idle", "Hlep").IfTrue("Locked");
  c->Base().AddAnyStateTransition("Gone");
  c->Base().SetDefaultState("Nowhere");
  // One warning each for the second Locked, the second Idle, the target Hlep, the target Gone and
  // the default Nowhere.
  EXPECT_EQ(log.Count(LogLevel::Warning), 5u);
  EXPECT_EQ(c->Parameters().size(), 1u);
  EXPECT_EQ(c->Base().States().size(), 1u);
  // A transition to an unknown state stays in its list marked invalid, so its builder can still be
  // chained and later entries keep their index.
  EXPECT_FALSE(c->Base().Transitions()[0].valid);
  EXPECT_FALSE(c->Base().AnyStateTransitions()[0].valid);
  // The rejected name leaves the default at index 0, the first state added.
  EXPECT_EQ(c->Base().DefaultState(), 0);
}

TEST(AnimatorControllerTest, TheFirstStateIsTheDefaultUnlessChosen) {
  auto c = AnimatorController::Make();
  AnimatorLayer& base = c->Base();
  base.AddState("Idle");
  base.AddState("Wave").AsDefault();
  // The base reference is read again after this call, so adding a layer must not invalidate
  // references to existing ones.
  AnimatorLayer& face = c->AddLayer("Face", 0.25f);
  face.AddState("Blink");
  face.AddState("Smile");
  // The name is looked up at once, so the state has to be added before it is chosen.
  face.SetDefaultState("Smile");
  EXPECT_EQ(base.DefaultState(), 1);
  EXPECT_EQ(face.DefaultState(), 1);
  EXPECT_EQ(c->LayerIndex("Face"), 1);

  Runtime runtime;
  auto* animator = Node::Create("Root")->AddComponent<Animator>(c);
  // No frame has run yet: adding the component is enough to enter each layer's default state and
  // take over the layer's weight.
  EXPECT_TRUE(animator->IsInState(0, "Wave"));
  EXPECT_TRUE(animator->IsInState(1, "Smile"));
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.25f);
}

TEST(AnimatorControllerTest, AnimatorsAdoptParametersAndStatesAddedLater) {
  Runtime runtime;
  auto c = AnimatorController::Make();
  c->Base().AddState("Idle");
  auto* animator = Node::Create("Root")->AddComponent<Animator>(c);
  runtime.RunFrame(0.1f);
  // The animator has already run a frame with neither this parameter nor the Slide state, so
  // whatever it keeps per parameter or state must grow to match.
  c->AddTrigger("Go");
  c->Base().AddState("Slide", Testing::ConstantX("Slide", 60));
  c->Base().AddTransition("Idle", "Slide").IfTrigger("Go");
  // Go must be known here, before the next frame; a trigger lost at this point would leave the
  // animator in Idle.
  animator->SetTrigger("Go");
  runtime.RunFrame(0.1f);
  EXPECT_TRUE(animator->IsInState(0, "Slide"));
  EXPECT_FLOAT_EQ(Testing::X(*animator->GetNode()), 60);
}

}  // namespace
}  // namespace Engine
