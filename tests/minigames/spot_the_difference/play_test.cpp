// Playing through taps: finding pairs, the page turn, level changes, leaving and coming back.
#include "spot_the_difference_fixture.h"

#include "engine/physics/collider_2d.h"
#include "engine/ui/image.h"

namespace Pebblix::Minigames::SpotTheDifference::Testing {
namespace {

TEST_F(SpotTheDifferenceTest, ANewPlayerFindsThePairOfTheFirstSpreadAndTheBookTurns) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  EXPECT_EQ(Model()->Level, 1);
  EXPECT_EQ(Model()->Step, 0);
  EXPECT_TRUE(Model()->HasProgress);
  EXPECT_EQ(VisibleTicks(), 1);
  EXPECT_EQ(CheckedTicks(), 0);
  ASSERT_EQ(SpotsOf(Page::kPageA).size(), 1u);
  Played();

  // The corner of the left page holds no spot: only the click.
  Engine::Node* left = Page(Page::kPageA);
  Tap(left->Transform().TransformPoint({-340, 420}));
  EXPECT_EQ(FoundPairs(), 0);
  EXPECT_FALSE(Contains(Played(), "success"));

  Difference* spot = SpotsOf(Page::kPageA)[0];
  Difference* partner = SpotsOf(Page::kPageB)[0];
  TapNode(spot->GetNode());
  EXPECT_TRUE(spot->Found());
  EXPECT_TRUE(partner->Found());
  EXPECT_EQ(*Model()->Numbers, std::set<int>{spot->GetNode()->SiblingIndex()});
  EXPECT_EQ(CheckedTicks(), 1);
  EXPECT_TRUE(Contains(Played(), "success"));

  ASSERT_TRUE(RunUntilStep(1, 1));
  EXPECT_TRUE(Contains(Played(), "page-turn"));
  EXPECT_TRUE(Model()->Numbers->empty());
  EXPECT_FALSE(View()->LevelNode(1)->Find("Step0")->ActiveSelf());
  EXPECT_EQ(FoundPairs(), 0);
  // The accent unchecks the tick a level's quarter second after it started.
  app->RunSeconds(0.5f);
  EXPECT_EQ(CheckedTicks(), 0);
  EXPECT_EQ(VisibleTicks(), 1);
}

TEST_F(SpotTheDifferenceTest, AFoundSpotTappedAgainCountsOnce) {
  ASSERT_NO_FATAL_FAILURE(OpenGame(Progress{3, 0, {}}));
  Difference* spot = SpotsOf(Page::kPageA)[1];
  const Engine::Vec2 screen = Engine::Camera::Main()->WorldToScreenPoint(spot->Transform().Position());
  // Two fingers on the same spot in one frame, then the spot again once found.
  Events()->InjectPointerDown(0, screen);
  Events()->InjectPointerDown(1, screen);
  app->RunFrame();
  Events()->InjectPointerUp(0, screen);
  Events()->InjectPointerUp(1, screen);
  app->RunFrame();
  TapNode(spot->GetNode());
  EXPECT_EQ(FoundPairs(), 1);
  EXPECT_EQ(Model()->Numbers->size(), 1u);
  EXPECT_EQ(CheckedTicks(), 1);
  EXPECT_EQ(Ticks()->CurrentTickId(), 1);
  const auto clips = Played();
  EXPECT_EQ(std::count(clips.begin(), clips.end(), "success"), 1);
}

TEST_F(SpotTheDifferenceTest, FinishingALevelsLastSpreadOpensTheNextLevel) {
  struct Case {
    Progress from;
    int level;
  };
  // Level 8 repeats: its last spread leads to its first one.
  const Case cases[] = {{{3, 4, {}}, 4}, {{8, 9, {}}, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.level);
    ASSERT_NO_FATAL_FAILURE(OpenGame(c.from));
    Engine::Node* finished = Spread();
    auto* rightPicture = finished->Find(Page::kPageB)->GetComponent<Engine::Image>();
    const auto ownPicture = rightPicture->sprite;
    EXPECT_EQ(VisibleTicks(), c.from.level);
    FindAllPairs();
    EXPECT_EQ(CheckedTicks(), c.from.level);
    Played();
    ASSERT_TRUE(RunUntilStep(c.level, 0));
    EXPECT_TRUE(Contains(Played(), "level-up"));
    app->RunSeconds(1);
    EXPECT_EQ(VisibleTicks(), c.level);
    EXPECT_EQ(CheckedTicks(), 0);
    EXPECT_EQ(SpotsOf(Page::kPageA).size(), static_cast<std::size_t>(c.level));
    EXPECT_FALSE(finished->ActiveSelf());
    EXPECT_EQ(rightPicture->sprite, ownPicture);
    // The finished spread is ready to be played again: its spots are unfound, their rings gone.
    for (Difference* spot : finished->GetComponentsInChildren<Difference>(true)) {
      EXPECT_FALSE(spot->Found());
      EXPECT_TRUE(spot->Collider()->Enabled());
      EXPECT_FALSE(spot->GetNode()->Find("Ring")->ActiveSelf());
    }
    // Back to the menu for the next case.
    Controller()->OnBackToMainMenuButtonClick();
    ASSERT_TRUE(RunUntilScene("MainScene", 10));
  }
}

TEST_F(SpotTheDifferenceTest, PairsFoundBeforeLeavingAreFoundWhenTheGameOpensAgain) {
  ASSERT_NO_FATAL_FAILURE(OpenGame(Progress{3, 1, {}}));
  FindPair(0);
  FindPair(2);
  const std::set<int> found = *Model()->Numbers;
  ASSERT_EQ(found.size(), 2u);
  // The back button, then closing the app.
  TapNode(Controller()->GetNode()->Find("BackButton"));
  ASSERT_TRUE(RunUntilScene("MainScene", 10));
  ASSERT_NO_FATAL_FAILURE(Restart());
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  EXPECT_EQ(Model()->Level, 3);
  EXPECT_EQ(Model()->Step, 1);
  EXPECT_EQ(*Model()->Numbers, found);
  for (const char* page : {Page::kPageA, Page::kPageB}) {
    std::vector<Difference*> spots = SpotsOf(page);
    EXPECT_TRUE(spots[0]->Found());
    EXPECT_FALSE(spots[1]->Found());
    EXPECT_TRUE(spots[2]->Found());
  }
  EXPECT_EQ(CheckedTicks(), 2);
  // The last pair finishes the spread as usual.
  FindPair(1);
  EXPECT_EQ(CheckedTicks(), 3);
  EXPECT_TRUE(RunUntilStep(3, 2));
}

TEST_F(SpotTheDifferenceTest, LeavingDuringThePageTurnResumesTheTurn) {
  ASSERT_NO_FATAL_FAILURE(OpenGame(Progress{2, 3, {}}));
  FindAllPairs();
  app->RunSeconds(0.2f);
  ASSERT_NO_FATAL_FAILURE(Restart());
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  Played();
  EXPECT_EQ(Model()->Step, 3);
  EXPECT_EQ(FoundPairs(), 2);
  EXPECT_TRUE(Controller()->HelpAnimator()->GetBool(SpotTheDifferenceController::kLockedBool));
  ASSERT_TRUE(RunUntilStep(2, 4));
  EXPECT_TRUE(Contains(Played(), "page-turn"));
  EXPECT_TRUE(Model()->Numbers->empty());
  EXPECT_FALSE(Controller()->HelpAnimator()->GetBool(SpotTheDifferenceController::kLockedBool));
}

TEST_F(SpotTheDifferenceTest, PairsFoundWhileTheOldTicksAreClearedKeepTheirTicks) {
  ASSERT_NO_FATAL_FAILURE(OpenGame(Progress{8, 0, {}}));
  FindAllPairs();
  ASSERT_TRUE(RunUntilStep(8, 1));
  // The old ticks are cleared 8 × 0.25 s after the accent began, well after the turn ended.
  FindPair(0);
  FindPair(1);
  app->RunSeconds(2.5f);
  EXPECT_EQ(FoundPairs(), 2);
  EXPECT_EQ(CheckedTicks(), 2);
  EXPECT_EQ(Ticks()->CurrentTickId(), 2);
}

}  // namespace
}  // namespace Pebblix::Minigames::SpotTheDifference::Testing
