/*
 * Builds the game's node tree in code and lists the files it needs. Build makes the root with its
 * view and controller first, then hangs grids, title, flash, falling animals, buttons and popup
 * below it and stores the references those two work with. The animal keys tie the parts together:
 * one key names a picture, its speech files and an item of the view. Grids, card faces and the
 * flash start hidden, and the card and flash animators start disabled.
 */
#include "minigames/remember_animals/remember_animals_scene.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout_group.h"
#include "minigames/base/title_pair.h"
#include "minigames/celebrations/celebration_content.h"
#include "minigames/popups/difficulty_popup_content.h"
#include "minigames/remember_animals/card.h"
#include "minigames/remember_animals/difficulty_popup.h"
#include "minigames/remember_animals/remember_animals_clips.h"
#include "minigames/remember_animals/remember_animals_controller.h"
#include "scene/content/click_wiring.h"
#include "scene/content/game_content.h"
#include "scene/content/palette.h"
#include "scene/content/placeholder_format.h"
#include "scene/content/scene_content.h"
#include "scene/content/widget_content.h"

namespace Pebblix::Minigames::RememberAnimals {
namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vec2;
using Scene::MinigameScene::RememberAnimalsController;
using Scene::MinigameScene::RememberAnimalsView;
namespace Content = Scene::Content;

constexpr const char* kSceneName = "RememberAnimalsScene";
constexpr const char* kCardBack = "Textures/games/rememberAnimals/card-back";
constexpr const char* kCardFace = "Textures/games/rememberAnimals/card-face";
constexpr const char* kAnimalPicture = "Textures/objects/{0}";
constexpr const char* kStartClip = "Sounds/fx/appear";
constexpr const char* kFinishClip = "Sounds/fx/complete";
constexpr const char* kCompleteClip = "Sounds/fx/level-up";
constexpr const char* kFlipClip = "Sounds/fx/card-flip";
constexpr const char* kFlipBackClip = "Sounds/fx/card-flip-back";
constexpr const char* kSuccessClip = "Sounds/fx/success";

const Color kSky = Color::FromHex(0xCFE8F7);
const Color kTitleOutline = Color::FromHex(0x6A2C7A);
constexpr Vec2 kBackgroundSize{2400, 1080};
constexpr float kPictureShare = 0.72f;  // of the card's width, the animal on the face
constexpr float kFallingSize = 170;
constexpr float kFallingRowWidth = 1700;

// Build picks plans by index, so the order of kGrids is tied to the view's four grid fields.
// Columns times rows must be even to deal pairs: the grids hold 6, 8, 12 and 18 cards, or 3 to 9
// pairs.
struct GridPlan {
  const char* name;
  int columns;
  int rows;
  Vec2 cell;
  float spacing;
};
// Cards keep one shape (5:6); smaller grids get larger cards.
constexpr GridPlan kGrids[] = {
    {"Level3x2", 3, 2, {300, 360}, 30},
    {"Level4x2", 4, 2, {280, 336}, 30},
    {"Level4x3", 4, 3, {220, 264}, 24},
    {"Level6x3", 6, 3, {190, 228}, 18},
};

std::string AnimalPicture(const std::string& key) { return Content::FillPlaceholders(kAnimalPicture, {key}); }

// Makes one tappable side of a card. Aspect is not preserved, so the art takes the card's shape
// exactly, and stretching ties its size to the card's.
Engine::Button* MakeSide(Node* card, const char* name, const char* sprite, Vec2 cell) {
  Engine::Image* side = Content::MakeImage(card, name, sprite, {0, 0}, cell);
  side->preserveAspect = false;
  side->GetNode()->Transform().Stretch();
  auto* button = side->GetNode()->AddComponent<Engine::Button>();
  button->targetGraphic = side;
  return button;
}

void MakeCard(Node* grid, int index, const GridPlan& plan, const std::shared_ptr<Engine::AnimatorController>& clips) {
  Node* node = Content::MakeNode(grid, "Card" + std::to_string(index), {0, 0}, plan.cell);
  node->AddComponent<Engine::CanvasGroup>();
  auto* card = node->AddComponent<Card>();
  card->flipClip = Content::LoadClip(kFlipClip);
  card->flipBackClip = Content::LoadClip(kFlipBackClip);
  card->successClip = Content::LoadClip(kSuccessClip);
  // The handlers hold a Ref instead of the raw pointer, so a click after the card is destroyed
  // does nothing.
  const Engine::Ref<Card> self(card);
  MakeSide(node, Clips::kBack, kCardBack, plan.cell)->OnClick.Subscribe(card, [self] {
    if (self) self->OnCardBackClick();
  });
  Engine::Button* face = MakeSide(node, Clips::kFace, kCardFace, plan.cell);
  face->OnClick.Subscribe(card, [self] {
    if (self) self->OnCardImageClick();
  });
  // A square of 72% of the card's width: 216 on a 300 wide card, 136.8 on a 190 wide one.
  const float picture = plan.cell.x * kPictureShare;
  auto* image = Content::MakeNode(face->GetNode(), "Picture", {0, 0}, {picture, picture})->AddComponent<Engine::Image>();
  image->preserveAspect = true;
  // Taps must pass through the picture to the face's button.
  image->raycastTarget = false;
  card->cardImage = image;
  // A card starts face down, matching its initial Closed state.
  face->GetNode()->SetActive(false);
  // Added once the faces exist, so the animator finds what it drives; the reveal enables it.
  node->AddComponent<Engine::Animator>(clips)->SetEnabled(false);
}

Node* MakeGrid(Node* parent, const GridPlan& plan, const std::shared_ptr<Engine::AnimatorController>& clips) {
  // Gaps lie only between cells, hence one fewer than the columns or rows: the 3 by 2 grid is
  // 3*300 + 2*30 = 960 wide and 2*360 + 30 = 750 high.
  const Vec2 size{plan.columns * plan.cell.x + (plan.columns - 1) * plan.spacing,
                  plan.rows * plan.cell.y + (plan.rows - 1) * plan.spacing};
  Node* grid = Content::MakeNode(parent, plan.name, {0, 0}, size);
  auto* layout = grid->AddComponent<Engine::LayoutGroup>(Engine::LayoutGroup::Kind::Grid);
  layout->cellSize = plan.cell;
  layout->spacing = {plan.spacing, plan.spacing};
  layout->constraintCount = plan.columns;
  layout->childAlignment = Engine::LayoutGroup::Alignment::MiddleCenter;
  for (int i = 0; i < plan.columns * plan.rows; ++i) MakeCard(grid, i, plan, clips);
  // Hidden, since all four grids are built at the same centre and would overlap.
  grid->SetActive(false);
  return grid;
}

void MakeFallingAnimals(Node* container) {
  const auto& keys = AnimalKeys();
  const int count = static_cast<int>(keys.size());
  // Two staggered rows just above the top edge, each animal twice.
  for (int i = 0; i < 2 * count; ++i) {
    // With 12 keys, 24 pictures run from x = -850 to 850 in steps of about 73.9; dividing by 23
    // puts the last one exactly on the right end.
    const float x = -kFallingRowWidth / 2 + kFallingRowWidth * static_cast<float>(i) / static_cast<float>(2 * count - 1);
    // Even pictures are centred at 625, so their lower edge touches 540, half the background's
    // height; odd ones sit 120 higher.
    const float y = 540 + kFallingSize / 2 + static_cast<float>(i % 2) * 120.0f;
    const std::string& key = keys[static_cast<std::size_t>(i % count)];
    MakeFallingPicture(container, key, AnimalPicture(key), {x, y}, {kFallingSize, kFallingSize});
  }
}

void Build() {
  Node* root = Content::MakeGameRoot("RememberAnimalsController", kSky);
  auto* view = root->AddComponent<RememberAnimalsView>();
  auto* controller = root->AddComponent<RememberAnimalsController>();
  controller->SetView(view);
  controller->startGameClip = Content::LoadClip(kStartClip);
  controller->finishGameClip = Content::LoadClip(kFinishClip);
  controller->completeClip = Content::LoadClip(kCompleteClip);

  // The view chooses the picture when it loads the level.
  Engine::Image* background = Content::MakeRect(root, "Background", {0, 0}, kBackgroundSize, kSky);
  background->raycastTarget = false;
  view->backgroundImage = background;

  for (const std::string& key : AnimalKeys()) {
    // One load per animal serves all grids: the size asked for, 300 by 300, is the width of the
    // largest cell, more than the 216 its picture takes up.
    view->items.push_back({Engine::TextureCache::Instance().Load(AnimalPicture(key), {kGrids[0].cell.x, kGrids[0].cell.x}), key});
  }
  Node* grids = Node::Create("Grids", root);
  grids->Transform().Stretch();
  // All 44 cards share this one animator controller, while each has its own Animator.
  const auto clips = Clips::CardAnimation();
  view->level3x2 = MakeGrid(grids, kGrids[0], clips);
  view->level4x2 = MakeGrid(grids, kGrids[1], clips);
  view->level4x3 = MakeGrid(grids, kGrids[2], clips);
  view->level6x3 = MakeGrid(grids, kGrids[3], clips);

  TitleLook look;
  look.outlineColor = kTitleOutline;
  const TitlePair title = MakeTitlePair(root, look);
  view->title = title.title;
  view->titleOutline = title.outline;
  view->titleAnimator = title.animator;

  // The node's name is the path the celebration clip drives. It takes no raycasts because it is
  // stretched over the whole root and would otherwise catch taps meant for the cards.
  Engine::Image* flash = Content::MakeRect(root, Clips::kCompleteFlash, {0, 0}, {0, 0}, Color(1, 1, 1, 0));
  flash->GetNode()->Transform().Stretch();
  flash->raycastTarget = false;
  flash->GetNode()->SetActive(false);
  controller->animator = root->AddComponent<Engine::Animator>(Clips::CompleteAnimation());
  // Stays off until a level up to 3 ends its fifth round, when LevelCompletedC enables it and
  // fires its trigger.
  controller->animator->SetEnabled(false);

  Node* animals = Content::MakeNode(root, "AnimalContainer", {0, 0}, {0, 0});
  animals->Transform().Stretch();
  MakeFallingAnimals(animals);
  view->animalContainer = animals;

  const Engine::Ref<RememberAnimalsController> self(controller);
  Content::CallOnClick(Content::MakeBackButton(root), controller, &RememberAnimalsController::OnBackToMainMenuButtonClick);
  Content::CallOnClick(Content::MakeCornerButton(root, "DifficultyButton", Content::kStarIcon, {1, 1}, {-1, -1}),
                       controller, &RememberAnimalsController::OnDifficultyButtonClick);

  Node* popups = Node::Create("Popups", root);
  popups->Transform().Stretch();
  // The view type must be the one OnDifficultyButtonClick asks the popup manager for. The layer is
  // finished only after the popup is in it.
  Popups::MakeDifficultyPopup<DifficultyPopupView, DifficultyPopupController>(popups);
  Content::FinishPopupLayer(popups);

  // Comes last, so that what activation starts finds the references above already set.
  root->SetActive(true);
}

}  // namespace

// At least nine keys are needed for the 6 by 3 grid to have nine different pairs. A new key also
// needs a picture under Textures/objects and speech files; it joins the falling rows by itself.
const std::vector<std::string>& AnimalKeys() {
  static const std::vector<std::string> keys{"cat",     "dog",    "cow",    "pig",     "lion",   "elephant",
                                             "giraffe", "monkey", "rabbit", "penguin", "frog",   "owl"};
  return keys;
}

// Covers what Build loads and also what is picked later, such as backgrounds and speech, so a path
// added to the scene belongs here too.
std::vector<std::string> RememberAnimalsAssets() {
  std::vector<std::string> paths;
  for (const std::string& key : AnimalKeys()) paths.push_back(AnimalPicture(key));
  for (int i = 0; i < RememberAnimalsView::kBackgroundCount; ++i) {
    paths.push_back(Content::FillPlaceholders(RememberAnimalsView::bgImageFormat, {std::to_string(i)}));
  }
  for (const char* path : {kCardBack, kCardFace, Content::kStarIcon, Content::kBackIcon, Content::kCloseIcon, Content::kPlayIcon,
                           Content::kPanelPicture, kStartClip, kFinishClip, kCompleteClip, kFlipClip, kFlipBackClip, kSuccessClip}) {
    paths.emplace_back(path);
  }
  for (std::string& path : CelebrationAssets()) paths.push_back(std::move(path));
  // Every animal's name in every voice.
  for (const std::string& key : AnimalKeys()) {
    for (std::string& path : Minigames::SpeechPathsInEveryVoice(RememberAnimalsView::speechFormat, key)) {
      paths.push_back(std::move(path));
    }
  }
  return paths;
}

void RegisterRememberAnimalsScene() {
  // The builder and the asset list are passed as functions, so the tree is built per load and not
  // by this function. It has to run before the scene is opened by name.
  Engine::SceneRegistry::Register({kSceneName, [](Engine::Scene&) { Build(); }, RememberAnimalsAssets});
}

}  // namespace Pebblix::Minigames::RememberAnimals
