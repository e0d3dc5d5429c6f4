// The help hand: from the toy in the box to a free slot of its colour with a translucent copy,
// stopped and locked by a finger on the toy; the clips' operations have their handlers.
#include "engine/anim/animator.h"
#include "minigames/base/operation_table.h"
#include "minigames/toys_sorting/toys_sorting_clips.h"
#include "toys_sorting_fixture.h"

namespace Pebblix::Minigames::ToysSorting::Testing {
namespace {

class ToysSortingHelpTest : public ToysSortingTest {
 protected:
  Engine::Image* Hand() const { return View()->HandImage.Get(); }
  Engine::Vec2 HandAt() const { return Hand()->Transform().Position(); }
  void TapHelp() { TapNode(Controller()->GetNode()->Find("Help/HelpButton")); }
  bool Locked() const { return Controller()->HelpAnimator()->GetBool(Help::kLockedBool); }
};

TEST_F(ToysSortingHelpTest, TheHandCarriesACopyOfTheToyToAFreeSlotOfItsColour) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  ASSERT_NO_FATAL_FAILURE(PlaceToy());
  ASSERT_TRUE(WaitForToy());
  Item* toy = Toy();
  const Engine::Vec2 rest = HandAt();
  TapHelp();
  EXPECT_EQ(Controller()->helpHandState, HelpHandState::GotoItem);
  EXPECT_EQ(Controller()->activeItem.Get(), toy);
  // The target is an empty slot of the toy's own box.
  Place* target = nullptr;
  for (Place* slot : SlotsOf(AreaOf(toy->ColorIndex))) {
    if (Engine::Vec2::Distance(slot->Transform().Position(), Controller()->activePlacePos) < 0.01f) target = slot;
  }
  ASSERT_TRUE(target);
  EXPECT_TRUE(target->Empty());
  app->RunSeconds(Clips::kHelpGotoPlaceAt - 0.1f);
  EXPECT_LT(Engine::Vec2::Distance(HandAt(), toy->Transform().Position()), 30.0f);
  app->RunSeconds(0.2f);
  EXPECT_EQ(Controller()->helpHandState, HelpHandState::GotoPlace);
  Engine::Node* ghost = Hand()->GetNode()->Find("Ghost");
  ASSERT_TRUE(ghost);
  EXPECT_EQ(ghost->GetComponent<Engine::Image>()->sprite, toy->image->sprite);
  app->RunSeconds(Clips::kHelpHiddenAt - Clips::kHelpGotoPlaceAt - 0.2f);
  EXPECT_LT(Engine::Vec2::Distance(HandAt(), target->Transform().Position()), 30.0f);
  app->RunSeconds(2.5f);
  EXPECT_EQ(Controller()->helpHandState, HelpHandState::Hidden);
  EXPECT_FALSE(Hand()->GetNode()->Find("Ghost"));
  EXPECT_LT(Engine::Vec2::Distance(HandAt(), rest), 1.0f);
  // The toy itself did not move.
  EXPECT_FALSE(toy->SuccessfullyPlaced);
}

TEST_F(ToysSortingHelpTest, AFingerOnTheToyStopsTheHelpAndLocksItUntilLettingGo) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  ASSERT_TRUE(WaitForToy());
  TapHelp();
  app->RunSeconds(Clips::kHelpGotoPlaceAt + 0.1f);
  ASSERT_EQ(Controller()->helpHandState, HelpHandState::GotoPlace);
  const Engine::Vec2 screen = app->ScreenCenter(Toy()->GetNode());
  // A second finger holds the toy while the first taps the help button.
  Events()->InjectPointerDown(1, screen);
  app->RunFrames(2);
  EXPECT_TRUE(Locked());
  app->RunSeconds(0.5f);
  EXPECT_EQ(Controller()->helpHandState, HelpHandState::Hidden);
  EXPECT_FALSE(Hand()->GetNode()->Find("Ghost"));
  TapHelp();
  EXPECT_EQ(Controller()->helpHandState, HelpHandState::Hidden) << "refused while the toy is held";
  Events()->InjectPointerUp(1, screen);
  app->RunFrames(2);
  EXPECT_FALSE(Locked());
  app->RunSeconds(0.5f);
  TapHelp();
  EXPECT_EQ(Controller()->helpHandState, HelpHandState::GotoItem);
}

TEST(ToysSortingEventsTest, EveryOperationTheClipsCallHasAHandler) {
  for (const std::string& name : ClipEventNames(*Clips::HelpAnimation())) {
    EXPECT_TRUE(ToysSortingController::Operations().Handles(name)) << name;
  }
  for (const std::string& name : ClipEventNames(*Clips::ItemAnimation(0.5f))) {
    EXPECT_TRUE(Item::Operations().Handles(name)) << name;
  }
  EXPECT_EQ(ClipEventNames(*Clips::ItemAnimation(0.5f)).size(), 2u);
}

}  // namespace
}  // namespace Pebblix::Minigames::ToysSorting::Testing
