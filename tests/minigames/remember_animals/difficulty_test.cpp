// The difficulty button and popup of the game: a chosen level starts at its first round, and a
// round that is ending cannot lose the chosen level to its own next round.
#include "remember_animals_fixture.h"

#include "minigames/remember_animals/difficulty_popup.h"

namespace Pebblix::Minigames::RememberAnimals::Testing {
namespace {

constexpr const char* kRoot = "Canvas/RememberAnimalsController";
constexpr const char* kPopup = "Canvas/RememberAnimalsController/Popups/DifficultyPopup";

class RememberAnimalsDifficultyTest : public RememberAnimalsTest {
 protected:
  DifficultyPopupView* Popup() const {
    Engine::Node* node = app->FindNode(kPopup);
    return node ? node->GetComponent<DifficultyPopupView>() : nullptr;
  }
  bool PopupShown() const { return app->FindNode(kPopup)->ActiveSelf(); }
  void TapDifficultyButton() { ASSERT_TRUE(app->TapNode(std::string(kRoot) + "/DifficultyButton")); }
  void ChooseAndConfirm(int level) {
    ASSERT_TRUE(app->TapNode(std::string(kPopup) + "/Panel/Slider/Stop" + std::to_string(level)));
    app->RunSeconds(0.3f);
    ASSERT_TRUE(app->TapNode(std::string(kPopup) + "/Panel/PlayButton"));
  }
};

TEST_F(RememberAnimalsDifficultyTest, AChosenLevelStartsAtItsFirstRoundWithANewDeal) {
  ASSERT_NO_FATAL_FAILURE(OpenGame(Progress{2, 3}));
  FindPair(Pairs()[0]);
  TapDifficultyButton();
  app->RunSeconds(0.6f);
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(Popup()->NearestLevel(), 2);
  ChooseAndConfirm(3);
  ASSERT_TRUE(RunUntilRound(3, 0, 4));
  auto model = Model();
  EXPECT_TRUE(model->HasProgress);
  EXPECT_FALSE(model->Characters && !model->Characters->empty());
  EXPECT_TRUE(View()->level4x3->ActiveSelf());
  EXPECT_EQ(Cards().size(), 12u);
}

TEST_F(RememberAnimalsDifficultyTest, WhileARoundEndsTheButtonOpensNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenGame(OnePairLeft(1, 2)));
  FindPair(Pairs().back());
  app->RunSeconds(1);
  ASSERT_TRUE(Controller()->levelCompleted);
  TapDifficultyButton();
  app->RunSeconds(0.6f);
  EXPECT_FALSE(PopupShown());
  ASSERT_TRUE(RunUntilRound(1, 3));
}

TEST_F(RememberAnimalsDifficultyTest, ALevelConfirmedWhileTheRoundEndsIsTheOneThatIsPlayed) {
  ASSERT_NO_FATAL_FAILURE(OpenGame(OnePairLeft(1, 4)));
  // The popup was opened while the last card still turned.
  TapCard(Pairs().back().first);
  app->RunSeconds(kTurn);
  TapCard(Pairs().back().second);
  TapDifficultyButton();
  app->RunSeconds(1.5f);
  ASSERT_TRUE(Controller()->levelCompleted);
  ASSERT_TRUE(PopupShown());
  // Confirmed during the celebration of the fifth round, which would store level 2.
  app->RunSeconds(2.5f);
  ChooseAndConfirm(4);
  ASSERT_TRUE(RunUntilRound(4, 0, 8));
  app->RunSeconds(8);
  EXPECT_EQ(Model()->Level, 4);
  EXPECT_EQ(Model()->Step, 0);
  EXPECT_TRUE(View()->level6x3->ActiveSelf());
}

}  // namespace
}  // namespace Pebblix::Minigames::RememberAnimals::Testing
