// Playing through taps: the choice of the animals, strikes that land and strikes into air, false
// alarms and the chain, the end of a match, a continued match and the retry.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/localization/localization.h"
#include "common/model/model_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "minigames/clap_hands/counter.h"
#include "minigames/clap_hands/final_animal.h"
#include "tests/minigames/clap_hands/clap_hands_fixture.h"

namespace Pebblix::Minigames::ClapHands::Testing {
namespace {

constexpr int kTufts = ClapHandsView::kTuftCount;

// Bodies are found by animal key under the paw. A missing body counts as not shown, and ActiveSelf
// ignores hidden parents, so this tells which animal was picked and not whether the paw is
// visible.
bool ShowsAnimal(const Paw* paw, const std::string& key) {
  Engine::Node* body = paw->animals->Find(key);
  return body && body->ActiveSelf();
}

TEST_F(ClapHandsTest, TheMatchStartsOnTheSecondChoiceWithTheAnimalsChosen) {
  OpenGame();
  ClapHandsView* view = View();
  EXPECT_NE(view->leftScrollSnap->CurrentPage(), view->rightScrollSnap->CurrentPage());
  EXPECT_TRUE(Shown(view->MainMenu.Get()));
  EXPECT_FALSE(Shown(view->level.Get()));

  ChooseSide(true, "cat");
  // Three seconds outlast the 2.5 s transition, so a match wrongly started by one choice would
  // show up by now.
  app->RunSeconds(3);
  EXPECT_FALSE(Model()->HasProgress) << "one choice does not start the match";
  EXPECT_TRUE(Shown(view->MainMenu.Get()));
  const auto heard = Played();
  EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const std::string& c) { return c.starts_with("game-object-cat-"); }));
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "card-flip"), 1) << "the selectors settle on their first pages quietly";

  // The left player swipes on after choosing; the match still has the chosen cat.
  view->leftScrollSnap->GoToPage(9, false);
  // The second choice starts the transition. The left selector now rests on page 9, so the
  // expected cat can only come from the moment its button was tapped.
  ChooseSide(false, "horse");
  // Presses during the transition must not set the match up a second time.
  for (int i = 0; i < 3; ++i) {
    // Three rounds with 0.3 s waits fall within the 2.5 s transition. An accepted left tap here
    // would replace the cat with the animal of page 9.
    TapNode(view->leftSelectButton->GetNode());
    TapNode(view->rightSelectButton->GetNode());
    app->RunSeconds(0.3f);
  }
  app->RunSeconds(3);
  ASSERT_TRUE(Model()->HasProgress);
  EXPECT_EQ(*Model()->Characters, (std::vector<std::string>{"cat", "horse"}));
  EXPECT_EQ(Saved(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_FALSE(Shown(view->MainMenu.Get()));
  EXPECT_TRUE(Shown(view->level.Get()));
  for (bool left : {true, false}) {
    EXPECT_EQ(PawOf(left)->TuftsLeft(), kTufts);
    EXPECT_EQ(PawOf(left)->counter->currentNumber, 0);
  }
  EXPECT_TRUE(ShowsAnimal(PawOf(true), "cat"));
  EXPECT_TRUE(ShowsAnimal(PawOf(false), "horse"));
  EXPECT_FALSE(ShowsAnimal(PawOf(true), "wolf"));
}

TEST_F(ClapHandsTest, BothSelectorsNeverStartOnTheSamePage) {
  OpenGame();
  std::set<int> lefts;
  // With even draws over ten pages, the chance that a given page never comes up in 200 tries is
  // 0.9 to the power 200, under one in a billion. The check for ten different left pages is
  // therefore stable.
  for (int i = 0; i < 200; ++i) {
    View()->RandomStartingScreen();
    const int left = View()->leftScrollSnap->startPage;
    const int right = View()->rightScrollSnap->startPage;
    ASSERT_NE(left, right);
    ASSERT_TRUE(left >= 0 && left < 10 && right >= 0 && right < 10);
    lefts.insert(left);
  }
  EXPECT_EQ(lefts.size(), 10u);
}

TEST_F(ClapHandsTest, ALandedStrikeKnocksOffATuftAndAStrikeIntoAirSwapsTheRoles) {
  // The fakes count vibrations. They are owned by this test while the app reaches them through a
  // raw pointer, so they must outlive the running game.
  auto services = Engine::Platform::DeviceServices::Fakes();
  Engine::Platform::DeviceServices::SetCurrent(services.get());
  SetMatch({});
  OpenGame();
  const int buzzes = Vibrations();
  // Vibrations() gives -1 when no fake vibrator is in place. Stopping here keeps the later
  // comparison from working on that marker.
  ASSERT_GE(buzzes, 0);
  // The result is dropped on purpose, so that the next call reports the sounds of the strike and
  // not those of the opening.
  Played();
  Strike(true);
  EXPECT_EQ(PawOf(false)->TuftsLeft(), kTufts - 1);
  EXPECT_EQ(PawOf(true)->TuftsLeft(), kTufts);
  // The saved numbers are tufts lost on the left and on the right, then false alarms on the left
  // and on the right. A hit on the right animal raises the second one.
  EXPECT_EQ(Saved(), (std::vector<int>{0, 1, 0, 0}));
  const auto heard = Played();
  EXPECT_TRUE(Contains(heard, "slap"));
  EXPECT_TRUE(std::any_of(heard.begin(), heard.end(),
                          [](const std::string& c) { return c.starts_with("hit-"); }));
  EXPECT_EQ(Vibrations(), buzzes + 1);
  // The tuft is gone and saved when the strike lands, but the counter's number follows through its
  // own animation and needs a little longer.
  app->RunSeconds(0.5f);
  EXPECT_EQ(PawOf(false)->counter->currentNumber, 1);

  // The defender pulls away before the strike arrives: a miss, and the right animal attacks.
  TapNode(AttackButton(true));
  // The pull-away must come after the strike has begun and before it arrives. Any earlier it would
  // count as a false alarm, any later as a hit.
  app->RunSeconds(0.1f);
  TapNode(AvoidButton(false));
  app->RunSeconds(Clips::kStrikeArrivesAt);
  EXPECT_TRUE(Contains(Played(), "miss"));
  // Leaves time for the swap to finish; the buttons, the drawing order and the help hand are
  // checked in their settled state.
  app->RunSeconds(1.2f);
  EXPECT_EQ(Model()->VariationIndex, 1);
  EXPECT_EQ(Saved(), (std::vector<int>{0, 1, 0, 0})) << "a pull-away from a strike is no false alarm";
  EXPECT_TRUE(Shown(AttackButton(false)));
  EXPECT_TRUE(Shown(AvoidButton(true)));
  EXPECT_FALSE(Shown(AttackButton(true)));
  EXPECT_GT(PawOf(false)->GetNode()->Parent()->SiblingIndex(), PawOf(true)->GetNode()->Parent()->SiblingIndex())
      << "the attacker's paw is drawn over the defender's";
  EXPECT_TRUE(Controller()->helpHandIsActive);
  EXPECT_EQ(Controller()->activePointPos, View()->AttackTextRight->Transform().Position());

  // Now the right animal strikes the left one.
  Strike(false);
  EXPECT_EQ(PawOf(true)->TuftsLeft(), kTufts - 1);
  EXPECT_EQ(Saved(), (std::vector<int>{1, 1, 0, 0}));
  // The order matters: the game stops first, then the pointer to the fakes is cleared, and they
  // are destroyed when the test returns.
  Stop();
  Engine::Platform::DeviceServices::SetCurrent(nullptr);
}

TEST_F(ClapHandsTest, MissesDuringARoleSwapDoNotSwapAgain) {
  SetMatch({});
  OpenGame();
  // Raising the event directly skips the strike, so misses can be placed at exact moments of the
  // swap.
  Paw::OnPawMissEvent.Raise(PawOf(true));
  // At 0.2 s the swap is still under way. The two misses that follow come from both sides, so
  // neither the old nor the new attacker can start another swap.
  app->RunSeconds(0.2f);
  Paw::OnPawMissEvent.Raise(PawOf(true));
  Paw::OnPawMissEvent.Raise(PawOf(false));
  app->RunSeconds(2);
  EXPECT_EQ(Model()->VariationIndex, 1);
  // The index alone would not settle it: three misses that each turned the roles would go 0, 1, 0,
  // 1 and also end on 1. The animator's state and its unset triggers show that no further swap is
  // pending.
  EXPECT_TRUE(Controller()->levelAnimator->IsInState(0, "RightAttacks"));
  EXPECT_FALSE(Controller()->levelAnimator->GetTrigger("Swap"));
  EXPECT_FALSE(Controller()->levelAnimator->GetTrigger("SwapBack"));
  EXPECT_GT(PawOf(false)->GetNode()->Parent()->SiblingIndex(), PawOf(true)->GetNode()->Parent()->SiblingIndex());
  EXPECT_FALSE(PawOf(true)->ControlsLocked());
  // A miss after the swap turns the roles back.
  Paw::OnPawMissEvent.Raise(PawOf(false));
  app->RunSeconds(1.5f);
  EXPECT_EQ(Model()->VariationIndex, 0);
  EXPECT_TRUE(Controller()->levelAnimator->IsInState(0, "LeftAttacks"));
  EXPECT_GT(PawOf(true)->GetNode()->Parent()->SiblingIndex(), PawOf(false)->GetNode()->Parent()->SiblingIndex());
}

TEST_F(ClapHandsTest, ThreeFalseAlarmsChainTheDefenderUntilItIsHit) {
  SetMatch({});
  OpenGame();
  for (int i = 1; i <= 3; ++i) {
    FalseAlarm(false);
    // Saved at once each time, so closing the app between false alarms does not clear the count.
    EXPECT_EQ(Saved()[ClapHandsView::RightAnimalAttempts], i);
  }
  EXPECT_TRUE(Shown(Chain(false)));
  EXPECT_FALSE(PawOf(false)->avoidAttackButton->interactable);
  Played();
  // The tap goes to a button that is not interactable, so the silence shows that the chain really
  // blocks the move.
  TapNode(AvoidButton(false));
  app->RunSeconds(0.3f);
  EXPECT_FALSE(Contains(Played(), "avoid")) << "a chained paw does not pull away";

  Strike(true);
  app->RunSeconds(0.4f);
  EXPECT_FALSE(Shown(Chain(false)));
  EXPECT_FALSE(PawOf(false)->shackleActivated);
  EXPECT_TRUE(PawOf(false)->avoidAttackButton->interactable);
  // The hit costs the right animal its first tuft and takes its false alarms from 3 back to 0.
  EXPECT_EQ(Saved(), (std::vector<int>{0, 1, 0, 0}));
  // The marks are unlit again: the next false alarm lights the first one.
  FalseAlarm(false);
  EXPECT_EQ(PawOf(false)->falseAlarmCounter, 1);
}

TEST_F(ClapHandsTest, AHitJustAfterTheThirdFalseAlarmFreesTheDefender) {
  // Two false alarms are already saved for the right animal, so a single one completes the three.
  SetMatch({"bear", "fox", {0, 0, 0, 2}, 0});
  OpenGame();
  Paw* attacker = PawOf(true);
  Paw* defender = PawOf(false);
  // The third false alarm's moment, and a strike landing before the chain shows.
  defender->OnAvoidAttackAnimation();
  ASSERT_TRUE(defender->shackleActivated);
  // Click and arrival are called back to back with no frame in between, so the hit lands while the
  // chain is due but not yet on screen. Playing through taps could not reach that moment reliably.
  attacker->OnAttackButtonClick();
  attacker->OnAttackAnimation();
  app->RunSeconds(0.8f);
  EXPECT_FALSE(defender->shackleActivated);
  EXPECT_FALSE(Shown(Chain(false)));
  EXPECT_EQ(Saved(), (std::vector<int>{0, 1, 0, 0}));
  // A trigger set while there is no chain to hide would stay set and remove the next chain as soon
  // as it appeared.
  EXPECT_FALSE(defender->shackleAnimator->GetTrigger(Paw::kHideTrigger)) << "no hide left for the next chain";
}

TEST_F(ClapHandsTest, LosingTheLastTuftEndsTheMatchOnceAndOffersTheChoiceAgain) {
  // The right animal has one tuft left, so one strike decides the match.
  SetMatch({"bear", "fox", {1, kTufts - 1, 0, 0}, 0});
  OpenGame();
  Strike(true);
  EXPECT_EQ(PawOf(false)->TuftsLeft(), 0);
  EXPECT_TRUE(Controller()->Completing());
  // Progress is dropped at the loss and not after the celebration, so an app closed during the
  // ending does not come back to a decided match.
  EXPECT_FALSE(Model()->HasProgress) << "the next start offers the choice";
  EXPECT_TRUE(Shown(View()->FinalItemContainerLeft.Get()));
  // Nothing after the loss starts a second ending.
  Paw::OnPawLoseEvent.Raise(true);
  app->RunSeconds(0.6f);
  // The winner's container on the left is already up; a second ending would bring up the right one
  // as well.
  EXPECT_FALSE(Shown(View()->FinalItemContainerRight.Get()));
  // The winner is locked too, otherwise it could go on striking during the ending.
  EXPECT_TRUE(PawOf(true)->ControlsLocked());
  EXPECT_FALSE(PawOf(true)->attackButton->interactable);
  Played();
  app->RunSeconds(ClapHandsController::kCompleteWaitSeconds);
  EXPECT_TRUE(Contains(Played(), "complete"));
  auto* winner = View()->FinalItemContainerLeft->GetComponentInChildren<FinalAnimal>(true);
  ASSERT_TRUE(winner);
  EXPECT_TRUE(Shown(winner->animals->Find("bear")));
  EXPECT_FALSE(Shown(winner->animals->Find("fox")));

  ClapHandsController* ending = Controller();
  // The scene is loaded anew after the celebration, and a different controller marks that.
  // Controller() can be null in between, so it is tested first, and the old pointer is compared
  // but not followed.
  ASSERT_TRUE(app->RunUntil([&] { return Controller() && Controller() != ending; }, ClapHandsController::kCelebrationSeconds + 3));
  app->RunSeconds(1);
  EXPECT_TRUE(Shown(View()->MainMenu.Get()));
  EXPECT_FALSE(Shown(View()->level.Get()));
  EXPECT_FALSE(Model()->HasProgress);
}

TEST_F(ClapHandsTest, AContinuedMatchIsRestoredAfterTheAppWasClosed) {
  // Cat has lost 2 tufts and has 3 false alarms, wolf has lost 1, and index 1 makes the right side
  // the attacker.
  SetMatch({"cat", "wolf", {2, 1, 3, 0}, 1});
  // Restarting before the game opens means the match has to come from what was saved.
  Restart();
  OpenGame();
  EXPECT_FALSE(Shown(View()->MainMenu.Get()));
  EXPECT_TRUE(ShowsAnimal(PawOf(true), "cat"));
  EXPECT_TRUE(ShowsAnimal(PawOf(false), "wolf"));
  EXPECT_EQ(PawOf(true)->TuftsLeft(), kTufts - 2);
  EXPECT_EQ(PawOf(false)->TuftsLeft(), kTufts - 1);
  EXPECT_EQ(PawOf(true)->counter->currentNumber, 2);
  EXPECT_EQ(PawOf(false)->counter->currentNumber, 1);
  // The right animal attacks; the left one is chained again by its three false alarms.
  EXPECT_TRUE(Controller()->levelAnimator->IsInState(0, "RightAttacks"));
  EXPECT_TRUE(Shown(AttackButton(false)));
  EXPECT_TRUE(Shown(AvoidButton(true)));
  EXPECT_TRUE(Shown(Chain(true)));
  EXPECT_FALSE(PawOf(true)->avoidAttackButton->interactable);
  EXPECT_GT(PawOf(false)->GetNode()->Parent()->SiblingIndex(), PawOf(true)->GetNode()->Parent()->SiblingIndex());
  // The lost tufts are not shown again.
  for (int i = 0; i < PawOf(true)->woolWrap->ChildCount(); ++i) EXPECT_FALSE(Shown(PawOf(true)->woolWrap->Child(i)));
  // The models applied again (as another controller's start does) set nothing up twice.
  Common::Model::ModelManager::Instance()->AppModel.ApplyModel();
  app->RunSeconds(0.2f);
  EXPECT_GT(PawOf(false)->GetNode()->Parent()->SiblingIndex(), PawOf(true)->GetNode()->Parent()->SiblingIndex());
  EXPECT_FALSE(Controller()->levelAnimator->GetTrigger("Swaped"));
  EXPECT_EQ(PawOf(true)->TuftsLeft(), kTufts - 2);

  Strike(false);
  app->RunSeconds(Paw::kShackleSeconds + 0.1f);
  // The strike takes the cat from 2 lost tufts to 3 and clears its three false alarms, while the
  // wolf's number stays at 1.
  EXPECT_EQ(Saved(), (std::vector<int>{3, 1, 0, 0}));
  EXPECT_FALSE(PawOf(true)->shackleActivated);
}

TEST_F(ClapHandsTest, RetryStartsAfreshWithTheChoice) {
  SetMatch({"cat", "wolf", {2, 1, 0, 0}, 1});
  OpenGame();
  Engine::Node* retry = View()->level->Find("Controls/RetryButton");
  ASSERT_TRUE(retry);
  ClapHandsController* before = Controller();
  TapNode(retry);
  ASSERT_TRUE(app->RunUntil([&] { return Controller() && Controller() != before; }, 5));
  app->RunSeconds(1);
  EXPECT_FALSE(Model()->HasProgress);
  // The animals are cleared along with the flag, so nothing of the old pair is left for the new
  // choice.
  EXPECT_FALSE(Model()->Characters);
  EXPECT_TRUE(Shown(View()->MainMenu.Get()));
}

TEST_F(ClapHandsTest, TheHitVoicesFollowTheLanguage) {
  struct Case {
    const char* language;
    const char* suffix;
  };
  // Both English settings share one set of voices, so two languages expect the same ending.
  for (const Case& c : {Case{"English_us", "-en"}, Case{"English", "-en"}, Case{"German", "-de"}, Case{"Japanese", "-ja"}}) {
    SCOPED_TRACE(c.language);
    // The language is set before the game opens, and the restart at the end of the loop gives the
    // next language a newly opened game.
    Common::Localization::Localization::Instance()->ChangeLanguage(c.language);
    SetMatch({});
    OpenGame();
    Played();
    Strike(true);
    const auto heard = Played();
    const auto voice = std::find_if(heard.begin(), heard.end(),
                                    [](const std::string& clip) { return clip.starts_with("hit-"); });
    // Stops the test when no voice was heard, since the next line reads through the iterator.
    ASSERT_NE(voice, heard.end());
    EXPECT_TRUE(voice->ends_with(c.suffix)) << *voice;
    Restart();
  }
}

}  // namespace
}  // namespace Pebblix::Minigames::ClapHands::Testing
