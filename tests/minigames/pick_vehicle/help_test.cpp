// The help hand: it shows by itself after a quiet while, carries a see-through copy of the right
// vehicle that grows to full size on the way to the outline, stops while a vehicle is held, and
// never flies off to a target it did not find.
#include "engine/ui/canvas_group.h"
#include "minigames/base/operation_table.h"
#include "minigames/pick_vehicle/pick_vehicle_clips.h"
#include "pick_vehicle_fixture.h"

namespace Pebblix::Minigames::PickVehicle::Testing {
namespace {

TEST_F(PickVehicleTest, TheHandShowsByItselfAndCarriesAGrowingCopyOfTheRightVehicleToTheOutline) {
  ASSERT_NO_FATAL_FAILURE(OpenRound());
  PickVehicleController* controller = Controller();
  Engine::Image* hand = View()->HandImage.Get();
  // Taken before the hand first moves, so the end of the test can check that it comes back here.
  const Engine::Vec2 rest = hand->Transform().Position();
  Item* right = RightItem();
  ASSERT_TRUE(app->RunUntil([&] { return controller->helpHandState == HelpHandState::GotoItem; }, Clips::kHelpWaitSeconds + 1));
  EXPECT_EQ(controller->activeItem.Get(), right);
  // This stops 0.1 s short of the clip's switch to the outline, when the hand must already be near
  // the vehicle. The 0.3 s that follow carry the clip past that moment, so the state must then be
  // GotoPlace.
  app->RunSeconds(Clips::kHelpGotoPlaceAt - 0.1f);
  EXPECT_LT(Engine::Vec2::Distance(hand->Transform().Position(), right->Transform().Position()), 40.0f);

  app->RunSeconds(0.3f);
  ASSERT_EQ(controller->helpHandState, HelpHandState::GotoPlace);
  Engine::Image* ghost = controller->tempItem.Get();
  ASSERT_TRUE(ghost);
  EXPECT_EQ(ghost->sprite, right->Image()->sprite);
  EXPECT_EQ(ghost->GetNode()->GetComponent<Engine::CanvasGroup>()->alpha, Help::kGhostAlpha);
  // The copy travels over the vehicles and the outline, so it must not catch touches meant for
  // what lies beneath it.
  EXPECT_FALSE(ghost->raycastTarget);
  // Only the copy travels; the real vehicle stays in its start place and can still be taken.
  EXPECT_TRUE(UnderItsPlace(right));
  app->RunSeconds(1);
  EXPECT_NEAR(ghost->Transform().LocalScale().x, 1.0f, 0.01f);
  EXPECT_LT(Engine::Vec2::Distance(hand->Transform().Position(), Outline()->Transform().Position()), 60.0f);

  ASSERT_TRUE(app->RunUntil([&] { return controller->helpHandState == HelpHandState::Hidden; }, 2));
  // Hiding the hand must also let go of the copy, or it would stay on the screen after the hint.
  EXPECT_FALSE(controller->tempItem);
  app->RunSeconds(1.5f);
  EXPECT_LT(Engine::Vec2::Distance(hand->Transform().Position(), rest), 5.0f);
}

TEST_F(PickVehicleTest, AHeldVehicleStopsTheHandAndLocksTheHelpUntilItIsLetGo) {
  ASSERT_NO_FATAL_FAILURE(OpenRound());
  PickVehicleController* controller = Controller();
  ASSERT_TRUE(app->RunUntil([&] { return controller->helpHandState == HelpHandState::GotoItem; }, Clips::kHelpWaitSeconds + 1));
  // A wrong vehicle is pressed, and the finger never moves: holding any vehicle is enough to stop
  // the hint, not just dragging the right one.
  const Engine::Vec2 at = app->ScreenCenter(WrongItem()->GetNode());
  Events()->InjectPointerDown(0, at);
  app->RunSeconds(0.5f);
  EXPECT_EQ(controller->helpHandState, HelpHandState::Hidden);
  EXPECT_TRUE(HelpLocked());
  Events()->InjectPointerUp(0, at);
  app->RunFrame();
  EXPECT_FALSE(HelpLocked());
}

TEST_F(PickVehicleTest, AHintThatFindsNoVehicleLeavesTheHandAtRest) {
  // The right vehicle has no start place yet at this moment, which the assertion below confirms
  // before the hint is forced.
  ASSERT_NO_FATAL_FAILURE(OpenBeforeThePlacesFill());
  PickVehicleController* controller = Controller();
  ASSERT_FALSE(View()->RightItemPlace());
  Engine::Image* hand = View()->HandImage.Get();
  const Engine::Vec2 rest = hand->Transform().Position();
  // The operations are called by name, without waiting for the clip to reach them. They return
  // true although there is no vehicle to show: the result says that the name was handled, not that
  // the hint found a target.
  EXPECT_TRUE(controller->InvokeOperation(Clips::Events::kStarted));
  EXPECT_TRUE(controller->InvokeOperation(Clips::Events::kGotoPlace));
  app->RunSeconds(0.3f);
  EXPECT_EQ(controller->helpHandState, HelpHandState::Hidden);
  EXPECT_FALSE(controller->tempItem);
  EXPECT_LT(Engine::Vec2::Distance(hand->Transform().Position(), rest), 1.0f);
}

TEST_F(PickVehicleTest, EveryOperationTheClipsCallIsHandled) {
  ASSERT_NO_FATAL_FAILURE(OpenThroughLoading());
  // Clips refer to operations by name as text, so the compiler cannot notice a name that the
  // controller does not handle. The loop takes the names from the clip itself, so events added to
  // it later are checked too.
  for (const std::string& name : ClipEventNames(*Clips::HelpAnimation())) {
    EXPECT_TRUE(PickVehicleController::Operations().Handles(name)) << name;
  }
}

}  // namespace
}  // namespace Pebblix::Minigames::PickVehicle::Testing
