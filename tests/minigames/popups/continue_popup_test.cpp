// The continue popup's block pictures: named after the tile and, for games that keep one, the
// location of the saved model; a picture that does not exist leaves the block as it was.
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "minigames/popups/continue_popup_content.h"
#include "minigames/popups/continue_popup_controller.h"
#include "minigames/popups/i_banner.h"
#include "scene/content/widget_content.h"
#include "tests/scene/main/shell_fixture.h"

namespace Pebblix::Testing {
namespace {

using Popup::ContinuePopupController;

// A tile that only records what the popup asks of it.
class FakeTile : public Engine::Component, public Popup::IBanner {
 public:
  // The popup gets the tile's own node, and the node's name decides which pictures it looks for.
  // OpenFor can therefore pose as any game by renaming the node.
  Engine::Node* BannerNode() const override { return GetNode(); }
  // The popup shares this model with the test, so a location set on it before opening is the one
  // the popup sees.
  std::shared_ptr<Common::Model::MinigameModel> BannerModel() const override { return model; }
  // Each start adds one entry, true to continue and false for a new game. Comparing the whole list
  // therefore catches a second start as well as a wrong choice.
  void StartMinigame(bool continueGame) override { starts.push_back(continueGame); }
  std::shared_ptr<Common::Model::MinigameModel> model = std::make_shared<Common::Model::MinigameModel>();
  std::vector<bool> starts;
};

// Tile and location are both put in lower case, so "HomeDecoration" with "Castle" gives
// homedecoration_castle. An empty location drops its underscore as well, leaving
// homedecoration_left and not a double underscore.
TEST(ContinueBlockName, IsTheTileNameInLowerCaseWithTheLocation) {
  struct Case {
    const char* tile;
    const char* location;
    const char* left;
  };
  const Case cases[] = {
      {"AnimalPuzzles", "", "pic_continue_or_new_game_animalpuzzles_left@3x~iphone"},
      {"HomeDecoration", "Castle", "pic_continue_or_new_game_homedecoration_castle_left@3x~iphone"},
      {"HomeDecoration", "", "pic_continue_or_new_game_homedecoration_left@3x~iphone"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ContinuePopupController::BlockName(ContinuePopupController::blockLeftFormat, c.tile, c.location), c.left);
  }
  EXPECT_EQ(ContinuePopupController::BlockName(ContinuePopupController::blockRightFormat, "ClapHands", ""),
            "pic_continue_or_new_game_claphands_right@3x~iphone");
}

class ContinuePopupTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The scene has to be registered before Open can load it by name. The tile sits on the canvas
    // and the popup on a layer of its own, which is why the two are found under different roots.
    Engine::SceneRegistry::Register({"PopupScene",
                                     [](Engine::Scene&) {
                                       Scene::Content::MakeCamera(Engine::Color::White());
                                       Engine::Node* canvas = Scene::Content::MakeCanvas("Canvas");
                                       Scene::Content::MakeNode(canvas, "Tile", {0, 0}, {100, 100})->AddComponent<FakeTile>();
                                       Engine::Node* layer = Scene::Content::MakePopupLayer();
                                       Popup::MakeContinuePopup(layer);
                                       Scene::Content::FinishPopupLayer(layer);
                                     },
                                     nullptr});
    Open("PopupScene");
    tile = Find("Canvas/Tile")->GetComponent<FakeTile>();
    view = Find("Popups/ContinuePopup")->GetComponent<Popup::ContinuePopupView>();
  }
  // A block without a picture gives an empty string, so the comparison fails with a readable
  // message instead of following a null sprite.
  std::string Shown(const Engine::Ref<Engine::Image>& block) const {
    return block->sprite ? block->sprite->name : std::string();
  }
  // The name and the location must be in place before Open, which chooses the pictures from them.
  // Passing no location also clears the one left by an earlier call, since the same tile and model
  // serve the whole test.
  void OpenFor(const std::string& tileName, std::optional<std::string> location) {
    tile->GetNode()->SetName(tileName);
    tile->model->Location = std::move(location);
    view->Open(tile);
    app->RunFrame();
  }
  // Both pointers are borrowed from the open scene, so they hold only as long as PopupScene stays
  // loaded.
  FakeTile* tile = nullptr;
  Popup::ContinuePopupView* view = nullptr;
};

TEST_F(ContinuePopupTest, ShowsThePicturesOfTheTileAndItsLocationAndKeepsThemForAnUnknownOne) {
  if (!HasAssets()) GTEST_SKIP() << "needs the packaged pictures";
  struct Case {
    const char* tile;
    std::optional<std::string> location;
    const char* left;
    const char* right;
  };
  // The order of the cases matters, because they all use the same popup. "Unknown" expects the
  // HomeDecoration pictures without a location because the case before it left them there, and
  // WorldOfAnimals then shows that a failed lookup does not stop later changes.
  const Case cases[] = {
      {"HomeDecoration", "castle", "pic_continue_or_new_game_homedecoration_castle_left@3x~iphone",
       "pic_continue_or_new_game_homedecoration_castle_right@3x~iphone"},
      {"HomeDecoration", std::nullopt, "pic_continue_or_new_game_homedecoration_left@3x~iphone",
       "pic_continue_or_new_game_homedecoration_right@3x~iphone"},
      // No such pictures: the blocks keep the last ones.
      {"Unknown", std::nullopt, "pic_continue_or_new_game_homedecoration_left@3x~iphone",
       "pic_continue_or_new_game_homedecoration_right@3x~iphone"},
      {"WorldOfAnimals", std::nullopt, "pic_continue_or_new_game_worldofanimals_left@3x~iphone",
       "pic_continue_or_new_game_worldofanimals_right@3x~iphone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    OpenFor(c.tile, c.location);
    EXPECT_EQ(Shown(view->LeftBlockImage), c.left);
    EXPECT_EQ(Shown(view->RightBlockImage), c.right);
  }
}

TEST_F(ContinuePopupTest, EachOpeningStartsWithoutAChoice) {
  OpenFor("AnimalPuzzles", std::nullopt);
  app->RunSeconds(0.5f);
  Tap("Popups/ContinuePopup/Panel/NewGameButton");
  ASSERT_TRUE(app->RunUntil([&] { return !view->GetNode()->ActiveSelf(); }, 2));
  // There is exactly one start, and its false means a new game, not a continued one.
  EXPECT_EQ(tile->starts, std::vector<bool>{false});
  // Opened again and closed without a choice: the earlier choice is not repeated.
  OpenFor("AnimalPuzzles", std::nullopt);
  app->RunSeconds(0.5f);
  Tap("Popups/ContinuePopup/Panel/CloseButton");
  ASSERT_TRUE(app->RunUntil([&] { return !view->GetNode()->ActiveSelf(); }, 2));
  // The list still has its single entry from the first opening. If the popup kept the old choice,
  // closing it would add another and give {false, false}.
  EXPECT_EQ(tile->starts, std::vector<bool>{false});
}

}  // namespace
}  // namespace Pebblix::Testing
