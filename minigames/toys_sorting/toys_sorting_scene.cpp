/*
 * Builds the whole toy sorting scene in code and lists the assets it needs. Registration hands the
 * scene registry a name, a builder and the asset list; the builder then creates the root with its
 * view and controller, and hangs the layouts, start box, celebration toys and buttons below it.
 * The view receives the layouts and picture lists, the controller the sounds, animators and start
 * box. The layouts are built inactive, and the view shows the one for the level when it loads. The
 * root is activated last, when these references are set.
 */
#include "minigames/toys_sorting/toys_sorting_scene.h"

#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/pool/node_template.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/widgets/button.h"
#include "engine/widgets/circle_graphic.h"
#include "minigames/base/drag_piece.h"
#include "minigames/celebrations/celebration_content.h"
#include "minigames/celebrations/falling_down_animation.h"
#include "minigames/toys_sorting/background.h"
#include "minigames/toys_sorting/initial_place.h"
#include "minigames/toys_sorting/item.h"
#include "minigames/toys_sorting/place.h"
#include "minigames/toys_sorting/toys_sorting_clips.h"
#include "minigames/toys_sorting/toys_sorting_controller.h"
#include "scene/content/game_content.h"
#include "scene/content/palette.h"
#include "scene/content/scene_content.h"

namespace Pebblix::Minigames::ToysSorting {
namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vec2;
using Scene::MinigameScene::ToysSortingController;
using Scene::MinigameScene::ToysSortingView;
namespace Content = Scene::Content;

// Spelled the same as ToysSortingView::kSceneName, under which the view stores the next level's
// model; change both together.
constexpr const char* kSceneName = "ToysSortingScene";
constexpr const char* kFolder = "Textures/games/toysSorting/";
constexpr const char* kPlayroom = "Textures/games/toysSorting/playroom";
constexpr const char* kBox = "Textures/games/toysSorting/areas/box";
constexpr const char* kBoxFront = "Textures/games/toysSorting/areas/box-front";
constexpr const char* kStartBox = "Textures/games/toysSorting/start-box";
constexpr const char* kHand = "Textures/games/toysSorting/hand";
constexpr const char* kItemTemplate = "Prefabs/ToysSorting/item";
constexpr const char* kDragStartClip = "Sounds/fx/drag-start";
constexpr const char* kDragEndClip = "Sounds/fx/drag-end";
constexpr const char* kSuccessClip = "Sounds/fx/success";
constexpr const char* kCompleteClip = "Sounds/fx/complete";
constexpr const char* kNextItemClip = "Sounds/fx/appear";
// The order is the colour index used throughout: 0 blue, 1 green, 2 yellow, 3 red. LoadToys pairs
// it with the view's lists by position, and the view's ColorIndexBySprite returns the same
// numbers.
constexpr const char* kColorNames[] = {"blue", "green", "yellow", "red"};
constexpr const char* kVoices[] = {"en-gb", "en", "de", "ru", "zh-hans", "ja", "ko", "es"};
constexpr const char* kFinalToys[] = {"teddy-bear", "kite", "yo-yo", "balloon", "soccer-ball"};

const Color kSky = Color::FromHex(0xFDF1DC);
const Color kSlotMark = Color(1, 1, 1, 0.55f);
const Color kSparkFrom = Color::FromHex(0xFFF59D);
const Color kSparkTo = Color::FromHex(0xFFFFFF);

// Toys: the big picture as it comes out, the small once placed.
constexpr float kToySize = 240;
constexpr float kSmallToySize = 76;
constexpr float kSlotMarkSize = 66;  // below a toy's size: neighbouring marks keep a gap
constexpr Vec2 kToyOut{0, 150};  // from the start box's centre
// The start box at the bottom centre, the dragged toy above everything.
constexpr Vec2 kStartBoxPosition{0, 150};
constexpr Vec2 kStartBoxSize{360, 240};
// The boxes stand in a row above the start box.
constexpr float kAreasY = 150;
constexpr float kAreaHeight = 360;
constexpr float kFrontHeight = 70;
constexpr float kFinalToySize = 170;
constexpr int kFinalToyCount = 30;

// One layout: its areas' centres and width, and the slot grid of each area.
struct Layout {
  const char* name;
  std::vector<float> areaX;
  float areaWidth;
  int columns;
  int rows;
  // Distance between slot centres in both directions. It has to exceed kSlotMarkSize: the tightest
  // pitch, 78, leaves 12 between marks of 66.
  float pitch;
};
// The number of centres is the number of colours in play, and columns times rows is the number of
// toys per colour: 10, 10 and 8. Both must agree with ColorsAt and ToysPerColorAt in the view, or
// toys and slots no longer match. The widths leave gaps between neighbours, for example 690 - 640
// = 50 in bg2.
const Layout kLayouts[] = {
    {"bg2", {-345, 345}, 640, 5, 2, 112},
    {"bg3", {-470, 0, 470}, 450, 5, 2, 84},
    {"bg4", {-525, -175, 175, 525}, 326, 4, 2, 78},
};

// Without a render device the layout is computed for a 16:9 screen.
float CanvasAspect() {
  const Engine::RenderDevice* device = Engine::RenderDevice::Current();
  return device ? device->CanvasAspect() : 16.0f / 9.0f;
}

// Prepares one short burst of stars for a slot. With no looping and a rate of 0, the stars come
// from the burst alone, and maxParticles allows its full 16.
Node* MakeSparkles(Node* slot) {
  Node* node = Content::MakeNode(slot, "Particles", {0, 0}, {10, 10});
  auto* system = node->AddComponent<Engine::ParticleSystem>();
  system->looping = false;
  system->duration = 0.1f;
  system->rateOverTime = 0;
  system->bursts = {{0, 16, 1, 0}};
  system->maxParticles = 16;
  system->startSpeed = {160, 320};
  system->startSize = {22, 34};
  system->startLifetime = {0.45f, 0.7f};
  system->startColor = {kSparkFrom, kSparkTo};
  // Stars shrink to a fifth during their life, so one that starts at 34 ends at 6.8.
  system->sizeOverLifetime = {{{0, 1}, {1, 0.2f}}};
  system->sprite = Engine::AssetCatalog::Instance().Load<Engine::Sprite>(Content::kStarIcon);
  system->startRotation = {0, 360};
  system->angularVelocity = {-240, 240};
  // Inactive from the start, so the burst does not go off while the scene is being built; the
  // slot's Place keeps the node for later.
  node->SetActive(false);
  return node;
}

// Builds one box with its slots and its front. Here k is the position in the row, not a fixed
// colour: the view's GetColor translates such a position through the model's Colors, so with
// Colors {3, 1} the first box is red.
void MakeArea(Node* layoutNode, const Layout& layout, int k, float spread, ToysSortingView* view) {
  const float width = layout.areaWidth * spread;
  Engine::Image* box = Content::MakeImage(layoutNode, "Box" + std::to_string(k + 1), kBox, {layout.areaX[k] * spread, kAreasY},
                                          {width, kAreaHeight});
  // The width follows the screen while the height stays at 360, so the picture has to stretch to
  // fill the box.
  box->preserveAspect = false;
  Node* area = box->GetNode();
  area->AddComponent<Engine::BoxCollider2D>()->SetAutoSizeToRect(true);
  auto* background = area->AddComponent<Background>();
  background->colorIndex = k;
  background->image = box;
  background->toysSortingView = view;
  // The slots, row by row from the top; each spreads itself with the screen when first shown.
  const float top = (static_cast<float>(layout.rows) - 1) * layout.pitch / 2 + kFrontHeight / 2;
  for (int r = 0; r < layout.rows; ++r) {
    for (int c = 0; c < layout.columns; ++c) {
      // Centres the columns on the box: 5 columns with pitch 112 give -224, -112, 0, 112 and 224,
      // while 4 columns with pitch 78 start at -117.
      const float x = (static_cast<float>(c) - (static_cast<float>(layout.columns) - 1) / 2) * layout.pitch;
      // Names count on from row to row: row 1, column 2 of a 5-column grid is Slot7.
      Node* slot = Content::MakeNode(area, "Slot" + std::to_string(r * layout.columns + c), {x, top - static_cast<float>(r) * layout.pitch},
                                     {kSlotMarkSize, kSlotMarkSize});
      auto* mark = slot->AddComponent<Engine::CircleGraphic>();
      mark->fill = true;
      mark->color = kSlotMark;
      auto* place = slot->AddComponent<Place>();
      place->particles = MakeSparkles(slot);
    }
  }
  // The box's front: its hits count for the box.
  Engine::Image* front = Content::MakeImage(area, Background::kBottom, kBoxFront, {0, -(kAreaHeight - kFrontHeight) / 2},
                                            {width, kFrontHeight});
  front->preserveAspect = false;
  front->GetNode()->AddComponent<Engine::BoxCollider2D>()->SetAutoSizeToRect(true);
  // The front needs its own Background because it has its own collider. The same index and view
  // make it stand for the same area, so code that walks the Backgrounds can meet an area twice.
  auto* bottom = front->GetNode()->AddComponent<Background>();
  bottom->colorIndex = k;
  bottom->image = front;
  bottom->toysSortingView = view;
}

Node* MakeLayout(Node* root, const Layout& layout, ToysSortingView* view) {
  Node* node = Node::Create(layout.name, root);
  node->Transform().Stretch();
  // The spread is taken from the screen once, at build time, and applied to both the centres and
  // the widths of the boxes, which keeps their gaps in proportion.
  const float spread = Place::SpreadFactor(CanvasAspect());
  for (int k = 0; k < static_cast<int>(layout.areaX.size()); ++k) MakeArea(node, layout, k, spread, view);
  // The view's LoadLevel switches on the layout that fits the level; until then none of the three
  // shows.
  node->SetActive(false);
  return node;
}

// The toy as the start box brings it out: its picture, its animator and its drag piece.
void RegisterItemTemplate() {
  auto& catalog = Engine::AssetCatalog::Instance();
  // The catalog is shared and the scene is rebuilt after every level, so a template that is
  // already there is kept.
  if (catalog.HasTemplate(kItemTemplate)) return;
  catalog.RegisterTemplate(kItemTemplate, [](Node& root) {
    root.SetName("Item");
    Engine::RectTransform& t = root.Transform();
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.SetAnchoredPosition(kToyOut);
    t.SetSizeDelta({kToySize, kToySize});
    auto* image = root.AddComponent<Engine::Image>();
    image->preserveAspect = true;
    // The animation gets the ratio 76 / 240, about 0.317, the scale at which a full-size toy has
    // the size of a placed one.
    root.AddComponent<Engine::Animator>(Clips::ItemAnimation(kSmallToySize / kToySize));
    root.AddComponent<DragPiece>();
    root.AddComponent<Item>();
  });
}

// Fills the view's eight lists, one big and one small per colour, in the order of kColorNames. A
// picture that fails to load only shortens the lists; the view and controller work with whatever
// is left.
void LoadToys(ToysSortingView* view) {
  ToysSortingView::SpriteList* big[] = {&view->blueSprites, &view->greenSprites, &view->yellowSprites, &view->redSprites};
  ToysSortingView::SpriteList* small[] = {&view->smallBlueSprites, &view->smallGreenSprites, &view->smallYellowSprites,
                                          &view->smallRedSprites};
  auto& catalog = Engine::AssetCatalog::Instance();
  for (int c = 0; c < ToysSortingView::kColorCount; ++c) {
    for (const std::string& key : ToyKeys()) {
      auto picture = catalog.Load<Engine::Sprite>(ToyPicture(key, kColorNames[c], false));
      auto smallPicture = catalog.Load<Engine::Sprite>(ToyPicture(key, kColorNames[c], true));
      // The lists match by position: a toy missing either picture is left out of both.
      if (!picture || !smallPicture) continue;
      big[c]->push_back(picture);
      small[c]->push_back(smallPicture);
    }
  }
}

std::shared_ptr<Engine::AnimatorController> LevelAnimation() {
  // The start box sinks away while the toys rain.
  auto done = Engine::AnimationClip::Make("LevelComplete", 0.8f);
  // The clip finds its target by the node name "StartBox" given in Build, so a rename has to be
  // made in both places. The box swells to 1.12 at 0.25 seconds, then shrinks to nothing at 0.8.
  done->Scale("StartBox", {{0, {1, 1}}, {0.25f, {1.12f, 1.12f}}, {0.8f, {0, 0}}}, Engine::Interpolation::Smooth);
  auto c = Engine::AnimatorController::Make();
  c->Base().AddState("LevelComplete", done);
  return c;
}

// Wires the scene from top to bottom. Helpers that take the view store its pointer, so the view is
// created before the layouts and the start box.
void Build() {
  RegisterItemTemplate();
  Node* root = Content::MakeGameRoot("ToysSortingController", kSky);
  auto* view = root->AddComponent<ToysSortingView>();
  auto* controller = root->AddComponent<ToysSortingController>();
  controller->SetView(view);
  controller->helpAnimator = root->AddComponent<Engine::Animator>(Clips::HelpAnimation());
  controller->dragStartClip = Content::LoadClip(kDragStartClip);
  controller->dragEndClip = Content::LoadClip(kDragEndClip);
  controller->successClip = Content::LoadClip(kSuccessClip);
  controller->completeClip = Content::LoadClip(kCompleteClip);

  Content::MakeBackground(root, kPlayroom, kSky);
  view->bg2 = MakeLayout(root, kLayouts[0], view);
  view->bg3 = MakeLayout(root, kLayouts[1], view);
  view->bg4 = MakeLayout(root, kLayouts[2], view);
  // The lists must be full before the root is activated, because the view draws its toys from them
  // when it loads the level.
  LoadToys(view);

  Node* startBox = Content::MakeNode(root, "StartBox", kStartBoxPosition, kStartBoxSize, {0.5f, 0}, {0.5f, 0.5f});
  Content::MakePicture(startBox, "Chest", kStartBox, {0, 0}, kStartBoxSize);
  auto* initialPlace = startBox->AddComponent<InitialPlace>();
  // The template is looked up by the key registered at the top of Build.
  initialPlace->itemTemplate = Engine::NodeTemplate::FromCatalog(kItemTemplate);
  initialPlace->nextItemClip = Content::LoadClip(kNextItemClip);
  initialPlace->toysSortingView = view;
  controller->initialPlace = initialPlace;
  // Dragged toys are lifted above the boxes.
  Node* dragLayer = Node::Create("DragLayer", root);
  dragLayer->Transform().Stretch();
  initialPlace->dragLayer = dragLayer;

  Node* finale = Node::Create("FinalItemContainer", root);
  finale->Transform().Stretch();
  // Lines the toys up above the play area. The x values run evenly from -900 to 900, about 62
  // apart, and y cycles through 625, 715 and 805, so the toys do not fall in one straight row.
  // Dividing by the count less one needs at least two toys.
  for (int i = 0; i < kFinalToyCount; ++i) {
    const float x = -900 + 1800 * static_cast<float>(i) / static_cast<float>(kFinalToyCount - 1);
    const float y = 540 + kFinalToySize / 2 + static_cast<float>(i % 3) * 90.0f;
    const char* toy = kFinalToys[i % std::size(kFinalToys)];
    MakeFallingPicture(finale, toy, std::string(kFolder) + "final/" + toy, {x, y}, {kFinalToySize, kFinalToySize});
  }
  view->FinalItemContainer = finale;
  controller->levelAnimator = root->AddComponent<Engine::Animator>(LevelAnimation());
  // Kept off because its only state is the end of the level; the controller enables it when the
  // box has been emptied.
  controller->levelAnimator->SetEnabled(false);

  // The click handlers hold a Ref and test it, so a click that comes after the controller has gone
  // does nothing.
  const Engine::Ref<ToysSortingController> self(controller);
  Content::MakeBackButton(root)->OnClick.Subscribe(controller, [self] {
    if (self) self->OnBackToMainMenuButtonClick();
  });
  const Content::HelpCorner help = Content::MakeHelpCorner(root, kHand);
  help.button->OnClick.Subscribe(controller, [self] {
    if (self) self->OnHelpButtonClick();
  });
  // The hand is kept by the view; the controller reads its resting position from there at start
  // and moves it each frame.
  view->HandImage = help.hand;

  root->SetActive(true);
}

}  // namespace

// A key must not contain an underscore, since the view's KeyBySprite cuts the picture name at the
// first one. The 11 keys cover the 10 different toys a colour needs at most.
const std::vector<std::string>& ToyKeys() {
  static const std::vector<std::string> keys{"ball", "car", "teddy", "block", "boat", "plane", "train", "drum", "kite", "robot", "top"};
  return keys;
}

// For "ball" and "red" the path ends in "toys/ball_red@2x", or "small/ball_red@2x" for the small
// picture. The view recognises the colour by the "_red@" part, so the pattern must stay as it is.
std::string ToyPicture(const std::string& key, const std::string& color, bool small) {
  return std::string(kFolder) + (small ? "small/" : "toys/") + key + "_" + color + "@2x";
}

// Has to be kept in step with what Build loads. Each toy adds 16 paths: two sizes in four colours
// and eight voices, such as "Sounds/speech/de/objects/game-object-ball-de". The item template is
// missing on purpose of its kind: it is registered in code, not loaded from a path.
std::vector<std::string> ToysSortingAssets() {
  std::vector<std::string> paths = CelebrationAssets();
  for (const std::string& key : ToyKeys()) {
    for (const char* color : kColorNames) {
      paths.push_back(ToyPicture(key, color, false));
      paths.push_back(ToyPicture(key, color, true));
    }
    // Spoken when the toy is touched, in every voice.
    for (const char* voice : kVoices) paths.push_back(std::string("Sounds/speech/") + voice + "/objects/game-object-" + key + "-" + voice);
  }
  for (const char* toy : kFinalToys) paths.push_back(std::string(kFolder) + "final/" + toy);
  for (const char* path : {kPlayroom, kBox, kBoxFront, kStartBox, kHand, Content::kStarIcon, Content::kBackIcon, Content::kHelpIcon,
                           kDragStartClip, kDragEndClip, kSuccessClip, kCompleteClip, kNextItemClip}) {
    paths.emplace_back(path);
  }
  return paths;
}

void RegisterToysSortingScene() {
  // Only the functions are handed over; the scene is built when the registry calls the builder,
  // once per load.
  Engine::SceneRegistry::Register({kSceneName, [](Engine::Scene&) { Build(); }, ToysSortingAssets});
}

}  // namespace Pebblix::Minigames::ToysSorting
