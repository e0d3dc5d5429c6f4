// The help hand: from the right card to the question mark with a translucent copy, locked while
// the row fills, and never off to nowhere.
#include "what_comes_next_fixture.h"

#include "minigames/base/operation_table.h"
#include "minigames/cards/card_clips.h"

namespace Pebblix::Minigames::WhatComesNext::Testing {
namespace {

// Follows the hint through its states, from GotoItem to GotoPlace and back to Hidden, by running
// the app past the moments set by the clip constants. The first test starts it with a tap once the
// cards take input. The second opens the scene earlier, while help is locked, and calls the
// controller's operations directly.
TEST_F(WhatComesNextTest, TheHandCarriesACopyOfTheRightCardToTheQuestionMark) {
  ASSERT_NO_FATAL_FAILURE(OpenPattern());
  WhatComesNextController* controller = Controller();
  Engine::Image* hand = View()->HandImage.Get();
  const Engine::Vec2 rest = hand->Transform().Position();
  Item* right = RightCard();
  TapNode(controller->GetNode()->Find("Help/HelpButton"));
  EXPECT_EQ(controller->helpHandState, HelpHandState::GotoItem);
  EXPECT_EQ(controller->activeItem.Get(), right);
  EXPECT_EQ(controller->activePlacePos, QuestionPlace()->Transform().Position());
  app->RunSeconds(Cards::kHelpGotoPlaceAt + 0.6f);
  EXPECT_EQ(controller->helpHandState, HelpHandState::GotoPlace);
  ASSERT_TRUE(controller->tempItem);
  EXPECT_EQ(controller->tempItem->sprite, right->Image()->sprite);
  // The copy does the travelling; the real card must stay in its slot.
  EXPECT_TRUE(InItsSlot(right));
  app->RunSeconds(Cards::kHelpSeconds);
  EXPECT_EQ(controller->helpHandState, HelpHandState::Hidden);
  EXPECT_FALSE(controller->tempItem);
  EXPECT_LT(Engine::Vec2::Distance(hand->Transform().Position(), rest), 5.0f);
}

TEST_F(WhatComesNextTest, AHintWithoutTargetLeavesTheHandAtRest) {
  ASSERT_NO_FATAL_FAILURE(OpenBeforeTheRowFills());
  WhatComesNextController* controller = Controller();
  ASSERT_TRUE(HelpLocked());
  ASSERT_FALSE(View()->RightItemPlace());
  Engine::Image* hand = View()->HandImage.Get();
  const Engine::Vec2 rest = hand->Transform().Position();
  // Both moments of the hint are forced by hand: the operation still counts as handled, but
  // without a place the hand must not move.
  controller->OnHelpAnimationStarted();
  EXPECT_TRUE(controller->InvokeOperation(Cards::Events::kGotoPlace));
  app->RunSeconds(1);
  EXPECT_EQ(controller->helpHandState, HelpHandState::Hidden);
  EXPECT_LT(Engine::Vec2::Distance(hand->Transform().Position(), rest), 1.0f);
  // Clip events find their operation by name, so a name without a handler has to be caught at run
  // time.
  for (const std::string& name : ClipEventNames(*Cards::HelpAnimation())) {
    EXPECT_TRUE(WhatComesNextController::Operations().Handles(name)) << name;
  }
}

}  // namespace
}  // namespace Pebblix::Minigames::WhatComesNext::Testing
