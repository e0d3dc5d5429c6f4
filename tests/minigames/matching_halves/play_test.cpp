// Playing through drags: the right picture completes the object and a new round follows; misses
// fly back; nothing takes input while it appears or once the round is won.
#include "matching_halves_fixture.h"

#include "common/localization/localization.h"
#include "engine/core/log.h"
#include "engine/ui/draw_pass.h"
#include "engine/ui/text.h"
#include "minigames/celebrations/fireworks_controller.h"
#include "minigames/matching_halves/matching_halves_scene.h"

namespace Pebblix::Minigames::MatchingHalves::Testing {
namespace {

TEST_F(MatchingHalvesTest, TheRightPictureCompletesTheObjectIsNamedAndANewRoundBegins) {
  ASSERT_NO_FATAL_FAILURE(OpenRound());
  ASSERT_EQ(Spots().size(), 4u);
  Item* right = RightItem();
  ASSERT_TRUE(right);
  const std::string key = right->GetNode()->Name();
  // Place and picture show the object from opposite sides.
  EXPECT_EQ(ThePlace()->halfImage->fillAmount, 0.5f);
  EXPECT_EQ(right->Image()->fillAmount, 0.5f);
  EXPECT_NE(ThePlace()->halfImage->fillOrigin, right->Image()->fillOrigin);

  DragToPlace(right);
  EXPECT_TRUE(right->successfullyPlaced);
  EXPECT_EQ(right->GetNode()->Parent(), PlaceImage());
  EXPECT_TRUE(Controller()->StepCompleted);
  EXPECT_TRUE(HelpLocked());
  const auto heard = Played();
  EXPECT_TRUE(Contains(heard, "success"));
  EXPECT_TRUE(Contains(heard, "game-object-" + key + "-en"));
  EXPECT_EQ(View()->title.title->text, Common::Localization::Localization::GetValue("gameObject." + key));
  EXPECT_FALSE(View()->title.title->text.empty());
  // It settles on the place at full size.
  app->RunSeconds(0.8f);
  EXPECT_LT(Engine::Vec2::Distance(right->Transform().Position(), PlaceImage()->Transform().Position()), 1.0f);
  EXPECT_NEAR(right->Transform().LossyScale().x, 1.0f, 0.01f);

  const MatchingHalvesController* first = Controller();
  ASSERT_TRUE(app->RunUntil([&] { return Controller()->fireworks->GetNode()->ActiveSelf(); }, 2));
  EXPECT_TRUE(Contains(Played(), "complete"));
  ASSERT_TRUE(RunUntilNextRound(first));
  EXPECT_FALSE(Controller()->StepCompleted);
  EXPECT_FALSE(Controller()->fireworks->GetNode()->ActiveSelf());
  EXPECT_TRUE(RightItem());
  // The game keeps nothing: the menu will not offer to continue it.
  EXPECT_FALSE(Model()->HasProgress);
}

TEST_F(MatchingHalvesTest, AMissFliesBackToItsSpotShrunkWithTheDropSound) {
  ASSERT_NO_FATAL_FAILURE(OpenRound());
  struct Case {
    const char* what;
    bool right;
    Engine::Vec2 offset;  // from the place, in world units
  };
  // The right picture counts only within two of its radii (0.9 × 420 / 2 each) of the place.
  const Case cases[] = {{"a wrong picture right on the place", false, {0, 0}},
                        {"the right picture too far away", true, {400, -150}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Item* item = c.right ? RightItem() : WrongItem();
    ASSERT_TRUE(item);
    InitialPlace* spot = item->GetNode()->Parent()->GetComponent<InitialPlace>();
    const Engine::Vec2 rest = item->Transform().Position();
    const Engine::Vec2 target = PlaceImage()->Transform().Position() + c.offset;
    app->Drag(app->ScreenCenter(item->GetNode()), Engine::Camera::Main()->WorldToScreenPoint(target), 0.4f);
    EXPECT_FALSE(item->successfullyPlaced);
    EXPECT_FALSE(Controller()->StepCompleted);
    EXPECT_TRUE(Contains(Played(), "drag-end"));
    app->RunSeconds(1.2f);
    EXPECT_EQ(item->GetNode()->Parent(), spot->GetNode());
    EXPECT_LT(Engine::Vec2::Distance(item->Transform().Position(), rest), 1.0f);
    EXPECT_NEAR(item->Transform().LocalScale().x, Item::kMissedScale.x, 0.01f);
    EXPECT_FALSE(HelpLocked());
  }
}

TEST_F(MatchingHalvesTest, PicturesTakeNoInputWhileTheyAppearNorOnceTheRoundIsWon) {
  ASSERT_NO_FATAL_FAILURE(OpenBeforeTheRowFills());
  // The row has been filled; its pictures are still appearing.
  ASSERT_TRUE(app->RunUntil([&] { return RightItem() && !HelpLocked(); }, 3));
  Item* early = RightItem();
  ASSERT_TRUE(early->waitingForAppear);
  const Engine::Vec2 rest = early->Transform().AnchoredPosition();
  DragToPlace(early);
  EXPECT_FALSE(early->successfullyPlaced);
  EXPECT_TRUE(UnderItsSpot(early));
  EXPECT_LT(Engine::Vec2::Distance(early->Transform().AnchoredPosition(), rest), 1.0f);

  ASSERT_TRUE(RunUntilRowTakesInput());
  DragToPlace(RightItem());
  ASSERT_TRUE(Controller()->StepCompleted);
  Played();
  Item* late = WrongItem();
  ASSERT_TRUE(late);
  const Engine::Vec2 lateRest = late->Transform().Position();
  DragToPlace(late);
  EXPECT_LT(Engine::Vec2::Distance(late->Transform().Position(), lateRest), 1.0f);
  EXPECT_TRUE(UnderItsSpot(late));
  EXPECT_FALSE(Contains(Played(), "drag-end"));
}

TEST_F(MatchingHalvesTest, WithOneObjectEveryPictureFitsButThePlaceTakesOneAndTheOtherFingerGoesHome) {
  ASSERT_NO_FATAL_FAILURE(OpenBeforeTheRowFills());
  // Before the row is filled, the list shrinks to one object: every spot shows it.
  View()->gameItems.resize(1);
  ASSERT_TRUE(RunUntilRowTakesInput());
  const std::vector<Item*> items = RowItems();
  for (Item* item : items) EXPECT_TRUE(Fits(item));
  // Two fingers carry two copies onto the place; the first let go wins the round.
  const Engine::Vec2 target = Engine::Camera::Main()->WorldToScreenPoint(PlaceImage()->Transform().Position());
  const Engine::Vec2 a = app->ScreenCenter(items[0]->GetNode());
  const Engine::Vec2 b = app->ScreenCenter(items[1]->GetNode());
  Events()->InjectPointerDown(1, a);
  Events()->InjectPointerDown(2, b);
  app->RunFrame();
  for (int step = 1; step <= 10; ++step) {
    const float t = step / 10.0f;
    Events()->InjectPointerMove(1, a + (target - a) * t);
    Events()->InjectPointerMove(2, b + (target - b) * t);
    app->RunFrame();
  }
  Events()->InjectPointerUp(1, target);
  app->RunFrame();
  EXPECT_TRUE(items[0]->successfullyPlaced);
  EXPECT_TRUE(Controller()->StepCompleted);
  Events()->InjectPointerUp(2, target);
  app->RunFrame();
  EXPECT_FALSE(items[1]->successfullyPlaced);
  EXPECT_EQ(ThePlace()->placedItem.Get(), items[0]);
  // The second copy is not left where it was let go.
  EXPECT_TRUE(UnderItsSpot(items[1]));
  EXPECT_FALSE(items[1]->Dragged());
}

TEST_F(MatchingHalvesTest, APictureCaughtWhileFlyingBackKeepsItsSpot) {
  ASSERT_NO_FATAL_FAILURE(OpenRound());
  Item* item = WrongItem();
  InitialPlace* spot = item->GetNode()->Parent()->GetComponent<InitialPlace>();
  const Engine::Vec2 rest = item->Transform().AnchoredPosition();
  DragToPlace(item);
  app->RunFrames(3);
  ASSERT_TRUE(item->Returning());
  // Caught in mid-flight and let go at once.
  const Engine::Vec2 now = Engine::Camera::Main()->WorldToScreenPoint(item->Transform().Position());
  app->Drag(now, now + Engine::Vec2{0, -40}, 0.2f);
  app->RunSeconds(1.5f);
  EXPECT_EQ(item->GetNode()->Parent(), spot->GetNode());
  EXPECT_LT(Engine::Vec2::Distance(item->Transform().AnchoredPosition(), rest), 1.0f);
}

TEST_F(MatchingHalvesTest, ASavedProgressForThisGameIsDroppedWithAWarning) {
  auto model = Model();
  model->HasProgress = true;
  model->Level = 7;
  model->Step = 3;
  Engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(OpenRound());
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "keeps none"));
  EXPECT_FALSE(Model()->HasProgress);
  EXPECT_EQ(Model()->Level, 1);
  // Kept so when the app opens again.
  TapNode(Controller()->GetNode()->Find("BackButton"));
  ASSERT_TRUE(RunUntilScene("MainScene", 10));
  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_FALSE(Model()->HasProgress);
}

TEST_F(MatchingHalvesTest, AStillRoundDrawsNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenRound());
  app->RunSeconds(3);
  int drawn = 0;
  for (int i = 0; i < 60; ++i) {
    app->RunFrame();
    drawn += app->Drawing()->DrewLastFrame() ? 1 : 0;
  }
  EXPECT_EQ(drawn, 0);
}

}  // namespace
}  // namespace Pebblix::Minigames::MatchingHalves::Testing
