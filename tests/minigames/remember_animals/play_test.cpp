// Playing through taps: a new deal, pairs found and missed, cards tapped quickly one after the
// other, the titles, the end of a round and of every fifth round, leaving and coming back.
#include "remember_animals_fixture.h"

#include <algorithm>
#include <set>

#include "common/localization/localization.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "minigames/celebrations/falling_down_animation.h"

namespace Pebblix::Minigames::RememberAnimals::Testing {
namespace {

// Plays rounds by tapping cards and checks the card states, the saved model, the titles and the
// sounds that follow. A new deal is not known in advance, so the tests ask Pairs() which cards
// belong together and pace their taps with kTurn, the time a card needs to turn. Sounds are read
// through Played(); a call whose result is ignored drops what was heard so far, so that later
// counts cover only the step under test. Tests about later rounds begin from a saved state instead
// of playing up to it.
int CountOf(const std::vector<std::string>& clips, const std::string& clip) {
  return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
}

TEST_F(RememberAnimalsTest, ANewGameDealsThreePairsOnTheSmallGridOverARandomBackground) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  auto model = Model();
  EXPECT_TRUE(model->HasProgress);
  EXPECT_EQ(model->Level, 1);
  EXPECT_EQ(model->Step, 0);
  ASSERT_TRUE(model->Background);
  EXPECT_TRUE(std::set<std::string>({"0", "1", "2", "3", "4", "5", "6", "7", "8"}).count(*model->Background));
  // The saved background is the number inside the sprite's name: "3" stands for
  // remember-animals-background-3-x@3x~iphone.
  EXPECT_EQ(View()->backgroundImage->sprite->name, "remember-animals-background-" + *model->Background + "-x@3x~iphone");
  EXPECT_TRUE(View()->level3x2->ActiveSelf());
  for (Engine::Node* grid : {View()->level4x2.Get(), View()->level4x3.Get(), View()->level6x3.Get()}) EXPECT_FALSE(grid->ActiveSelf());

  const std::vector<Card*> cards = Cards();
  ASSERT_EQ(cards.size(), 6u);
  ASSERT_TRUE(model->Variations);
  ASSERT_EQ(model->Variations->size(), 6u);
  // Card i shows the animal of entry i; every animal is on exactly two cards.
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // Variations holds indices into the view's items, one for each card in grid order.
    EXPECT_EQ(cards[i]->AnimalName(), View()->items[static_cast<std::size_t>((*model->Variations)[i])].key);
    EXPECT_EQ(cards[i]->CurrentState(), Card::State::Closed);
  }
  EXPECT_EQ(Pairs().size(), 3u);
  EXPECT_TRUE(Contains(Played(), "appear"));
}

TEST_F(RememberAnimalsTest, APairStaysFoundWithItsNameWhileAMissTurnsBack) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  const auto pairs = Pairs();
  // Drops the opening sounds, so the counts below belong to the two mismatched cards.
  Played();
  // Two different animals: both turn back 1.5 s after their turns ended.
  TapCard(pairs[0].first);
  app->RunSeconds(kTurn);
  TapCard(pairs[1].first);
  app->RunSeconds(kTurn);
  // Both cards have finished turning and stay face up for a while before they turn back.
  EXPECT_EQ(CountIn(Card::State::Opened), 2);
  app->RunSeconds(1.5f);
  EXPECT_EQ(CountIn(Card::State::Closed), 6);
  auto clips = Played();
  EXPECT_EQ(CountOf(clips, "card-flip"), 2);
  EXPECT_EQ(CountOf(clips, "card-flip-back"), 2);
  // Characters may be absent or empty; both mean that no pair has been found.
  EXPECT_FALSE(Model()->Characters && !Model()->Characters->empty());

  FindPair(pairs[2]);
  app->RunSeconds(1);
  EXPECT_EQ(pairs[2].first->CurrentState(), Card::State::Successful);
  EXPECT_EQ(pairs[2].second->CurrentState(), Card::State::Successful);
  ASSERT_TRUE(Model()->Characters);
  // One entry is stored for a pair, not one for each of its cards.
  EXPECT_EQ(*Model()->Characters, std::vector<std::string>{pairs[2].first->Name()});
  EXPECT_EQ(View()->title->text, Common::Localization::Localization::GetValue("gameObject." + pairs[2].first->AnimalName()));
  EXPECT_FALSE(View()->title->text.empty());
  clips = Played();
  EXPECT_EQ(CountOf(clips, "success"), 1);
  EXPECT_EQ(CountOf(clips, "game-object-" + pairs[2].first->AnimalName() + "-en"), 1);
}

TEST_F(RememberAnimalsTest, TheSecondCardOfAPairTappedWhileTheFirstStillTurnsCountsThePairOnce) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  const auto pairs = Pairs();
  Played();
  // A tap takes three frames: the partner is tapped long before the first card has turned.
  TapCard(pairs[0].first);
  // No wait for kTurn here, unlike FindPair: the second tap has to arrive during the first turn.
  TapCard(pairs[0].second);
  // The same back tapped again while its card turns does nothing.
  TapCard(pairs[0].second);
  app->RunSeconds(2);
  EXPECT_EQ(*Model()->Characters, std::vector<std::string>{pairs[0].first->Name()});
  const auto clips = Played();
  EXPECT_EQ(CountOf(clips, "success"), 1);
  // Three taps, but only two flips: the repeated tap made no sound of its own.
  EXPECT_EQ(CountOf(clips, "card-flip"), 2);
  EXPECT_EQ(CountOf(clips, "card-flip-back"), 0);
  EXPECT_EQ(CountIn(Card::State::Successful), 2);
  EXPECT_EQ(CountIn(Card::State::Closed), 4);
}

TEST_F(RememberAnimalsTest, AThirdCardTappedWhileTwoAreOpenIsNotComparedAndTurnsBack) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  const auto pairs = Pairs();
  TapCard(pairs[0].first);
  app->RunSeconds(kTurn);
  TapCard(pairs[1].first);
  // Much shorter than the 1.5 s that a mismatched pair stays open, so two cards are still face up
  // at the next tap.
  app->RunSeconds(0.2f);
  // The partner of the first card, tapped while two are open.
  TapCard(pairs[0].second);
  app->RunSeconds(kTurn);
  // It would match the first card, so a comparison would have marked it as found.
  EXPECT_NE(pairs[0].second->CurrentState(), Card::State::Successful);
  app->RunSeconds(1.6f);
  EXPECT_EQ(CountIn(Card::State::Closed), 6);
  EXPECT_FALSE(Model()->Characters && !Model()->Characters->empty());
}

TEST_F(RememberAnimalsTest, AFoundCardsPictureSaysItsNameAgainButNotRightAfterATitle) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  const auto pairs = Pairs();
  FindPair(pairs[0]);
  // Lets the title shown for finding the pair run out, as it would block the next one.
  app->RunSeconds(1.5f);
  Played();
  Engine::Node* face = pairs[0].first->GetNode()->Find("Face");
  // A found card lies face up, so the tap goes to its face; TapCard would aim at the back.
  TapNode(face);
  auto clips = Played();
  EXPECT_TRUE(Contains(clips, "click-1") || Contains(clips, "click-2") || Contains(clips, "click-3") || Contains(clips, "click-4"));
  // Within 0.3 s of that title another tap shows none.
  EXPECT_FALSE(View()->canShowTitle);
  EXPECT_FALSE(View()->ShowTitle(pairs[0].first->AnimalName()));
  // Longer than the 0.3 s block, so titles are allowed again. The name is looked for only now,
  // among the sounds played since the tap's own click was read.
  app->RunSeconds(0.4f);
  EXPECT_TRUE(Contains(Played(), "game-object-" + pairs[0].first->AnimalName() + "-en"));
  EXPECT_TRUE(View()->canShowTitle);
}

TEST_F(RememberAnimalsTest, FindingEveryPairEndsTheRoundAndDealsTheNext) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  const std::string background = *Model()->Background;
  for (const auto& pair : Pairs()) FindPair(pair);
  EXPECT_EQ(Model()->Characters->size(), 3u);
  app->RunSeconds(1);
  ASSERT_TRUE(Controller()->levelCompleted);
  ASSERT_TRUE(RunUntilRound(1, 1));
  EXPECT_TRUE(Contains(Played(), "complete"));
  // This sound belongs to a fifth round that raises the level; an ordinary round ends with
  // "complete" alone.
  EXPECT_FALSE(Contains(Played(), "level-up"));
  auto model = Model();
  EXPECT_TRUE(model->HasProgress);
  EXPECT_FALSE(model->Characters && !model->Characters->empty());
  EXPECT_EQ(CountIn(Card::State::Closed), 6);
  EXPECT_EQ(model->Variations->size(), 6u);
}

TEST_F(RememberAnimalsTest, EveryFifthRoundRaisesTheLevelWithFallingAnimalsUpToLevelThree) {
  struct Case {
    int level;
    int nextLevel;
    bool celebrated;
  };
  // Level 4 is the highest: its fifth round leads back to the first round of level 4, without
  // falling animals.
  const Case cases[] = {{1, 2, true}, {3, 4, true}, {4, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Steps count from 0, so step 4 is the fifth round.
    ASSERT_NO_FATAL_FAILURE(OpenGame(OnePairLeft(c.level, 4)));
    // All pairs but one are restored as found: 4 of 6 cards on level 1, 16 of 18 on level 4.
    EXPECT_EQ(CountIn(Card::State::Successful), static_cast<int>(Cards().size()) - 2);
    Played();
    // OnePairLeft deals the pairs in order and leaves the last one open, so back() is the missing
    // pair.
    FindPair(Pairs().back());
    // The cards vanish 2 s after the last title; the celebration waits 2 s more before it rains.
    app->RunSeconds(5.5f);
    int falling = 0;
    for (auto* animal : View()->AnimalContainer()->GetComponentsInChildren<FallingDownAnimation>(true)) {
      falling += animal->GetNode()->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(falling > 0, c.celebrated);
    EXPECT_EQ(Contains(Played(), "level-up"), c.celebrated);
    // Step 0 is expected in each case, since a fifth round starts the count again even where the
    // level stays.
    ASSERT_TRUE(RunUntilRound(c.nextLevel, 0));
    Engine::Node* grid = View()->Grid(c.nextLevel);
    EXPECT_TRUE(grid->ActiveSelf());
    EXPECT_EQ(Cards().size(), static_cast<std::size_t>(grid->ChildCount()));
    // The next case then opens the game anew, with its own progress written over what this one
    // stored.
    Restart();
  }
}

TEST_F(RememberAnimalsTest, LeavingAndComingBackShowsTheSameDealWithItsFoundPairs) {
  ASSERT_NO_FATAL_FAILURE(OpenGame(Progress{2, 3}));
  const auto pairs = Pairs();
  FindPair(pairs[1]);
  app->RunSeconds(1.5f);
  // A copy of the model's contents, to compare with after the restart.
  const auto saved = *Model();
  Restart();
  // No progress is passed, so the game has to take up what was stored before the restart.
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  auto model = Model();
  EXPECT_EQ(model->Level, 2);
  EXPECT_EQ(model->Step, 3);
  EXPECT_EQ(model->Background, saved.Background);
  EXPECT_EQ(model->Variations, saved.Variations);
  EXPECT_EQ(model->Characters, saved.Characters);
  const std::vector<Card*> cards = Cards();
  ASSERT_EQ(cards.size(), 8u);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // A single pair was found, so entry 0 is the whole list; exactly its two cards must be face
    // up.
    const bool found = cards[i]->Name() == (*saved.Characters)[0];
    EXPECT_EQ(cards[i]->CurrentState(), found ? Card::State::Successful : Card::State::Closed) << i;
    EXPECT_EQ(cards[i]->GetNode()->Find("Face")->ActiveSelf(), found) << i;
  }
}

TEST_F(RememberAnimalsTest, ARoundLeftWithEveryPairFoundEndsWhenItIsOpenedAgain) {
  Progress left = OnePairLeft(2, 1);
  // OnePairLeft(2, 1) marks keys 0 to 2 of its four pairs as found; key 3 completes the round.
  left.characters->push_back(AnimalKeys()[3]);
  ASSERT_NO_FATAL_FAILURE(OpenGame(left));
  EXPECT_EQ(CountIn(Card::State::Successful), 8);
  // Reached without a single tap: opening the game must notice by itself that nothing is left to
  // find.
  ASSERT_TRUE(RunUntilRound(2, 2));
  EXPECT_TRUE(Contains(Played(), "complete"));
}

}  // namespace
}  // namespace Pebblix::Minigames::RememberAnimals::Testing
