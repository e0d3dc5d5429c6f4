/*
 * Checks the Animator component against real nodes: what it writes, what it can put back, and whom
 * it tells about events. The tests build a small tree, describe clips in a controller, step the
 * runtime in fixed frames and then read the nodes or the recorded events. Defaults are the thread
 * through many of them: the animator remembers a property's value from before its own first write,
 * and Rebind and write-defaults states return to it. Set the starting values before the first
 * frame that drives them.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Engine {
namespace {

using Testing::ConstantX;
using Testing::Recorder;
using Testing::X;

// A quarter is exact in binary, so sums such as four frames to 1 s carry no rounding and land
// exactly on keys and clip ends.
constexpr float kFrame = 0.25f;

// Each test gets a new instance, so the runtime exists before the first node is created and no
// events are left over from another test.
class AnimatorTest : public ::testing::Test {
 protected:
  Runtime runtime;
  std::vector<std::string> events;
};

TEST_F(AnimatorTest, RebindAfterSeveralClipsRestoresEveryDrivenProperty) {
  Node* root = Node::Create("Root");
  Node* child = Node::Create("Child", root);
  Node* leaf = Node::Create("Leaf", child);
  auto* rootRecorder = root->AddComponent<Recorder>(nullptr);
  auto* leafRecorder = leaf->AddComponent<Recorder>(nullptr);
  // None of the starting values equals what the clips write, and most differ from a fresh node's,
  // so a reset to zero or one could not pass for a restored value.
  root->Transform().SetAnchoredPosition({7, 8});
  child->Transform().SetLocalScale(Vec3{2, 3, 4});
  leaf->Transform().SetLocalRotation(15);
  rootRecorder->value = 3;
  leafRecorder->alpha = 0.4f;

  auto move = AnimationClip::Make("Move", 1);
  move->AnchoredPosition("", {{0, {0, 0}}, {1, {100, 50}}});
  auto hide = AnimationClip::Make("Hide", 1);
  // Hiding Child here means that Fade has to find Child/Leaf below an inactive node.
  hide->Active("Child", {{0, false}}).Scale("Child", {{0, {0.5f, 0.5f}}});
  auto fade = AnimationClip::Make("Fade", 1);
  // Alpha names no component type; it reaches the recorder through the field "color.a", whereas
  // Float names the type and the field itself.
  fade->Alpha("Child/Leaf", {{0, 1}}).Rotation("Child/Leaf", {{0, 90}}).Float("", "Recorder", "value", {{0, 9}});
  fade->Enabled("Child/Leaf", "Recorder", {{0, false}});
  auto c = AnimatorController::Make();
  c->Base().AddState("Move", move);
  c->Base().AddState("Hide", hide);
  c->Base().AddState("Fade", fade);
  auto* animator = root->AddComponent<Animator>(c);

  // Each state drives other properties than the one before and none of them writes defaults, so
  // changes pile up and Rebind has to undo those of all three clips, not just the last.
  for (const char* state : {"Move", "Hide", "Fade"}) {
    animator->Play(state);
    runtime.RunFrame(kFrame);
  }
  // These assert that the clips did write; otherwise the checks after Rebind would pass without
  // anything having been restored.
  ASSERT_FALSE(child->ActiveSelf());
  ASSERT_FLOAT_EQ(leafRecorder->alpha, 1);
  ASSERT_FALSE(leafRecorder->Enabled());
  ASSERT_FLOAT_EQ(rootRecorder->value, 9);

  animator->Rebind();
  EXPECT_EQ(root->Transform().AnchoredPosition(), Vec2(7, 8));
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_EQ(child->Transform().LocalScale(), Vec3(2, 3, 4));  // z is not driven and stays
  EXPECT_FLOAT_EQ(leaf->Transform().LocalRotation(), 15);
  EXPECT_FLOAT_EQ(leafRecorder->alpha, 0.4f);
  EXPECT_TRUE(leafRecorder->Enabled());
  EXPECT_FLOAT_EQ(rootRecorder->value, 3);
  // Rebind also restarts the state machine: Move was added first and is the default, although Fade
  // was playing.
  EXPECT_TRUE(animator->IsInState(0, "Move"));
  EXPECT_FLOAT_EQ(animator->NormalizedTime(0), 0);
}

TEST_F(AnimatorTest, WriteDefaultsPutsUndrivenPropertiesBack) {
  Node* root = Node::Create("Root");
  root->Transform().SetLocalRotation(5);
  auto spin = AnimationClip::Make("Spin", 1);
  spin->Rotation("", {{0, 45}});
  auto c = AnimatorController::Make();
  c->AddTrigger("Rest");
  c->Base().AddState("Spin", spin);
  // This state has no clip, so whatever it writes comes from the remembered defaults. The rotation
  // goes 5, then 45 in Spin, stays 45 in Hold and returns to 5 here.
  c->Base().AddState("Rest").WriteDefaults();
  c->Base().AddState("Hold");
  c->Base().AddAnyStateTransition("Rest").IfTrigger("Rest");
  auto* animator = root->AddComponent<Animator>(c);
  runtime.RunFrame(kFrame);
  animator->Play("Hold");
  runtime.RunFrame(kFrame);
  EXPECT_FLOAT_EQ(root->Transform().LocalRotation(), 45);  // a state that writes nothing keeps the pose
  animator->SetTrigger("Rest");
  runtime.RunFrame(kFrame);
  EXPECT_FLOAT_EQ(root->Transform().LocalRotation(), 5);
}

TEST_F(AnimatorTest, EventsReachEveryComponentOfTheAnimatorsNodeOnly) {
  // A component that does not handle operations sits between the two recorders and must not stop
  // the event from reaching the second.
  struct Silent : Component {};
  Node* root = Node::Create("Root");
  Node* child = Node::Create("Child", root);
  root->AddComponent<Recorder>(&events, "first:");
  root->AddComponent<Silent>();
  auto* disabled = root->AddComponent<Recorder>(&events, "second:");
  // Being disabled does not keep a component from receiving events; "second:" is expected below.
  disabled->SetEnabled(false);
  child->AddComponent<Recorder>(&events, "child:");
  auto clip = AnimationClip::Make("Tap", 1);
  clip->Event(0.1f, "OnTap");
  auto c = AnimatorController::Make();
  c->Base().AddState("Tap", clip);
  root->AddComponent<Animator>(c);
  runtime.RunFrame(kFrame);
  EXPECT_EQ(Testing::Joined(events), "first:OnTap second:OnTap");
}

TEST_F(AnimatorTest, AnEventWithoutReceiverIsIgnored) {
  LogCapture log;
  Node* root = Node::Create("Root");
  auto clip = AnimationClip::Make("Loop", 0.5f, WrapMode::Loop);
  clip->Event(0.1f, "OnNobody");
  auto c = AnimatorController::Make();
  c->Base().AddState("Loop", clip);
  root->AddComponent<Animator>(c);
  // Eight frames are 2 s, four loops of 0.5 s, so the event comes up four times and may cause one
  // warning at most.
  for (int i = 0; i < 8; ++i) runtime.RunFrame(kFrame);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_LE(log.Count(LogLevel::Warning), 1u);
}

TEST_F(AnimatorTest, AHandlerMayDestroyOrRedirectTheAnimatorMidFrame) {
  struct Case {
    const char* name;
    std::function<void(Node*, Animator*)> react;
    const char* expected;
  };
  // Each reaction runs inside the handler for A, while B and C of the same frame are still due.
  // The trigger T belongs to no transition, so setting it leaves Burst playing and the other two
  // follow.
  const Case cases[] = {
      {"destroying the node stops the remaining events", [](Node* n, Animator*) { DestroyImmediate(n); }, "A"},
      {"disabling the animator stops them", [](Node*, Animator* a) { a->SetEnabled(false); }, "A"},
      {"playing another state drops them", [](Node*, Animator* a) { a->Play("Other"); }, "A"},
      {"setting a trigger lets them fire", [](Node*, Animator* a) { a->SetTrigger("T"); }, "A B C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reactions destroy or redirect things, so each case runs on a runtime of its own instead
    // of the fixture's.
    Runtime local;
    events.clear();
    Node* root = Node::Create("Root");
    auto* recorder = root->AddComponent<Recorder>(&events);
    auto clip = AnimationClip::Make("Burst", 1);
    clip->Event(0.1f, "A").Event(0.2f, "B").Event(0.3f, "C");
    auto controller = AnimatorController::Make();
    controller->AddTrigger("T");
    controller->Base().AddState("Burst", clip);
    controller->Base().AddState("Other");
    auto* animator = root->AddComponent<Animator>(controller);
    Ref<Node> node = root;
    // The recorder logs a name before it calls this, so A is in the list even when the reaction
    // destroys the node, and the recorder with it.
    recorder->onEvent = [&](const std::string& name) {
      if (name == "A") c.react(node.Get(), animator);
    };
    // One frame of 1/3 s reaches all three events, at 0.1, 0.2 and 0.3.
    local.RunFrame(1.0f / 3);
    // The second frame shows that dropped events are not delivered late and that delivered ones do
    // not repeat.
    local.RunFrame(1.0f / 3);
    EXPECT_EQ(Testing::Joined(events), c.expected);
  }
}

TEST_F(AnimatorTest, ACopyDrivesItsOwnTreeAndKeepsTheOriginalDefaults) {
  Node* source = Node::Create("Piece");
  Node* glow = Node::Create("Glow", source);
  auto* sourceRecorder = glow->AddComponent<Recorder>(nullptr);
  sourceRecorder->value = 1;
  auto clip = AnimationClip::Make("Pulse", 1, WrapMode::Loop);
  clip->Float("Glow", "Recorder", "value", {{0, 0}, {1, 10}});
  auto c = AnimatorController::Make();
  c->Base().AddState("Pulse", clip);
  auto* sourceAnimator = source->AddComponent<Animator>(c);
  runtime.RunFrame(kFrame);
  // A quarter of the way from 0 to 10. The copy is taken while the field holds 2.5 instead of its
  // default 1.
  ASSERT_FLOAT_EQ(sourceRecorder->value, 2.5f);

  Node* copy = Instantiate(source);
  // With the source animator off, the value 42 can change only if the copy's animator still writes
  // to the source tree.
  sourceAnimator->SetEnabled(false);
  sourceRecorder->value = 42;
  runtime.RunFrame(kFrame);
  runtime.RunFrame(kFrame);
  auto* copyRecorder = copy->Find("Glow")->GetComponent<Recorder>();
  // Two frames give 0.5 s and so 5: the copy plays from time 0. Had it gone on from the source's
  // 0.25 s, the value would be 7.5.
  EXPECT_FLOAT_EQ(copyRecorder->value, 5);
  EXPECT_FLOAT_EQ(sourceRecorder->value, 42);
  copy->GetComponent<Animator>()->Rebind();
  // The default travels with the copy. Taking it afresh from the copied field would give 2.5.
  EXPECT_FLOAT_EQ(copyRecorder->value, 1);
}

TEST_F(AnimatorTest, ATargetThatAppearsOrIsReplacedLaterIsPickedUp) {
  LogCapture log;
  Node* root = Node::Create("Root");
  auto clip = AnimationClip::Make("Carry", 1, WrapMode::Loop);
  clip->AnchoredPosition("Ghost", {{0, {30, 40}}});
  auto c = AnimatorController::Make();
  c->Base().AddState("Carry", clip);
  auto* animator = root->AddComponent<Animator>(c);
  runtime.RunFrame(kFrame);
  runtime.RunFrame(kFrame);
  // The missing target is warned about once, not on each frame.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);

  Node* ghost = Node::Create("Ghost", root);
  ghost->Transform().SetAnchoredPosition({1, 2});
  runtime.RunFrame(kFrame);
  // The path is looked up again after a failed search, and the node's (1, 2) is remembered as the
  // default before (30, 40) is written.
  EXPECT_EQ(ghost->Transform().AnchoredPosition(), Vec2(30, 40));

  // The animator was bound to this node, so it must notice the loss and bind to the new node of
  // the same name, not write through the old one.
  DestroyImmediate(ghost);
  Node* second = Node::Create("Ghost", root);
  runtime.RunFrame(kFrame);
  EXPECT_EQ(second->Transform().AnchoredPosition(), Vec2(30, 40));
  animator->Rebind();
  EXPECT_EQ(second->Transform().AnchoredPosition(), Vec2(1, 2));  // the default seen first
}

TEST_F(AnimatorTest, ParentsAreEvaluatedBeforeChildren) {
  auto clip = AnimationClip::Make("Ping", 1);
  clip->Event(0, "Ping");
  auto c = AnimatorController::Make();
  c->Base().AddState("Ping", clip);
  Node* parent = Node::Create("Parent");
  Node* child = Node::Create("Child", parent);
  parent->AddComponent<Recorder>(&events, "parent:");
  child->AddComponent<Recorder>(&events, "child:");
  child->AddComponent<Animator>(c);  // enabled first
  // Both animators share one controller and clip but keep their own playback, so each fires its
  // own Ping. The parent's comes first, although its animator was added last.
  parent->AddComponent<Animator>(c);
  runtime.RunFrame(kFrame);
  EXPECT_EQ(Testing::Joined(events), "parent:Ping child:Ping");
}

TEST_F(AnimatorTest, UnscaledAnimatorsPlayWhileGameTimeStands) {
  auto clip = AnimationClip::Make("Slide", 1);
  clip->AddCurve("", AnimatedProperty::AnchoredX(), {{0, 0}, {1, 100}});
  auto c = AnimatorController::Make();
  c->Base().AddState("Slide", clip);
  Node* scaled = Node::Create("Scaled");
  Node* unscaled = Node::Create("Unscaled");
  scaled->AddComponent<Animator>(c);
  unscaled->AddComponent<Animator>(c)->SetUnscaledTime(true);
  // At scale 0 the scaled animator advances by nothing, while the unscaled one still gets the full
  // 0.25 s per frame: two frames give 0.5 s and x 50.
  Time::SetTimeScale(0);
  runtime.RunFrame(kFrame);
  runtime.RunFrame(kFrame);
  // Set back before the checks, so that the stopped clock does not outlast the two frames that
  // need it.
  Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(X(*scaled), 0);
  EXPECT_FLOAT_EQ(X(*unscaled), 50);
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndStateSpeed) {
  auto clip = AnimationClip::Make("Slide", 1);
  clip->AddCurve("", AnimatedProperty::AnchoredX(), {{0, 0}, {1, 100}});
  auto c = AnimatorController::Make();
  c->Base().AddState("Slide", clip).Speed(2);
  Node* root = Node::Create("Root");
  root->AddComponent<Animator>(c)->SetSpeed(0.5f);
  runtime.RunFrame(kFrame);
  // Animator speed and state speed multiply: 0.25 s × 0.5 × 2 = 0.25 s, which is x 25.
  EXPECT_FLOAT_EQ(X(*root), 25);
}

TEST_F(AnimatorTest, UnknownParametersWarnOnceAndChangeNothing) {
  LogCapture log;
  Node* root = Node::Create("Root");
  auto c = AnimatorController::Make();
  c->AddBool("Locked");
  auto* animator = root->AddComponent<Animator>(c);
  for (int i = 0; i < 3; ++i) {
    animator->SetTrigger("Missing");
    animator->SetInteger("Locked", 1);  // a bool, not an int
  }
  EXPECT_FALSE(animator->GetBool("Locked"));
  // Six calls, two warnings: one for the unknown name and one for the wrong type, however often
  // each is repeated.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  // Reading an unknown parameter gives 0. It comes after the count, so a warning from this read
  // would not be part of it.
  EXPECT_EQ(animator->GetInteger("Missing"), 0);
}

TEST_F(AnimatorTest, AnAnimatorWithoutControllerOrStatesIsHarmless) {
  Node* root = Node::Create("Root");
  auto* bare = root->AddComponent<Animator>();
  auto* empty = Node::Create("Empty")->AddComponent<Animator>(AnimatorController::Make());
  // Both kinds go through a frame and a Rebind before anything is read, so stepping and resetting
  // must cope with no controller and with a layer that has no states.
  runtime.RunFrame(kFrame);
  bare->Rebind();
  empty->Rebind();
  EXPECT_EQ(bare->CurrentStateName(0), "");
  // Layer 3 does not exist; an index out of range gives an empty name, the same as a layer without
  // states.
  EXPECT_EQ(empty->CurrentStateName(3), "");
  EXPECT_FLOAT_EQ(empty->NormalizedTime(0), 0);
}

// A window that sleeps while the picture is still must not sleep through an animation: a
// playing clip asks for every frame until its state has run its length; a looping one never rests.
TEST_F(AnimatorTest, APlayingClipKeepsTheFramesComingUntilItRests) {
  struct Case {
    const char* name;
    WrapMode wrap;
    float restsAfter;  // seconds; negative: never
  };
  for (const Case& c : {Case{"once", WrapMode::Once, 1.0f}, Case{"looping", WrapMode::Loop, -1.0f}}) {
    SCOPED_TRACE(c.name);
    Node* root = Node::Create("Root");
    auto clip = AnimationClip::Make("Move", 1, c.wrap);
    clip->AnchoredPosition("", {{0, {0, 0}}, {1, {100, 0}}});
    auto controller = AnimatorController::Make();
    controller->Base().AddState("Move", clip);
    root->AddComponent<Animator>(controller);
    float elapsed = 0;
    for (int frame = 0; frame < 12; ++frame) {
      runtime.RunFrame(kFrame);
      elapsed += kFrame;
      // For the clip that plays once, frames one to three leave it moving; from the fourth, at 1.0
      // s, it rests. The small margin absorbs rounding in the summed time.
      bool resting = c.restsAfter >= 0 && elapsed >= c.restsAfter - 1e-4f;  // its last pose is drawn
      // Zero or less means that a frame is wanted right away. Twelve frames are 3 s, so the
      // looping clip is also checked across its loop ends.
      EXPECT_EQ(runtime.SecondsUntilNextWake() > 0, resting) << "after " << elapsed << " s";
    }
    // The cases share the fixture's runtime, and its wake time must reflect the current case's
    // animator alone.
    DestroyImmediate(root);
  }
}

}  // namespace
}  // namespace Engine
