// Playing through drags and taps: a whole level of five patterns, misses, names, the cards.
#include "what_comes_next_fixture.h"

#include <set>

#include "common/localization/localization.h"
#include "engine/core/log.h"
#include "engine/ui/draw_pass.h"
#include "engine/ui/text.h"
#include "minigames/celebrations/falling_down_animation.h"

namespace Pebblix::Minigames::WhatComesNext::Testing {
namespace {

// Drives the game with injected fingers and reads the outcome from the model, the nodes, the
// sounds and the title. Most tests begin with OpenPattern(), after which the cards can be dragged;
// the test of appearing cards stops earlier on purpose. Solving a pattern brings a new controller,
// so a test keeps the old pointer to notice the change and fetches the cards and places again
// afterwards. The last test needs no app and checks the choice of cards alone.
TEST_F(WhatComesNextTest, FivePatternsMakeALevelEachOnceOnOneBackgroundThenTheCelebrationAndANewLevel) {
  ASSERT_NO_FATAL_FAILURE(OpenPattern());
  const std::string background = *Model()->Background;
  std::set<int> patterns;
  for (int step = 0; step < WhatComesNextView::maxStep; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(Model()->Step, step);
    EXPECT_EQ(*Model()->Background, background);
    EXPECT_FALSE(Model()->HasProgress);
    // The set swallows repeats, so a pattern shown twice would leave it smaller than the number of
    // steps.
    patterns.insert(View()->steps[step]);
    // Every distinct picture of the row is among the cards, and no card comes twice.
    std::set<std::string> cards;
    for (Item* card : Cards()) EXPECT_TRUE(cards.insert(card->GetNode()->Name()).second);
    for (Place* place : Places()) EXPECT_TRUE(cards.count(place->itemKey)) << place->itemKey;
    Item* right = RightCard();
    ASSERT_TRUE(right);
    // Kept for its address: the next pattern is there once the finder returns another controller.
    const WhatComesNextController* before = Controller();
    DragOnto(right, QuestionPlace()->GetNode());
    ASSERT_TRUE(right->successfullyPlaced);
    // The solved place stops being a question mark, so the finder has nothing left to return.
    EXPECT_FALSE(QuestionPlace());
    EXPECT_TRUE(Contains(Played(), "success"));
    // After the last step no pattern follows directly, because the celebration comes first; that
    // wait is done below the loop.
    if (step + 1 < WhatComesNextView::maxStep) {
      ASSERT_TRUE(RunUntilNextPattern(before));
    }
  }
  EXPECT_EQ(patterns.size(), static_cast<std::size_t>(WhatComesNextView::maxStep));
  // The fifth: falling pictures, then a new level from its first pattern.
  const WhatComesNextController* last = Controller();
  ASSERT_TRUE(app->RunUntil([&] { return Controller()->levelAnimator->Enabled(); }, 10));
  EXPECT_TRUE(Model()->NextState);
  app->RunSeconds(1.5f);
  int falling = 0;
  for (auto* picture : View()->ItemsContainer()->GetComponentsInChildren<FallingDownAnimation>(true)) {
    falling += picture->GetNode()->ActiveSelf() ? 1 : 0;
  }
  EXPECT_GT(falling, 0);
  EXPECT_TRUE(Contains(Played(), "complete"));
  ASSERT_TRUE(RunUntilNextPattern(last));
  EXPECT_EQ(Model()->Step, 0);
  EXPECT_FALSE(Model()->NextState);
  EXPECT_NE(*Model()->Background, background);
}

TEST_F(WhatComesNextTest, AMissSlidesBackToItsSlotWithTheDropSound) {
  ASSERT_NO_FATAL_FAILURE(OpenPattern());
  struct Case {
    const char* what;
    bool right;
    Engine::Vec2 offset;
  };
  // The right card counts only within two of its radii (220 / 2 each) of the question mark.
  const Case cases[] = {{"a wrong card right on the question mark", false, {0, 0}},
                        {"the right card too far away", true, {0, -250}}};
  // Two radii make 220, so the offset of 250 misses by 30. Both cases share one pattern, so the
  // first card must be home again before the second drag begins.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Item* card = c.right ? RightCard() : WrongCard();
    ASSERT_TRUE(card);
    DragOnto(card, QuestionPlace()->GetNode(), c.offset);
    EXPECT_FALSE(card->successfullyPlaced);
    EXPECT_TRUE(Contains(Played(), "drag-end"));
    // The shadow is still faded right after the release and has its full alpha again once the card
    // is back.
    EXPECT_LT(card->shadowImage->color.a, 1.0f);
    app->RunSeconds(1);
    EXPECT_TRUE(InItsSlot(card));
    // The slot is the card's parent by now, so an anchored position near zero means that the slide
    // has ended and not merely that the card was attached.
    EXPECT_LT(Engine::Vec2::Distance(card->Transform().AnchoredPosition(), {0, 0}), 1.0f);
    EXPECT_EQ(card->shadowImage->color.a, 1.0f);
    EXPECT_TRUE(QuestionPlace());
  }
}

TEST_F(WhatComesNextTest, TapsSayTheNamesAndTheQuestionMarkAnswersWithItsSound) {
  ASSERT_NO_FATAL_FAILURE(OpenPattern());
  Item* card = WrongCard();
  ASSERT_TRUE(card);
  // A word still playing is not started again, so the row picture tapped first names another.
  Place* shown = nullptr;
  for (Place* place : Places()) {
    if (!place->QuestionMark() && place->itemKey != card->GetNode()->Name()) shown = place;
  }
  ASSERT_TRUE(shown);
  TapNode(shown->GetNode());
  auto heard = Played();
  EXPECT_TRUE(Contains(heard, "game-object-" + shown->itemKey + "-en"));
  // The tap also writes the localized name into the title, looked up by the same key as the spoken
  // word.
  EXPECT_EQ(View()->title.title->text, Common::Localization::Localization::GetValue("gameObject." + shown->itemKey));
  TapNode(QuestionPlace()->GetNode());
  EXPECT_TRUE(Contains(Played(), "question"));
  TapNode(card->GetNode());
  EXPECT_TRUE(Contains(Played(), "game-object-" + card->GetNode()->Name() + "-en"));
}

TEST_F(WhatComesNextTest, ASecondCardHeldWhenThePatternIsSolvedGoesBackToItsSlot) {
  ASSERT_NO_FATAL_FAILURE(OpenPattern());
  Item* right = RightCard();
  Item* other = WrongCard();
  // Injected pointers use screen points, so the world position of the question mark goes through
  // the camera first.
  const Engine::Vec2 target = Engine::Camera::Main()->WorldToScreenPoint(QuestionPlace()->Transform().Position());
  const Engine::Vec2 a = app->ScreenCenter(right->GetNode());
  const Engine::Vec2 b = app->ScreenCenter(other->GetNode());
  const Engine::Vec2 away = b + Engine::Vec2{0, -120};
  Events()->InjectPointerDown(1, a);
  Events()->InjectPointerDown(2, b);
  app->RunFrame();
  // Ten frames take t from 0.1 to 1.0 for both fingers, so both cards are under way at the same
  // time; at step 5 each finger is halfway.
  for (int step = 1; step <= 10; ++step) {
    const float t = step / 10.0f;
    Events()->InjectPointerMove(1, a + (target - a) * t);
    Events()->InjectPointerMove(2, b + (away - b) * t);
    app->RunFrame();
  }
  Events()->InjectPointerUp(1, target);
  // This frame between the two releases lets the pattern be solved while finger 2 still holds its
  // card.
  app->RunFrame();
  ASSERT_TRUE(Controller()->StepCompleted);
  Events()->InjectPointerUp(2, away);
  app->RunSeconds(0.5f);
  EXPECT_TRUE(InItsSlot(other));
  EXPECT_FALSE(other->Dragged());
}

TEST_F(WhatComesNextTest, ACardTakesNoInputWhileItAppears) {
  ASSERT_NO_FATAL_FAILURE(OpenBeforeTheRowFills());
  // RightCard() is null until the row has its question mark, so this waits for the short time when
  // help is unlocked but the cards are still appearing.
  ASSERT_TRUE(app->RunUntil([&] { return RightCard() && !HelpLocked(); }, 4));
  Item* card = RightCard();
  // Without this check a card that had already appeared would make the test look at the wrong
  // moment.
  ASSERT_TRUE(card->waitingForAppear);
  DragOnto(card, QuestionPlace()->GetNode());
  EXPECT_FALSE(card->successfullyPlaced);
  EXPECT_TRUE(InItsSlot(card));
}

TEST_F(WhatComesNextTest, ASavedStateThatDoesNotFitIsRepairedWithAWarning) {
  struct Case {
    const char* what;
    int step;
    std::vector<int> order;
    std::string background;
  };
  // Each case spoils one value and keeps the other two valid, so the warning can be traced to it:
  // step 9 is past the last step, the order 0, 0, 1, 2, 3 lacks pattern 4, and background 7 is
  // outside 0 to 3.
  const Case cases[] = {{"a step past the level", 9, {4, 3, 2, 1, 0}, "1"},
                        {"an order that repeats a pattern", 2, {0, 0, 1, 2, 3}, "2"},
                        {"a background that does not exist", 1, {1, 0, 2, 3, 4}, "7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto model = Model();
    model->Step = c.step;
    model->Variations = c.order;
    model->Background = c.background;
    // The capture starts before the scene opens, because the repair happens during opening.
    Engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(OpenPattern());
    EXPECT_GT(log.Count(Engine::LogLevel::Warning), 0u);
    EXPECT_GE(Model()->Step, 0);
    EXPECT_LT(Model()->Step, WhatComesNextView::maxStep);
    // Sorting makes the check accept whichever order the repair chose, as long as each pattern
    // occurs once.
    std::vector<int> sorted = *Model()->Variations;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
    const std::string b = *Model()->Background;
    EXPECT_TRUE(b == "0" || b == "1" || b == "2" || b == "3") << b;
    // Leaving for the main menu makes the next case open the game anew with its own saved state.
    Controller()->OnBackToMainMenuButtonClick();
    ASSERT_TRUE(RunUntilScene("MainScene", 10));
  }
}

TEST_F(WhatComesNextTest, AStillPatternDrawsNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenPattern());
  // Gives the animations left over from opening time to end before the frames are counted.
  app->RunSeconds(3);
  int drawn = 0;
  for (int i = 0; i < 60; ++i) {
    app->RunFrame();
    drawn += app->Drawing()->DrewLastFrame() ? 1 : 0;
  }
  EXPECT_EQ(drawn, 0);
}

TEST(WhatComesNextCardsTest, TheCardsAreThePatternsPicturesThenOthersFromTheEndEachOnce) {
  using GameItem = WhatComesNextView::GameItem;
  auto items = [](std::initializer_list<const char*> keys) {
    std::vector<GameItem> list;
    // The choice of cards is compared by key, so the picture can stay null.
    for (const char* key : keys) list.push_back({nullptr, key});
    return list;
  };
  auto keys = [](const std::vector<GameItem>& list) {
    std::vector<std::string> k;
    for (const GameItem& item : list) k.push_back(item.key);
    return k;
  };
  struct Case {
    std::vector<GameItem> row;
    std::vector<GameItem> all;
    std::vector<std::string> cards;
  };
  const Case cases[] = {
      // The last two of the list are in the row: they are skipped, not repeated.
      {items({"k", "l", "l", "k", "l", "l"}), items({"a", "b", "c", "k", "l"}), {"k", "l", "c", "b"}},
      {items({"a", "b", "c", "a", "b", "c"}), items({"a", "b", "c", "d", "e"}), {"a", "b", "c", "e"}},
      // Too short a list to fill the cards without repeats.
      {items({"a", "a", "b", "a", "a", "b"}), items({"a", "b"}), {"a", "b", "b", "a"}},
  };
  // Of four cards, the row gives its distinct keys in order of appearance, and the rest come from
  // the end of the list. In the first case k and l are taken, l and k are skipped from the end,
  // then c and b follow. In the last case the list has nothing new, so b and a come again.
  for (const Case& c : cases) EXPECT_EQ(keys(WhatComesNextView::CardCandidates(c.row, c.all, 4)), c.cards);
}

}  // namespace
}  // namespace Pebblix::Minigames::WhatComesNext::Testing
