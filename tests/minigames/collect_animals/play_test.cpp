// Playing through taps and swipes: the strips start apart with the same animals on the same
// pages, turning the lower strip to the upper one's page collects that animal, and after the
// success panel the collected animal stays on its page while the strips scatter.
#include <gtest/gtest.h>

#include <set>

#include "common/localization/localization.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/paged_scroll_rect.h"
#include "minigames/base/operation_table.h"
#include "minigames/base/title_pair.h"
#include "minigames/collect_animals/animal_page.h"
#include "minigames/collect_animals/collect_animals_clips.h"
#include "minigames/collect_animals/collect_animals_controller.h"
#include "minigames/collect_animals/success_handler.h"
#include "tests/minigames/game_fixture.h"

namespace Pebblix::Minigames::CollectAnimals::Testing {
namespace {

using Scene::MinigameScene::CollectAnimalsController;

class CollectAnimalsTest : public Minigames::Testing::GameTest {
 protected:
  CollectAnimalsTest() : GameTest("CollectAnimalsScene", "CollectAnimalsController") {}

  CollectAnimalsController* Controller() const { return Find<CollectAnimalsController>(); }
  Engine::PagedScrollRect* Top() const { return Controller()->View()->TopScrollSnap.Get(); }
  Engine::PagedScrollRect* Bottom() const { return Controller()->View()->BottomScrollSnap.Get(); }
  SuccessHandler* Panel() const { return Controller()->successHandler.Get(); }
  Engine::Node* NodeNamed(const std::string& path) const { return Controller()->GetNode()->Find(path); }

  static std::vector<AnimalPage*> PagesOf(const Engine::PagedScrollRect* strip) {
    std::vector<AnimalPage*> pages;
    Engine::Node* content = strip->content.Get();
    for (int i = 0; i < content->ChildCount(); ++i) pages.push_back(content->Child(i)->GetComponent<AnimalPage>());
    return pages;
  }
  static std::string NameOnPage(const Engine::PagedScrollRect* strip, int page) { return PagesOf(strip)[page]->PageName; }

  void OpenGame() {
    ASSERT_NO_FATAL_FAILURE(OpenThroughLoading());
    ASSERT_TRUE(Controller());
    ASSERT_TRUE(Controller()->Active());
  }

  // Taps the lower strip's arrow the short way round until it rests on the upper strip's page.
  void TurnBottomToTop() {
    const int pages = Controller()->maxAnimals;
    const int ahead = ((Top()->CurrentPage() - Bottom()->CurrentPage()) % pages + pages) % pages;
    const char* arrow = ahead * 2 <= pages ? "BottomScrollSnapNext" : "BottomScrollSnapPrevious";
    const int taps = ahead * 2 <= pages ? ahead : pages - ahead;
    for (int i = 0; i < taps; ++i) {
      TapNode(NodeNamed(arrow));
      app->RunSeconds(0.5f);
    }
  }

  // Every page shows a packaged picture, and pages at the same position show the same animal.
  void ExpectStripsMatch() {
    const auto top = PagesOf(Top());
    const auto bottom = PagesOf(Bottom());
    ASSERT_EQ(top.size(), bottom.size());
    std::set<std::string> names;
    for (std::size_t i = 0; i < top.size(); ++i) {
      EXPECT_EQ(top[i]->PageName, bottom[i]->PageName) << "page " << i;
      EXPECT_TRUE(top[i]->PageImage()->sprite) << top[i]->PageName;
      EXPECT_EQ(top[i]->PageImage()->sprite, bottom[i]->PageImage()->sprite);
      EXPECT_TRUE(Controller()->loadedSprites.count(top[i]->PageName)) << top[i]->PageName;
      names.insert(top[i]->PageName);
    }
    EXPECT_EQ(names.size(), top.size()) << "an animal is on two pages";
  }
};

TEST_F(CollectAnimalsTest, TheStripsStartApartWithTheSameAnimalsOnTheSamePages) {
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    if (run > 0) {
      ASSERT_NO_FATAL_FAILURE(Restart());
    }
    ASSERT_NO_FATAL_FAILURE(OpenGame());
    EXPECT_EQ(Top()->PageCount(), 10);
    EXPECT_NE(Top()->CurrentPage(), Bottom()->CurrentPage());
    ExpectStripsMatch();
    EXPECT_FALSE(Panel()->Showing());
  }
  // Nothing is saved: the menu never offers to continue.
  EXPECT_FALSE(Model()->HasProgress);
}

TEST_F(CollectAnimalsTest, TurningTheLowerStripToTheUpperOnesPageCollectsThatAnimal) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  const int page = Top()->CurrentPage();
  const std::string name = NameOnPage(Top(), page);
  Played();
  ASSERT_NO_FATAL_FAILURE(TurnBottomToTop());
  ASSERT_EQ(Bottom()->CurrentPage(), page);
  const auto heard = Played();
  EXPECT_TRUE(Contains(heard, "page-turn"));
  EXPECT_TRUE(Contains(heard, "success"));
  const std::string animal = CollectAnimalsController::GetAnimalNameFromPageName(name);
  const std::string word = SpeechPath("Sounds/speech/{0}/objects/game-object-{1}-{0}", animal);
  EXPECT_TRUE(Contains(heard, word.substr(word.rfind('/') + 1))) << word;

  // The animal on the page at rest, not some other child of the strip, is the one collected.
  ASSERT_TRUE(Panel()->Showing());
  ASSERT_TRUE(Controller()->successfulSprite);
  EXPECT_EQ(Controller()->successfulSprite->name, name);
  EXPECT_EQ(Panel()->image->sprite, PagesOf(Top())[page]->PageImage()->sprite);
  EXPECT_EQ(Panel()->title->text, Common::Localization::Localization::GetValue("gameObject." + animal));
  EXPECT_FALSE(Panel()->title->text.empty());

  // The panel takes the taps meant for the strips while it shows.
  TapNode(NodeNamed("TopScrollSnapNext"));
  app->RunSeconds(0.5f);
  EXPECT_EQ(Top()->CurrentPage(), page);

  app->RunSeconds(Clips::kSuccessSeconds + 0.8f);
  EXPECT_FALSE(Panel()->Showing());
  EXPECT_NE(Top()->CurrentPage(), Bottom()->CurrentPage());
  EXPECT_NE(Top()->CurrentPage(), page);
  EXPECT_EQ(NameOnPage(Top(), page), name);
  ExpectStripsMatch();

  // And the next animal can be collected the same way.
  const int next = Top()->CurrentPage();
  ASSERT_NO_FATAL_FAILURE(TurnBottomToTop());
  ASSERT_TRUE(Panel()->Showing());
  EXPECT_EQ(Controller()->successfulSprite->name, NameOnPage(Top(), next));
}

TEST_F(CollectAnimalsTest, ASwipeTurnsAStripAndOnlyMatchingRestingStripsCollect) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  const int before = Bottom()->CurrentPage();
  Engine::Node* strip = Bottom()->GetNode();
  Played();
  // A quick swipe to the left brings the next page.
  const Engine::Vec2 centre = app->ScreenCenter(strip);
  app->Drag(centre + Engine::Vec2{120, 0}, centre - Engine::Vec2{120, 0}, 0.15f);
  app->RunSeconds(0.8f);
  const int pages = Controller()->maxAnimals;
  EXPECT_EQ(Bottom()->CurrentPage(), (before + 1) % pages);
  EXPECT_TRUE(Contains(Played(), "page-turn"));
  EXPECT_EQ(Panel()->Showing(), Bottom()->CurrentPage() == Top()->CurrentPage());
}

TEST_F(CollectAnimalsTest, TheHelpHandGoesToTheArrowThatTurnsTheLowerStripTheShortWay) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  const int pages = Controller()->maxAnimals;
  const int ahead = ((Top()->CurrentPage() - Bottom()->CurrentPage()) % pages + pages) % pages;
  Engine::Node* arrow = NodeNamed(ahead * 2 <= pages ? "BottomScrollSnapNext" : "BottomScrollSnapPrevious");
  TapNode(NodeNamed("Help/HelpButton"));
  app->RunSeconds(1.2f);
  Engine::Image* hand = Controller()->View()->HandImage.Get();
  EXPECT_LT(Engine::Vec2::Distance(hand->Transform().Position(), arrow->GetComponent<Engine::Button>()->Transform().Position()), 40.f);
}

TEST_F(CollectAnimalsTest, BirdsAndEaglesAreNamedAsTheirKind) {
  const struct {
    const char* page;
    const char* name;
  } cases[] = {{"bird-3", "bird"}, {"bird-1", "bird"}, {"eagle-2", "eagle"}, {"bear", "bear"}, {"polar-bear", "polar-bear"},
               {"birdy", "birdy"}};
  for (const auto& c : cases) EXPECT_EQ(CollectAnimalsController::GetAnimalNameFromPageName(c.page), c.name);
}

TEST_F(CollectAnimalsTest, TheClipsCallOnlyOperationsTheirComponentsHave) {
  for (const std::string& name : ClipEventNames(*Clips::HelpAnimation())) {
    EXPECT_TRUE(CollectAnimalsController::Operations().Handles(name)) << name;
  }
  for (const std::string& name : ClipEventNames(*Clips::SuccessAnimation())) {
    EXPECT_EQ(name, Clips::Events::kSuccessFinished);
  }
}


TEST_F(CollectAnimalsTest, ASavedMarkOfProgressIsDroppedSoTheMenuNeverOffersToContinue) {
  // A save from elsewhere says the game has progress; it keeps none.
  Model()->HasProgress = true;
  Model()->Level = 7;
  Engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  EXPECT_FALSE(Model()->HasProgress);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "CollectAnimalsScene: saved progress for a game that keeps none was dropped"));
  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_FALSE(Model()->HasProgress);
}

}  // namespace
}  // namespace Pebblix::Minigames::CollectAnimals::Testing
