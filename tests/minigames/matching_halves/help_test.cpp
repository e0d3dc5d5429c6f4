// The help hand: from the right picture to the place with a translucent copy of the same half,
// locked while the row fills and while a picture is held, and never off to nowhere.
#include "matching_halves_fixture.h"

#include "engine/ui/canvas_group.h"
#include "minigames/base/operation_table.h"
#include "minigames/cards/card_clips.h"

namespace Pebblix::Minigames::MatchingHalves::Testing {
namespace {

TEST_F(MatchingHalvesTest, TheHandCarriesACopyOfTheRightHalfFromItsPictureToThePlace) {
  ASSERT_NO_FATAL_FAILURE(OpenRound());
  MatchingHalvesController* controller = Controller();
  Engine::Image* hand = View()->HandImage.Get();
  const Engine::Vec2 rest = hand->Transform().Position();
  Item* right = RightItem();
  TapNode(controller->GetNode()->Find("Help/HelpButton"));
  EXPECT_EQ(controller->helpHandState, HelpHandState::GotoItem);
  EXPECT_EQ(controller->activeItem.Get(), View()->RightItemPlace()->SpotItem());
  EXPECT_TRUE(Fits(controller->activeItem.Get()));
  app->RunSeconds(Cards::kHelpGotoPlaceAt - 0.05f);
  EXPECT_LT(Engine::Vec2::Distance(hand->Transform().Position(), right->Transform().Position()), 40.0f);

  app->RunSeconds(0.6f);
  EXPECT_EQ(controller->helpHandState, HelpHandState::GotoPlace);
  Engine::Image* ghost = controller->tempItem.Get();
  ASSERT_TRUE(ghost);
  EXPECT_EQ(ghost->sprite, right->Image()->sprite);
  EXPECT_EQ(ghost->fillAmount, right->Image()->fillAmount);
  EXPECT_EQ(ghost->fillOrigin, right->Image()->fillOrigin);
  EXPECT_EQ(ghost->GetNode()->GetComponent<Engine::CanvasGroup>()->alpha, Help::kGhostAlpha);
  EXPECT_FALSE(ghost->raycastTarget);
  // The real picture stays where it is.
  EXPECT_TRUE(UnderItsSpot(right));

  app->RunSeconds(Cards::kHelpSeconds);
  EXPECT_EQ(controller->helpHandState, HelpHandState::Hidden);
  EXPECT_FALSE(controller->tempItem);
  EXPECT_LT(Engine::Vec2::Distance(hand->Transform().Position(), rest), 5.0f);
}

TEST_F(MatchingHalvesTest, HelpIsRefusedWhileTheRowFillsAndStopsWhenAPictureIsHeld) {
  ASSERT_NO_FATAL_FAILURE(OpenBeforeTheRowFills());
  MatchingHalvesController* controller = Controller();
  ASSERT_TRUE(HelpLocked());
  TapNode(controller->GetNode()->Find("Help/HelpButton"));
  EXPECT_EQ(controller->helpHandState, HelpHandState::Hidden);

  ASSERT_TRUE(RunUntilRowTakesInput());
  TapNode(controller->GetNode()->Find("Help/HelpButton"));
  ASSERT_EQ(controller->helpHandState, HelpHandState::GotoItem);
  // A finger on a picture stops the hand and locks the help until it lets go.
  const Engine::Vec2 at = app->ScreenCenter(WrongItem()->GetNode());
  Events()->InjectPointerDown(0, at);
  app->RunSeconds(0.5f);
  EXPECT_EQ(controller->helpHandState, HelpHandState::Hidden);
  EXPECT_TRUE(HelpLocked());
  Events()->InjectPointerUp(0, at);
  app->RunFrame();
  EXPECT_FALSE(HelpLocked());
}

TEST_F(MatchingHalvesTest, AHintThatFindsNoPictureLeavesTheHandAtRest) {
  ASSERT_NO_FATAL_FAILURE(OpenBeforeTheRowFills());
  // Before the row is filled no spot holds the right picture yet.
  MatchingHalvesController* controller = Controller();
  ASSERT_FALSE(View()->RightItemPlace());
  Engine::Image* hand = View()->HandImage.Get();
  const Engine::Vec2 rest = hand->Transform().Position();
  controller->OnHelpAnimationStarted();
  EXPECT_TRUE(controller->InvokeOperation(Cards::Events::kGotoPlace));
  app->RunSeconds(1);
  EXPECT_EQ(controller->helpHandState, HelpHandState::Hidden);
  EXPECT_FALSE(controller->tempItem);
  EXPECT_LT(Engine::Vec2::Distance(hand->Transform().Position(), rest), 1.0f);
}

TEST_F(MatchingHalvesTest, EveryOperationTheHelpClipCallsIsHandled) {
  ASSERT_NO_FATAL_FAILURE(OpenThroughLoading());
  for (const std::string& name : ClipEventNames(*Cards::HelpAnimation())) {
    EXPECT_TRUE(MatchingHalvesController::Operations().Handles(name)) << name;
  }
}

}  // namespace
}  // namespace Pebblix::Minigames::MatchingHalves::Testing
