// The help hand's shared parts: the lock that counts held pointers, the hand that never moves
// without a target, the help clip's moments and the translucent copy of a piece.
#include "minigames/base/help_hand.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "minigames/base/operation_table.h"

namespace Pebblix::Minigames::Help {
namespace {

// Records the names of the clip's events in the order they arrive. It sits on the same node as the
// animator, and returning true reports each one as handled.
class Events : public Engine::Component {
 public:
  bool InvokeOperation(const std::string& name) override {
    heard.push_back(name);
    return true;
  }
  std::vector<std::string> heard;
};

// The smallest scene a help clip can play in. Members are initialised in the order they are
// declared, so the runtime has to come first, then the root, the hand and its image; reordering
// them would create nodes before what they depend on.
struct HelpScene {
  Engine::Runtime runtime;
  Engine::Node* root = Engine::Node::Create("Root");
  Engine::Node* handNode = Engine::Node::Create("Hand", root);
  Engine::Image* hand = handNode->AddComponent<Engine::Image>();
  Engine::Animator* animator = nullptr;
  Events* events = root->AddComponent<Events>();

  explicit HelpScene(const HelpClip& clip) {
    animator = root->AddComponent<Engine::Animator>(MakeHelpAnimation(clip));
    // A short first frame so that the animator is running before a test sets its parameters.
    runtime.RunFrame(0.01f);
  }
  void Run(float seconds) {
    // Advances in whole steps of 0.05 s, so a duration in between is rounded up.
    for (float t = 0; t < seconds; t += 0.05f) runtime.RunFrame(0.05f);
  }
};

// A two-second clip with an event at 0.6 s and another at 1.5 s, where the fade begins. The tests
// choose their waits around these times.
HelpClip TwoStepClip() {
  HelpClip clip;
  clip.handPath = "Hand";
  clip.seconds = 2;
  clip.fadeOutAt = 1.5f;
  clip.presses = {0.5f, 1.2f};
  clip.events = {{0.6f, "GoOn"}, {1.5f, "Hidden"}};
  clip.stoppedEvent = "Stopped";
  return clip;
}

// Runs each list of steps against a new lock and compares three things: the lock's own answer, the
// animator's bool that mirrors it, and whether the stop trigger fired.
TEST(HelpLockTest, LockedHoldsWhileAnyPointerHoldsAPieceOrTheGameIsBusy) {
  enum Op { Hold1, Hold2, Release1, Release2, Release7, Busy, Free };
  struct Case {
    const char* name;
    std::vector<Op> ops;
    bool locked;
    bool stopped;  // the last step fired "Stop"
  };
  // Pointers are remembered by id, not by number of grabs: finger 1 grabbing twice is free after
  // one release, and finger 7, which held nothing, changes nothing. Stop fires when the last hold
  // ends, but not while the game is busy, and ending the busy state later does not make up for it.
  const Case cases[] = {
      {"a held piece", {Hold1}, true, false},
      {"held and let go", {Hold1, Release1}, false, true},
      {"a second finger lets go while the first holds", {Hold1, Hold2, Release2}, true, false},
      {"both fingers let go", {Hold1, Hold2, Release2, Release1}, false, true},
      {"the same finger grabs twice", {Hold1, Hold1, Release1}, false, true},
      {"a finger that held nothing lets go", {Hold1, Release7}, true, false},
      {"let go while the game is busy", {Busy, Hold1, Release1}, true, false},
      {"the game is done and nothing is held", {Busy, Hold1, Release1, Free}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HelpScene scene(TwoStepClip());
    HelpLock lock;
    Engine::Animator* help = scene.animator;
    for (Op op : c.ops) {
      // Cleared before every step, so that a trigger left from an earlier one cannot pass for the
      // result of the last.
      help->ResetTrigger(kStopTrigger);
      switch (op) {
        case Hold1: lock.Hold(help, 1); break;
        case Hold2: lock.Hold(help, 2); break;
        case Release1: lock.Release(help, 1); break;
        case Release2: lock.Release(help, 2); break;
        case Release7: lock.Release(help, 7); break;
        case Busy: lock.SetBusy(help, true); break;
        case Free: lock.SetBusy(help, false); break;
      }
    }
    EXPECT_EQ(lock.Locked(), c.locked);
    EXPECT_EQ(help->GetBool(kLockedBool), c.locked);
    EXPECT_EQ(help->GetTrigger(kStopTrigger), c.stopped);
  }
}

TEST(HelpClipTest, TheHelpRunsItsMomentsAndAStopEndsItAtOnce) {
  HelpScene scene(TwoStepClip());
  // Locked: the button's start does nothing.
  scene.animator->SetBool(kLockedBool, true);
  // The second argument says whether the hand is hidden; here it is, so only the lock can be the
  // reason for the refusal.
  EXPECT_FALSE(TryStart(scene.animator, true));
  scene.Run(0.3f);
  EXPECT_TRUE(scene.animator->IsInState(0, "Idle"));
  scene.animator->SetBool(kLockedBool, false);
  // A hand already out refuses a second start.
  EXPECT_FALSE(TryStart(scene.animator, false));
  ASSERT_TRUE(TryStart(scene.animator, true));
  // At 0.8 s the event at 0.6 s has passed and the fade at 1.5 s has not begun, so the hand must
  // be visible.
  scene.Run(0.8f);
  EXPECT_TRUE(scene.animator->IsInState(0, "Help"));
  EXPECT_EQ(scene.events->heard, std::vector<std::string>{"GoOn"});
  EXPECT_GT(scene.hand->color.a, 0.9f);
  Stop(scene.animator);
  scene.Run(0.4f);
  EXPECT_EQ(scene.events->heard, (std::vector<std::string>{"GoOn", "Stopped"}));
  EXPECT_LT(scene.hand->color.a, 0.01f);
  // The listed names include the stop event, which is not among the clip's timed ones.
  EXPECT_EQ(ClipEventNames(*MakeHelpAnimation(TwoStepClip())), (std::vector<std::string>{"GoOn", "Hidden", "Stopped"}));
}

// Steers the hand by a table of state, target and rate, and checks that Advance changes the state
// only when it is the expected one.
TEST(HelpHandTest, TheHandMovesOnlyTowardATargetItWasGiven) {
  enum class State { Hidden, GotoPiece, GotoPlace };
  HelpScene scene(TwoStepClip());
  const Engine::Vec2 rest{0, 0};
  const Engine::Vec2 piece{100, 0};
  const Engine::Vec2 place{100, 100};
  State state = State::Hidden;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      SteerHand(scene.hand, state, {{State::Hidden, rest, 4}, {State::GotoPiece, piece, 4}, {State::GotoPlace, place, 3}});
      scene.runtime.RunFrame(0.05f);
    }
  };
  // A hint that found nothing stays hidden: the animation's later moment does not send it on.
  Advance(state, State::GotoPiece, State::GotoPlace);
  frames(20);
  EXPECT_EQ(state, State::Hidden);
  EXPECT_EQ(scene.hand->Transform().Position(), rest);

  state = State::GotoPiece;
  frames(1);
  // One frame of smoothing: a fifth of the way at rate 4 and 0.05 s.
  EXPECT_NEAR(scene.hand->Transform().Position().x, 20, 0.5f);
  // Each frame leaves four fifths of the distance, so after 60 more frames the remaining 80 units
  // have shrunk to almost nothing.
  frames(60);
  EXPECT_LT(Engine::Vec2::Distance(scene.hand->Transform().Position(), piece), 1);
  Advance(state, State::GotoPiece, State::GotoPlace);
  EXPECT_EQ(state, State::GotoPlace);
  // At rate 3 a frame covers 0.15 of the way, slower than before, hence the longer run.
  frames(80);
  EXPECT_LT(Engine::Vec2::Distance(scene.hand->Transform().Position(), place), 1);
}

TEST(HelpHandTest, TheGhostIsAHalfTransparentPictureThatTakesNoTaps) {
  HelpScene scene(TwoStepClip());
  Engine::Node* pieceNode = Engine::Node::Create("Piece", scene.root);
  pieceNode->Transform().SetSizeDelta({80, 60});
  auto* piece = pieceNode->AddComponent<Engine::Image>();
  piece->color = Engine::Color(1, 0, 0, 1);

  Engine::Image* ghost = MakeGhost(scene.handNode, piece);
  ASSERT_TRUE(ghost);
  EXPECT_EQ(ghost->sprite, piece->sprite);
  EXPECT_EQ(ghost->Transform().Size(), (Engine::Vec2{80, 60}));
  EXPECT_FALSE(ghost->raycastTarget);
  // The transparency comes from a canvas group on the copy, which also turns off raycasts and
  // interaction there.
  EXPECT_FLOAT_EQ(Engine::CanvasGroup::AlphaAt(*ghost->GetNode()), kGhostAlpha);
  EXPECT_FALSE(Engine::CanvasGroup::BlocksRaycastsAt(*ghost->GetNode()));
  EXPECT_FALSE(Engine::CanvasGroup::InteractableAt(*ghost->GetNode()));
  // A second hint replaces the copy; removing leaves none.
  MakeGhost(scene.handNode, piece);
  // The frame lets the replaced copy disappear before the children are counted.
  scene.runtime.RunFrame(0.01f);
  EXPECT_EQ(scene.handNode->ChildCount(), 1);
  RemoveGhost(scene.handNode);
  scene.runtime.RunFrame(0.01f);
  EXPECT_EQ(scene.handNode->ChildCount(), 0);
  // Without a piece to copy there is no ghost, so callers have to expect null.
  EXPECT_EQ(MakeGhost(scene.handNode, nullptr), nullptr);
}

}  // namespace
}  // namespace Pebblix::Minigames::Help
