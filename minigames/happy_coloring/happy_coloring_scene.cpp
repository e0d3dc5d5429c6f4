/*
 * Builds the colouring scene in code: a root with the view and the controller, then the board with
 * the drawing, the pencils, the palettes, the picture of the finished drawing and the buttons. The
 * view and the controller are added first because the Make functions fill in their fields. A click
 * on a palette or on retry goes to the controller, while the drawing takes its own taps. The root
 * is switched on as the last step, when the references are in place. The registry receives the
 * builder together with the function that lists the assets.
 */
#include "minigames/happy_coloring/happy_coloring_scene.h"

#include <array>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/vector_ui/vector_image.h"
#include "engine/widgets/button.h"
#include "engine/widgets/circle_graphic.h"
#include "engine/widgets/toggle.h"
#include "engine/widgets/toggle_group.h"
#include "minigames/celebrations/celebration_content.h"
#include "minigames/drawings/drawing_finale.h"
#include "minigames/drawings/drawing_set.h"
#include "minigames/happy_coloring/happy_coloring_clips.h"
#include "minigames/happy_coloring/happy_coloring_controller.h"
#include "minigames/happy_coloring/item.h"
#include "minigames/happy_coloring/pencil.h"
#include "scene/content/click_wiring.h"
#include "scene/content/game_content.h"
#include "scene/content/palette.h"
#include "scene/content/scene_content.h"
#include "scene/content/widget_content.h"

namespace Pebblix::Minigames::HappyColoring {
namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vec2;
using Scene::MinigameScene::HappyColoringController;
using Scene::MinigameScene::HappyColoringView;
namespace Content = Scene::Content;

constexpr const char* kSceneName = "HappyColoringScene";
constexpr const char* kPencilPicture = "Textures/games/happyColoring/pencil";
constexpr const char* kPalettePictures[] = {"Textures/games/happyColoring/palette-0", "Textures/games/happyColoring/palette-1",
                                            "Textures/games/happyColoring/palette-2"};
constexpr const char* kTapClip = "Sounds/fx/pop";
constexpr const char* kSuccessClip = "Sounds/fx/success";
constexpr const char* kCompleteClip = "Sounds/fx/level-up";

const Color kSky = Color::FromHex(0xFFF4E0);
const Color kCheckRing = Color::FromHex(0xFF7A1A);
const Color kPaper = Color::FromHex(0xFFFFFF);

// MakePalettes indexes kPalettePictures and MakePencils the rows of kPencilColors up to this
// count, so a further palette needs a picture, a row of colours and a higher count together.
constexpr int kPaletteCount = 3;
constexpr int kPencilCount = 8;
// Per palette, pencil 0 (the bottom one) first.
constexpr std::array<std::array<std::uint32_t, kPencilCount>, kPaletteCount> kPencilColors{{
    {0xE53935, 0xFB8C00, 0xFDD835, 0x43A047, 0x29B6F6, 0x1E63D6, 0x8E24AA, 0x795548},
    {0xF48FB1, 0xFFCC80, 0xFFF59D, 0xA5D6A7, 0x81D4FA, 0xB39DDB, 0xCE93D8, 0xD7CCC8},
    {0xB71C1C, 0xFFB300, 0xC0CA33, 0x00897B, 0x283593, 0xD81B60, 0x2E7D32, 0xF5C6A5},
}};

// The drawing between the left column and the pencils; sized for 4:3, the narrowest screen.
constexpr Vec2 kBoardPosition{-40, -20};
constexpr float kBoardSize = 800;
constexpr float kDrawingInset = 30;
// Pencils down the right edge, touching it; each at least a finger high.
constexpr Vec2 kPencilSize{300, 120};
// Half the height of the pencil column. Eight pencils of 120 fill it exactly, 8 * 120 = 960 = 2 *
// 480, so a change to the number or the height of the pencils has to be carried over here.
constexpr float kPencilTop = 480;
// The left column, from the left edge.
constexpr float kColumnX = 140;
// Measured from the middle of the left edge, whereas kRetryPosition counts from the bottom left
// corner: the two y values cannot be compared directly.
constexpr Vec2 kPicturePosition{kColumnX, 300};
constexpr float kPictureSize = 170;
// The height of the middle palette, not of the first: palette p sits at -40 + 150 - 150 * p, which
// gives 110, -40 and -190.
constexpr float kToggleTop = -40;
constexpr float kToggleStep = 150;
constexpr float kToggleSize = 130;
// 20 more than the swatch, so a border of 10 stays free on each side, as wide as the ring is
// thick.
constexpr float kCheckSize = 150;
constexpr Vec2 kRetryPosition{kColumnX, 80};
constexpr float kRetrySize = 130;

// Lays the pencils out from the top of a column at the right edge and puts their toggles in one
// group. The view keeps the column node and collects the Pencil components from it later.
void MakePencils(Node* root, HappyColoringView* view) {
  Node* column = Content::MakeNode(root, "Pencils", {0, 0}, {kPencilSize.x, 2 * kPencilTop}, {1, 0.5f}, {1, 0.5f});
  view->pencils = column;
  auto* group = column->AddComponent<Engine::ToggleGroup>();
  auto controller = Clips::PencilAnimation();
  auto sprite = Engine::TextureCache::Instance().Load(kPencilPicture, kPencilSize);
  // The last child is pencil 0, so the children go from the top pencil down.
  for (int child = 0; child < kPencilCount; ++child) {
    // Child 0 is pencil 7 with its centre at -60, and child 7 is pencil 0 at -900, just above the
    // column's lower end at -960.
    const int index = kPencilCount - 1 - child;
    // Each pencil sticks out a little further than the one above: a fan of pencils.
    const float x = -8.0f * child;
    Node* node = Content::MakeNode(column, "Pencil" + std::to_string(index),
                                   {x, -kPencilSize.y * (child + 0.5f)}, kPencilSize, {1, 1}, {1, 0.5f});
    // A fully transparent image the size of the node takes the taps; the visible art below has its
    // raycastTarget off, so the tap area does not depend on it.
    auto* hit = node->AddComponent<Engine::Image>();
    hit->color = Color(1, 1, 1, 0);
    Engine::Image* art = Content::MakeImage(node, Clips::kPencilArt, kPencilPicture, {0, 0}, kPencilSize);
    art->raycastTarget = false;
    auto* toggle = node->AddComponent<Engine::Toggle>();
    toggle->targetGraphic = art;
    toggle->transition = Engine::Selectable::Transition::None;
    toggle->SetGroup(group);
    node->AddComponent<Engine::Animator>(controller);
    auto* pencil = node->AddComponent<Pencil>();
    pencil->image = art;
    // Entry p of both lists belongs to palette p. The sprite is the same in all three and the
    // colour alone differs: pencil 0 gets 0xE53935, 0xF48FB1 and 0xB71C1C.
    for (int p = 0; p < kPaletteCount; ++p) {
      pencil->Sprites.push_back(sprite);
      pencil->Colors.push_back(Color::FromHex(kPencilColors[p][index]));
    }
  }
}

// Builds one toggle per palette, in palette order, and reports its changes to the controller.
void MakePalettes(Node* root, HappyColoringView* view, HappyColoringController* controller) {
  Node* column = Content::MakeNode(root, "ColorToggles", {kColumnX, 0}, {kCheckSize, 3 * kToggleStep}, {0, 0.5f});
  view->ToggleCanvasGroup = column->AddComponent<Engine::CanvasGroup>();
  auto* group = column->AddComponent<Engine::ToggleGroup>();
  const Engine::Ref<HappyColoringController> self(controller);
  for (int p = 0; p < kPaletteCount; ++p) {
    Node* node = Content::MakeNode(column, "Palette" + std::to_string(p), {0, kToggleTop + kToggleStep - kToggleStep * p},
                                   {kCheckSize, kCheckSize});
    // Created before the swatch, so the ring is the earlier sibling and the swatch lies over its
    // middle.
    Node* ring = Node::Create("Checkmark", node);
    ring->Transform().Stretch();
    auto* check = ring->AddComponent<Engine::CircleGraphic>();
    check->thickness = 10;
    check->color = kCheckRing;
    check->raycastTarget = false;
    Engine::Image* swatch = Content::MakeImage(node, "Swatch", kPalettePictures[p], {0, 0}, {kToggleSize, kToggleSize});
    auto* toggle = node->AddComponent<Engine::Toggle>();
    toggle->targetGraphic = swatch;
    toggle->checkmark = check;
    toggle->SetGroup(group);
    // Palette 0 is just the starting state, set silently; when a model is applied, the view
    // switches on the saved palette in the same silent way.
    toggle->SetIsOnWithoutNotify(p == 0);
    const Engine::Ref<Engine::Toggle> me(toggle);
    // The handler ignores the new value, so it runs for a toggle going off as well as for one
    // going on. Both references are checked because the controller or the toggle may be gone by
    // the time a change arrives.
    toggle->OnValueChanged.Subscribe(controller, [self, me](bool) {
      if (self && me) self->OnToggleColorClick(me.Get());
    });
    // The position in this list is the palette index that the view saves and checks, so the order
    // must match the palette numbers.
    view->colorToggles.push_back(toggle);
  }
}

// Creates the paper, the animator of the whole board and, inside it, the node that both paints the
// drawing and receives its taps.
void MakeBoard(Node* root, HappyColoringController* controller) {
  Node* board = Content::MakeNode(root, "Board", kBoardPosition, {kBoardSize, kBoardSize});
  Content::MakeRect(board, "Paper", {0, 0}, {kBoardSize, kBoardSize}, kPaper)->raycastTarget = false;
  controller->levelAnimator = board->AddComponent<Engine::Animator>(Drawings::LevelAnimation());
  // Left off while building, as is the item's own animator below; Item turns its own on when the
  // drawing is finished.
  controller->levelAnimator->SetEnabled(false);
  // 800 - 2 * 30 = 740, so the drawing keeps clear of the paper's edge.
  const float side = kBoardSize - 2 * kDrawingInset;
  Node* node = Content::MakeNode(board, "Item", {0, 0}, {side, side});
  // Starts invisible; Item fades this group in after a level has loaded.
  node->AddComponent<Engine::CanvasGroup>()->alpha = 0;
  auto* drawing = node->AddComponent<Engine::VectorImage>();
  auto* item = node->AddComponent<Item>();
  item->drawing = drawing;
  item->animator = node->AddComponent<Engine::Animator>(Clips::SuccessAnimation());
  item->animator->SetEnabled(false);
  item->tapClip = Content::LoadClip(kTapClip);
  item->successClip = Content::LoadClip(kSuccessClip);
}

void Build() {
  Node* root = Content::MakeGameRoot("HappyColoringController", kSky);
  auto* view = root->AddComponent<HappyColoringView>();
  auto* controller = root->AddComponent<HappyColoringController>();
  controller->SetView(view);
  controller->completeClip = Content::LoadClip(kCompleteClip);

  MakeBoard(root, controller);
  MakePencils(root, view);
  MakePalettes(root, view, controller);
  Node* picture = Content::MakeNode(root, "ItemImage", kPicturePosition, {kPictureSize, kPictureSize}, {0, 0.5f});
  view->itemImage = picture->AddComponent<Engine::Image>();
  view->itemImage->raycastTarget = false;
  view->itemImage->preserveAspect = true;
  // Flattens the table of names level by level into one list of paths. Only paths are stored here;
  // the view picks the one to show by the drawing's name.
  for (const auto& row : view->spriteNames) {
    for (const std::string& name : row) view->itemSprites.push_back(Drawings::PicturePath(name));
  }
  view->FinalItemContainer = Drawings::MakeRain(root);

  const Engine::Ref<HappyColoringController> self(controller);
  Content::CallOnClick(Content::MakeIconButton(root, "RetryButton", Content::kRestartIcon, kRetryPosition, kRetrySize, {0, 0}),
                       controller, &HappyColoringController::OnRetryButtonClick);
  Content::CallOnClick(Content::MakeBackButton(root), controller, &HappyColoringController::OnBackToMainMenuButtonClick);
  // Has to stay last: components that start on activation then find the view, the pencils and the
  // palettes already set.
  root->SetActive(true);
}

}  // namespace

// Collects the paths the scene uses: the shared drawing assets, the constants above, the two
// button icons and the celebration's own list. A new path constant used by the builder belongs
// here too.
std::vector<std::string> HappyColoringAssets() {
  std::vector<std::string> paths = Drawings::Assets();
  for (const char* path : {kPencilPicture, kTapClip, kSuccessClip, kCompleteClip, Content::kRestartIcon, Content::kBackIcon}) {
    paths.emplace_back(path);
  }
  for (const char* path : kPalettePictures) paths.emplace_back(path);
  for (const std::string& path : CelebrationAssets()) paths.push_back(path);
  return paths;
}

void RegisterHappyColoringScene() {
  // HappyColoringAssets is passed as a function and not called here, so the list is made when the
  // registry asks for it.
  Engine::SceneRegistry::Register({kSceneName, [](Engine::Scene&) { Build(); }, HappyColoringAssets});
}

}  // namespace Pebblix::Minigames::HappyColoring
