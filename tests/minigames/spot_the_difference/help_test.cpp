// The help button and the hand that travels from an unfound spot to its partner.
#include "spot_the_difference_fixture.h"

#include "engine/ui/image.h"
#include "minigames/base/operation_table.h"
#include "minigames/spot_the_difference/spot_the_difference_clips.h"

namespace Pebblix::Minigames::SpotTheDifference::Testing {
namespace {

// The tests follow one help request through its states: a tap on the button moves the controller
// from Hidden to GotoItem1, then GotoItem2, then back to Hidden, while the two target positions
// stay fixed. They compare the hand's world position with those targets and with its rest
// position. Progress sets the level and spread to start from, which decides how many pairs are
// left to point at.
class HelpTest : public SpotTheDifferenceTest {
 protected:
  Engine::Node* HelpButton() const { return Controller()->GetNode()->Find("Help/HelpButton"); }
  Engine::Vec2 Hand() const { return View()->HandImage->Transform().Position(); }
  // Looks at both pages and allows a distance below 1 instead of exact equality. False can mean
  // that no spot is there or that the one there has the other found state.
  bool IsSpotAt(Engine::Vec2 world, bool found) const {
    for (const char* page : {Page::kPageA, Page::kPageB}) {
      for (Difference* spot : SpotsOf(page)) {
        if (Engine::Vec2::Distance(spot->Transform().Position(), world) < 1 && spot->Found() == found) return true;
      }
    }
    return false;
  }
};

TEST_F(HelpTest, TheHandGoesFromAnUnfoundSpotToItsPartnerAndBack) {
  // Level 2 has two pairs, so once pair 0 is found only one is left for the help to choose.
  ASSERT_NO_FATAL_FAILURE(OpenGame(Progress{2, 0, {}}));
  FindPair(0);
  SpotTheDifferenceController* controller = Controller();
  const Engine::Vec2 rest = controller->handOriginalPos;
  EXPECT_EQ(Hand(), rest);

  TapNode(HelpButton());
  ASSERT_EQ(controller->helpHandState, HelpHandState::GotoItem1);
  const Engine::Vec2 item1 = controller->activeItemPos1;
  const Engine::Vec2 item2 = controller->activeItemPos2;
  EXPECT_TRUE(IsSpotAt(item1, false));
  EXPECT_TRUE(IsSpotAt(item2, false));
  // Partners sit at the same place of the two pages, one page width apart.
  EXPECT_NEAR(std::abs(item1.x - item2.x), Engine::Vec2::Distance(Page(Page::kPageA)->Transform().Position(),
                                                                  Page(Page::kPageB)->Transform().Position()), 1);

  // A second tap while the hand travels changes nothing.
  TapNode(HelpButton());
  EXPECT_EQ(controller->activeItemPos1, item1);

  ASSERT_TRUE(app->RunUntil([&] { return controller->helpHandState == HelpHandState::GotoItem2; }, 3));
  // The state changes when the hand is near its target, not exactly on it, hence the tolerance.
  EXPECT_LT(Engine::Vec2::Distance(Hand(), item1), 20);
  ASSERT_TRUE(app->RunUntil([&] { return controller->helpHandState == HelpHandState::Hidden; }, 3));
  EXPECT_LT(Engine::Vec2::Distance(Hand(), item2), 25);
  // Hidden is set while the hand is still by the second spot; the way back and the fading take
  // this extra time.
  app->RunSeconds(1.5f);
  EXPECT_LT(Engine::Vec2::Distance(Hand(), rest), 5);
  EXPECT_LT(View()->HandImage->color.a, 0.01f);
}

TEST_F(HelpTest, AFindStopsTheHelpAndTheTurningBookRefusesIt) {
  // Level 1 has a single pair, so one find both stops the help and starts the page turn.
  ASSERT_NO_FATAL_FAILURE(OpenGame(Progress{1, 2, {}}));
  SpotTheDifferenceController* controller = Controller();
  TapNode(HelpButton());
  ASSERT_EQ(controller->helpHandState, HelpHandState::GotoItem1);
  app->RunSeconds(0.5f);
  // Finding the pair stops the hand; the spread is complete and the book turns.
  FindPair(0);
  ASSERT_TRUE(app->RunUntil([&] { return controller->helpHandState == HelpHandState::Hidden; }, 1));
  app->RunSeconds(0.6f);
  TapNode(HelpButton());
  EXPECT_EQ(controller->helpHandState, HelpHandState::Hidden);
  EXPECT_TRUE(controller->HelpAnimator()->IsInState(0, "Idle") || controller->HelpAnimator()->IsInState(0, "Stopped"));
  // Once the next spread is in place the button works again, so the refusal lasts only as long as
  // the turn.
  ASSERT_TRUE(RunUntilStep(1, 3));
  TapNode(HelpButton());
  EXPECT_EQ(controller->helpHandState, HelpHandState::GotoItem1);
}

TEST_F(HelpTest, TheHandStaysAtRestWhenTheHelpFoundNoSpot) {
  ASSERT_NO_FATAL_FAILURE(OpenGame(Progress{2, 0, {}}));
  SpotTheDifferenceController* controller = Controller();
  const Engine::Vec2 rest = controller->handOriginalPos;
  // The animation's second moment without a first: no spot was picked, so no target was set.
  controller->OnHelpAnimationGotoItem2();
  EXPECT_EQ(controller->helpHandState, HelpHandState::Hidden);
  app->RunSeconds(0.5f);
  // With no target set, following one would pull the hand away from its rest position.
  EXPECT_LT(Engine::Vec2::Distance(Hand(), rest), 0.01f);
}

TEST(HelpEventsTest, EveryOperationTheClipsCallHasAHandler) {
  const auto& controller = SpotTheDifferenceController::Operations();
  for (const std::string& name : ClipEventNames(*Clips::HelpAnimation())) {
    EXPECT_TRUE(controller.Handles(name)) << name;
  }
  // Compared as whole lists, so a second event in either clip fails as surely as a missing one.
  EXPECT_EQ(ClipEventNames(*Clips::BookAnimation()), std::vector<std::string>{Clips::Events::kPageTurned});
  EXPECT_EQ(ClipEventNames(*Clips::StripAnimation()), std::vector<std::string>{Clips::Events::kChangeLevel});
}

}  // namespace
}  // namespace Pebblix::Minigames::SpotTheDifference::Testing
