/*
 * Builds the continue popup and lists the pictures its blocks can show. Tile names come from the
 * scene classes, and the paths are made with the controller's own BlockName, so the list and the
 * later lookup agree on spelling. MakeContinuePopup creates the blocks first, then the view that
 * refers to them, then the controller that gets the view, the picture list and both button clicks.
 */
#include "minigames/popups/continue_popup_content.h"

#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/widgets/button.h"
#include "minigames/popups/continue_popup_controller.h"
#include "minigames/popups/continue_popup_view.h"
#include "scene/content/widget_content.h"
#include "scene/content/scene_content.h"
#include "scene/navigation/scene_class.h"

namespace Pebblix::Popup {
namespace {

using namespace Scene::Content;

constexpr Engine::Vec2 kPanelSize{1240, 720};
constexpr Engine::Vec2 kBlockSize{400, 400};
// Blocks centred at -290 and 290 and 400 wide leave a gap of 180 between them.
constexpr float kBlockX = 290;
constexpr float kBlockY = 5;
constexpr float kBadgeDiameter = 150;
constexpr float kBadgeOffset = 160;

// Home Decoration keeps the house it is decorating as the model's location.
constexpr const char* kLocationGame = "HomeDecoration";
// These spellings go into the picture paths. The lookup compares whole names, so a house finds its
// picture only if the model's location has the same text, letter case aside.
constexpr const char* kHouses[] = {"mashroom", "space", "candy", "castle", "beach"};

std::string TileName(const Scene::SceneClass* game) {
  const std::string suffix = "Scene";
  const std::string& scene = game->sceneName;
  // Cuts a trailing "Scene", so "HomeDecorationScene" becomes "HomeDecoration". A name that is
  // just "Scene" is kept whole, as cutting it would leave nothing.
  return scene.size() > suffix.size() && scene.compare(scene.size() - suffix.size(), suffix.size(), suffix) == 0
             ? scene.substr(0, scene.size() - suffix.size())
             : scene;
}

Engine::Image* MakeBlock(Engine::Node* panel, const std::string& name, float x, const std::string& badgeIcon,
                         const std::string& labelKey) {
  // White until the controller shows the tile's picture.
  Engine::Image* block = Scene::Content::MakeRect(panel, name, {x, kBlockY}, kBlockSize, Engine::Color::White());
  block->preserveAspect = true;
  // MakeContinuePopup fetches this Button without a null check, so each block must have one.
  block->GetNode()->AddComponent<Engine::Button>();
  MakeBadge(block->GetNode(), "Badge", badgeIcon, {kBadgeOffset, -kBadgeOffset}, kBadgeDiameter);
  MakeLocalizedLabel(panel, name + "Label", labelKey, {x, kBlockY - kBlockSize.y / 2 - 52}, {kBlockSize.x + 60, 64}, 44);
  return block;
}

}  // namespace

std::vector<std::string> ContinueBlockPictures() {
  std::vector<std::string> paths;
  auto add = [&](const std::string& tile, const std::string& location) {
    for (const char* format : {ContinuePopupController::blockLeftFormat, ContinuePopupController::blockRightFormat}) {
      paths.push_back(kContinueBlockFolder + ContinuePopupController::BlockName(format, tile, location));
    }
  };
  for (const Scene::SceneClass* game : Scene::SceneClasses::Minigames()) {
    const std::string tile = TileName(game);
    // The pair without a location is listed for every game. Home Decoration adds two pictures for
    // each of five houses, 12 paths in all.
    add(tile, "");
    if (tile == kLocationGame) {
      for (const char* house : kHouses) add(tile, house);
    }
  }
  return paths;
}

ContinuePopupView* MakeContinuePopup(Engine::Node* layer) {
  PopupFrame frame = MakePopupFrame(layer, "ContinuePopup", kPanelSize);
  MakeLocalizedLabel(frame.panel, "Title", "popup.continue.title", {0, kPanelSize.y / 2 - 92}, {900, 84}, 54);
  Engine::Image* left = MakeBlock(frame.panel, "ContinueButton", -kBlockX, kPlayIcon, "popup.continue.continue");
  Engine::Image* right = MakeBlock(frame.panel, "NewGameButton", kBlockX, kRestartIcon, "popup.continue.newGame");

  auto* view = frame.root->AddComponent<ContinuePopupView>();
  view->LeftBlockImage = left;
  view->RightBlockImage = right;
  auto* controller = frame.root->AddComponent<ContinuePopupController>();
  controller->SetView(view);
  // Must be filled before the popup is first opened: SetBlock looks only in this list and leaves a
  // block unchanged when the name is not there.
  controller->sprites = ContinueBlockPictures();
  left->GetNode()->GetComponent<Engine::Button>()->OnClick.Subscribe(controller, [controller] {
    controller->OnContinueButtonClick();
  });
  right->GetNode()->GetComponent<Engine::Button>()->OnClick.Subscribe(controller, [controller] {
    controller->OnNewGameButtonClick();
  });
  return view;
}

}  // namespace Pebblix::Popup
