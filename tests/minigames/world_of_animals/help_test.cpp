// The help hand: when it is refused, its travel from the offered animal to its place with a
// translucent copy, and the lock that every finger on an animal holds for itself.
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/input/event_system.h"
#include "minigames/base/operation_table.h"
#include "minigames/world_of_animals/location_preview.h"
#include "minigames/world_of_animals/world_of_animals_clips.h"
#include "world_of_animals_fixture.h"

namespace Pebblix::Minigames::WorldOfAnimals::Testing {
namespace {

class WorldOfAnimalsHelpTest : public WorldOfAnimalsTest {
 protected:
  void SetUp() override {
    WorldOfAnimalsTest::SetUp();
    SetProgress({5, 0, std::vector<std::string>{"whale", "albatross", "octopus"}, "whale"});
    ASSERT_NO_FATAL_FAILURE(OpenGame());
  }
  bool HelpRunning() const { return Controller()->HelpAnimator()->IsInState(0, "Help"); }
  Engine::Node* Hand() const { return View()->HandImage->GetNode(); }
};

TEST_F(WorldOfAnimalsHelpTest, HelpIsRefusedWhileTheTitleCardShowsAndWhileTheMapMoves) {
  // The title card is up and no animal is offered yet.
  EXPECT_TRUE(Locked());
  Controller()->OnHelpButtonClick();
  app->RunFrames(3);
  EXPECT_FALSE(HelpRunning());
  EXPECT_EQ(Controller()->helpHandState, HelpHandState::Hidden);
  // The view's last animal placed: the map is moving on.
  ASSERT_NO_FATAL_FAILURE(PlaceTheView());
  app->RunSeconds(1.2f);
  ASSERT_TRUE(TheMap()->changingView);
  EXPECT_TRUE(Locked());
  Controller()->OnHelpButtonClick();
  app->RunFrames(3);
  EXPECT_FALSE(HelpRunning());
  EXPECT_EQ(Controller()->helpHandState, HelpHandState::Hidden);
}

TEST_F(WorldOfAnimalsHelpTest, TheHandCarriesACopyOfTheOfferedAnimalToItsPlace) {
  ASSERT_TRUE(WaitForOffer());
  TapNode(View()->helpButton.Get());
  app->RunFrames(3);
  ASSERT_TRUE(HelpRunning());
  EXPECT_EQ(Controller()->helpHandState, HelpHandState::GotoAnimal);
  EXPECT_EQ(Controller()->activeAnimalPos, Offered()->Transform().Position());
  EXPECT_EQ(Controller()->activePlacePos, PlaceOf("whale")->Transform().Position());
  app->RunSeconds(Clips::kHelpGotoPlaceAt);
  EXPECT_EQ(Controller()->helpHandState, HelpHandState::GotoPlace);
  Engine::Node* ghost = Hand()->Find("Ghost");
  ASSERT_TRUE(ghost);
  EXPECT_EQ(ghost->GetComponent<Engine::Image>()->sprite, Offered()->GetNode()->GetComponent<Engine::Image>()->sprite);
  app->RunSeconds(Clips::kHelpSeconds);
  EXPECT_EQ(Controller()->helpHandState, HelpHandState::Hidden);
  EXPECT_FALSE(Controller()->activeAnimal.Get());
  app->RunFrames(2);
  EXPECT_FALSE(Hand()->Find("Ghost"));
}

TEST_F(WorldOfAnimalsHelpTest, AHintWithoutAShownPlaceWarnsAndNeverStarts) {
  ASSERT_TRUE(WaitForOffer());
  PlaceOf("whale")->SetActive(false);
  Engine::LogCapture log;
  Controller()->OnHelpButtonClick();
  app->RunFrames(3);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "OnHelpAnimationStarted() AnimalItem place cannot be null"));
  EXPECT_FALSE(HelpRunning());
  EXPECT_EQ(Controller()->helpHandState, HelpHandState::Hidden);
  // A later moment of a stale animation does not send the hand anywhere.
  Controller()->OnHelpAnimationGotoPlace();
  EXPECT_EQ(Controller()->helpHandState, HelpHandState::Hidden);
  EXPECT_FALSE(Hand()->Find("Ghost"));
}

TEST_F(WorldOfAnimalsHelpTest, EachFingerOnTheAnimalHoldsTheLockUntilItLetsGo) {
  ASSERT_TRUE(WaitForOffer());
  const Engine::Vec2 at = app->ScreenCenter(Offered()->GetNode());
  Events()->InjectPointerDown(1, at);
  app->RunFrames(2);
  Events()->InjectPointerDown(2, at);
  app->RunFrames(2);
  EXPECT_TRUE(Locked());
  // The second finger lets go while the first still holds the animal.
  Events()->InjectPointerUp(2, at);
  app->RunFrames(2);
  EXPECT_TRUE(Locked());
  Events()->InjectPointerUp(1, at);
  app->RunFrames(2);
  EXPECT_FALSE(Locked());
  // Its appear animation is off for good once touched.
  EXPECT_FALSE(Offered()->Animator->Enabled());
}

TEST(WorldOfAnimalsClipsTest, EveryOperationTheClipsCallHasAHandler) {
  struct Case {
    std::shared_ptr<Engine::AnimatorController> clip;
    std::function<bool(const std::string&)> handles;
  };
  const Case cases[] = {
      {Clips::HelpAnimation(), [](const std::string& n) { return WorldOfAnimalsController::Operations().Handles(n); }},
      {Clips::AnimalAnimation(), [](const std::string& n) { return AnimalItem::Operations().Handles(n); }},
      {Clips::PreviewAnimation(), [](const std::string& n) { return LocationPreview::Operations().Handles(n); }},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> names = ClipEventNames(*c.clip);
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names) EXPECT_TRUE(c.handles(name)) << name;
  }
}

}  // namespace
}  // namespace Pebblix::Minigames::WorldOfAnimals::Testing
