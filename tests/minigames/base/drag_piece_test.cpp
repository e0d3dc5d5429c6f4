// A dragged piece: follow, lift, snap within reach, glide back, and the three faults it must not
// have (stranded after a re-grab mid-flight, held for ever after the round ended, taking input
// before the game allows it).
#include "minigames/base/drag_piece.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/input/event_system.h"
#include "engine/render/camera.h"
#include "engine/testing/test_app.h"
#include "engine/ui/image.h"
#include "scene/content/scene_content.h"

namespace Pebblix::Minigames {
namespace {

namespace Content = Scene::Content;

// Puts one piece in a strip on the left and its target on the right, 900 units away, and drives it
// with injected pointer events. The counters record the piece's callbacks, so a test can tell a
// placement from a return. Every helper that injects an event also runs a frame, which lets the
// piece react before the next check.
class DragPieceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::SceneRegistry::Register({"DragScene",
                                     [](Engine::Scene&) {
                                       Content::MakeCamera(Engine::Color::White());
                                       Engine::Node* canvas = Content::MakeCanvas("Canvas");
                                       Engine::Node* strip = Content::MakeNode(canvas, "Strip", {-500, 0}, {300, 600});
                                       Content::MakeRect(strip, "Other", {0, 200}, {100, 100}, Engine::Color::White());
                                       // The piece sits between two siblings, at index 1.
                                       // Returning to the end or the start of the strip would
                                       // therefore be seen as a wrong index.
                                       Content::MakeRect(strip, "Piece", {0, 0}, {100, 100}, Engine::Color::White())
                                           ->GetNode()
                                           ->AddComponent<DragPiece>();
                                       Content::MakeRect(strip, "Last", {0, -200}, {100, 100}, Engine::Color::White());
                                       Content::MakeNode(canvas, "Target", {400, 0}, {120, 120});
                                     },
                                     nullptr});
    Engine::Testing::TestApp::Options options;
    options.width = 640;
    options.height = 360;
    app = std::make_unique<Engine::Testing::TestApp>(options);
    app->LoadScene("DragScene");
    // Lets the loaded scene come up before its nodes are looked up.
    app->RunFrames(2);
    piece = app->FindNode("Canvas/Strip/Piece")->GetComponent<DragPiece>();
    target = app->FindNode("Canvas/Target");
    piece->dropTarget = target;
    piece->onPlaced = [this](DragPiece&) { ++placed; };
    piece->onReturned = [this](DragPiece&) { ++returned; };
    // Input has to be allowed explicitly; the tests about refused input switch it off again.
    piece->SetInteractable(true);
    // A world position, so it stays comparable when the piece gets another parent.
    rest = piece->Transform().Position();
  }
  void TearDown() override {
    // The app and its scene go first, then the registry is emptied so that the next test can
    // register the same name.
    app.reset();
    Engine::SceneRegistry::Clear();
  }

  // Tests think in world units, while pointer events arrive in screen points of the 640x360
  // window.
  Engine::Vec2 Screen(Engine::Vec2 world) const { return Engine::Camera::Main()->WorldToScreenPoint(world); }
  void Press(Engine::Vec2 world, int finger = 0) {
    app->Events()->InjectPointerDown(finger, Screen(world));
    app->RunFrame();
  }
  // In steps, so the drag threshold is passed on the way.
  void Move(Engine::Vec2 from, Engine::Vec2 to, int finger = 0) {
    // Starts at 1 and ends at 10 / 10, so the last step lies exactly on the destination.
    for (int i = 1; i <= 10; ++i) {
      app->Events()->InjectPointerMove(finger, Screen(Engine::Vec2::Lerp(from, to, i / 10.0f)));
      app->RunFrame();
    }
  }
  void Release(Engine::Vec2 world, int finger = 0) {
    app->Events()->InjectPointerUp(finger, Screen(world));
    app->RunFrame();
  }
  Engine::Vec2 Where() const { return piece->Transform().Position(); }

  std::unique_ptr<Engine::Testing::TestApp> app;
  DragPiece* piece = nullptr;
  Engine::Node* target = nullptr;
  Engine::Vec2 rest;
  int placed = 0;
  int returned = 0;
};

TEST_F(DragPieceTest, APieceFollowsAtItsGrabOffsetAndSnapsWithinReach) {
  const Engine::Vec2 grab = rest + Engine::Vec2{30, 20};
  Press(grab);
  Move(grab, {0, 0});
  ASSERT_TRUE(piece->Dragged());
  // The piece was gripped 30 right of and 20 above its centre, so with the finger at the origin
  // its centre belongs at (-30,-20) and does not jump under the finger.
  EXPECT_LT(Engine::Vec2::Distance(Where(), Engine::Vec2{-30, -20}), 2);
  // While dragged it is the last child of its parent, which is why a return must also restore the
  // old index.
  EXPECT_EQ(piece->GetNode()->SiblingIndex(), piece->GetNode()->Parent()->ChildCount() - 1);
  // Let go a little beside the target: within reach.
  const Engine::Vec2 near = target->Transform().Position() + Engine::Vec2{40, 30};
  // The finger stops (40,30) from the target, but with the grab offset the piece's own centre is
  // only (10,10) away.
  Move({0, 0}, near);
  Release(near);
  EXPECT_FALSE(piece->Dragged());
  EXPECT_TRUE(piece->Placed());
  EXPECT_EQ(placed, 1);
  // Placing hands the piece over to the target as its child and centres it there.
  EXPECT_EQ(piece->GetNode()->Parent(), target);
  EXPECT_LT(Engine::Vec2::Distance(Where(), target->Transform().Position()), 0.01f);
  // A placed piece takes no more drags.
  Press(Where());
  Move(Where(), {0, 0});
  EXPECT_FALSE(piece->Dragged());
}

TEST_F(DragPieceTest, ADropOutOfReachGlidesBackToItsPlaceAmongItsSiblings) {
  Press(rest);
  Move(rest, {0, 100});
  Release({0, 100});
  EXPECT_TRUE(piece->Returning());
  app->RunFrame();
  // Smoothing: under way, not there at once.
  EXPECT_GT(Engine::Vec2::Distance(Where(), rest), 10);
  ASSERT_TRUE(app->RunUntil([&] { return !piece->Returning(); }, 3));
  // Compared exactly: smoothing only approaches its goal, so the glide has to finish by setting
  // the resting position itself.
  EXPECT_EQ(Where(), rest);
  EXPECT_EQ(piece->GetNode()->SiblingIndex(), 1);
  EXPECT_EQ(returned, 1);
  EXPECT_EQ(placed, 0);
}

// The resting position belongs to the first grab. If a second grab stored the current position,
// the piece would come to rest at the midway point.
TEST_F(DragPieceTest, ARegrabInMidFlightStillReturnsToTheFirstRest) {
  Press(rest);
  Move(rest, {0, 100});
  Release({0, 100});
  app->RunFrames(3);
  const Engine::Vec2 midway = Where();
  // Makes sure the piece is still well on its way, otherwise the second grab would test nothing
  // new.
  ASSERT_GT(Engine::Vec2::Distance(midway, rest), 20);
  Press(midway);
  Move(midway, {100, -100});
  Release({100, -100});
  ASSERT_TRUE(app->RunUntil([&] { return !piece->Returning(); }, 3));
  EXPECT_LT(Engine::Vec2::Distance(Where(), rest), 0.01f);
}

TEST_F(DragPieceTest, TheEndOfTheRoundUnderTheFingerStillLetsThePieceGo) {
  Press(rest);
  Move(rest, target->Transform().Position());
  ASSERT_TRUE(piece->Dragged());
  // The round is won by another piece while this one is held.
  piece->SetInteractable(false);
  // Let go right over the target, yet it must not count as placed, since input was switched off
  // during the hold. The release still has to end the drag and start the glide home.
  Release(target->Transform().Position());
  EXPECT_FALSE(piece->Dragged());
  EXPECT_FALSE(piece->Placed());
  ASSERT_TRUE(app->RunUntil([&] { return !piece->Returning(); }, 3));
  EXPECT_LT(Engine::Vec2::Distance(Where(), rest), 0.01f);
}

TEST_F(DragPieceTest, APieceSentBackWhileHeldIgnoresTheRestOfTheGesture) {
  Press(rest);
  Move(rest, {0, 0});
  ASSERT_TRUE(piece->Dragged());
  // Ends the drag from the game's side while the finger is still down.
  piece->SendBack();
  EXPECT_FALSE(piece->Dragged());
  // The finger goes on moving and lets go on the target: the piece goes home all the same.
  Move({0, 0}, target->Transform().Position());
  // Even a release on the target must not place it, as this pointer no longer holds the piece.
  Release(target->Transform().Position());
  ASSERT_TRUE(app->RunUntil([&] { return !piece->Returning(); }, 3));
  EXPECT_LT(Engine::Vec2::Distance(Where(), rest), 0.01f);
  EXPECT_EQ(placed, 0);
}

TEST_F(DragPieceTest, InputIsIgnoredUntilAllowedAndOneFingerHoldsThePiece) {
  piece->SetInteractable(false);
  Press(rest);
  Move(rest, {0, 0});
  Release({0, 0});
  EXPECT_FALSE(piece->Dragged());
  // Exact equality, because a refused drag must not shift the piece at all.
  EXPECT_EQ(Where(), rest);

  piece->SetInteractable(true);
  Press(rest, 0);
  Move(rest, {0, 0}, 0);
  ASSERT_TRUE(piece->Dragged());
  // A second finger on the held piece neither takes it nor lets it go.
  Press({0, 0}, 1);
  Move({0, 0}, {200, 200}, 1);
  Release({200, 200}, 1);
  EXPECT_TRUE(piece->Dragged());
  // The piece stays with finger 0 at the origin, although finger 1 went on to (200,200).
  EXPECT_LT(Engine::Vec2::Distance(Where(), Engine::Vec2{0, 0}), 2);
  // Only the finger that took the piece can end the drag.
  Release({0, 0}, 0);
  EXPECT_FALSE(piece->Dragged());
}

}  // namespace
}  // namespace Pebblix::Minigames
