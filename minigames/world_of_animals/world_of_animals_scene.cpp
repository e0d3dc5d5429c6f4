/*
 * Builds the whole scene from code and lists the assets it loads, with the keys of Locations
 * naming the nodes, the pictures and the speech alike. Build first puts the view and the
 * controller on the root, because the map, panel and menu makers store or capture the controller;
 * the map comes before the panel, which keeps a pointer to it. Places, animals and outlines of
 * every continent are created up front and left inactive. A picture or clip added to one of the
 * makers also has to be added to WorldOfAnimalsAssets, the list registered together with the
 * builder.
 */
#include "minigames/world_of_animals/world_of_animals_scene.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/circle_graphic.h"
#include "engine/widgets/layout_group.h"
#include "minigames/base/drag_piece.h"
#include "minigames/base/title_pair.h"
#include "minigames/celebrations/celebration_content.h"
#include "minigames/world_of_animals/animal_item.h"
#include "minigames/world_of_animals/initial_place.h"
#include "minigames/world_of_animals/location_preview.h"
#include "minigames/world_of_animals/map.h"
#include "minigames/world_of_animals/map_layout.h"
#include "minigames/world_of_animals/place.h"
#include "minigames/world_of_animals/world_of_animals_clips.h"
#include "minigames/world_of_animals/world_of_animals_controller.h"
#include "minigames/world_of_animals/world_of_animals_tables.h"
#include "scene/content/click_wiring.h"
#include "scene/content/game_content.h"
#include "scene/content/palette.h"
#include "scene/content/placeholder_format.h"
#include "scene/content/scene_content.h"
#include "scene/content/widget_content.h"

namespace Pebblix::Minigames::WorldOfAnimals {
namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vec2;
using Scene::MinigameScene::WorldOfAnimalsController;
using Scene::MinigameScene::WorldOfAnimalsView;
namespace Content = Scene::Content;

constexpr const char* kSceneName = "WorldOfAnimalsScene";
constexpr const char* kMenuFormat = "Textures/games/worldAnimals/menu/world-animals-menu-{0}@3x~iphone";
constexpr const char* kAnimalPicture = "Textures/objects/{0}";
constexpr const char* kHand = "Textures/games/worldAnimals/hand";
constexpr const char* kDragStartClip = "Sounds/fx/drag-start";
constexpr const char* kDragEndClip = "Sounds/fx/drag-end";
constexpr const char* kSuccessClip = "Sounds/fx/success";
constexpr const char* kAppearanceClip = "Sounds/fx/appear";
constexpr const char* kCompleteClip = "Sounds/fx/complete";
constexpr const char* kShowAnimalsClip = "Sounds/fx/pop";
constexpr const char* kShowAnimalClip = "Sounds/fx/appear";
constexpr const char* kChangingViewClip = "Sounds/games/worldAnimals/world-animals-change-view";
// All eight also occur in Locations::AllAnimals. MakeFallingAnimals cycles through the array by
// index, so the order decides which picture falls where.
constexpr const char* kFallingAnimals[] = {"penguin", "lion", "kangaroo", "elephant", "panda", "giraffe", "koala", "bear"};

const Color kSea = Color::FromHex(0x8FD3EE);
const Color kPlaceDisc = Color(1, 1, 1, 0.75f);
const Color kPlaceRing = Color::FromHex(0x3A3F63).WithAlpha(0.55f);
// Black keeps only the shape of a coloured picture, so a place hints at its animal without showing
// it.
const Color kPlaceSilhouette = Color(0, 0, 0, 0.3f);
const Color kOutline = Color(0, 0, 0, 0.55f);
const Color kNameColor = Color::White();
const Color kNameOutline = Color::FromHex(0x2E5B3C);
const Color kPreviewShade = Color(0.05f, 0.15f, 0.3f, 0.35f);

// The side panel on the right edge, over the whole height; the animal stands on the panel's ground, its name above it.
constexpr float kPanelWidth = 300;
constexpr float kAnimalSize = 180;
constexpr float kAnimalY = 130;
// The negative width is an inset: the title's anchors span the panel, so it is 300 - 24 = 276 wide
// and follows kPanelWidth.
constexpr Vec2 kPanelTitleSize{-24, 120};
constexpr float kPanelTitleFont = 52;
constexpr float kPanelTitleTop = -200;
// A drop place: a disc with the animal's shadow, a little smaller than the animal.
constexpr float kPlaceSize = 170;
constexpr float kPlaceRingWidth = 6;
constexpr float kSilhouetteSize = 140;
// The continent menu: four buttons above three.
constexpr Vec2 kMenuButtonSize{320, 250};
constexpr float kMenuColumnGap = 340;
// The rows are 360 apart and the buttons 250 high, which leaves 110 units for the labels of the
// upper row.
constexpr float kMenuTopRow = 190;
constexpr float kMenuBottomRow = -170;
constexpr float kMenuLabelFont = 40;
constexpr float kMenuButtonStagger = 0.06f;
// The bottom buttons in the bottom-left corner, clear of the map's places.
constexpr float kBottomButtonSize = 120;
constexpr Vec2 kBottomInset{30, 30};
constexpr Vec2 kBottomSpacing{40, 0};
// Measured from the bottom-left corner. The help button, second in the grid, covers x 190 to 310
// and y 30 to 150, so the hand rests just above it.
constexpr Vec2 kHandRest{260, 190};
// The title card.
constexpr Vec2 kPreviewSize{1000, 620};
constexpr Vec2 kPreviewPosition{0, 70};
// The picture ends at 70 - 310 = -240 and the name's box begins at -340 + 85 = -255, a gap of 15
// units; moving or resizing one means adjusting the other.
constexpr Vec2 kPreviewNamePosition{0, -340};
constexpr Vec2 kPreviewNameSize{1400, 170};
constexpr float kPreviewNameFont = 120;
constexpr float kFallingSize = 170;
// Has to stay at 2 or more, since MakeFallingAnimals divides by this number less one. A multiple
// of eight gives each picture equally many copies, here three.
constexpr int kFallingCount = 24;

// For formats whose only placeholder is {0}. The map tiles need two values and call
// FillPlaceholders directly.
std::string Fill(const char* format, const std::string& value) { return Content::FillPlaceholders(format, {value}); }

// The node takes its parent's rectangle, so positions inside it read as if they were given in the
// parent.
Node* Stretched(Node* parent, const std::string& name) {
  Node* node = Node::Create(name, parent);
  node->Transform().Stretch();
  return node;
}

// A picture whose sprite the game sets once it knows the continent.
Engine::Image* MakeBlank(Node* parent, const std::string& name, Vec2 position, Vec2 size) {
  auto* image = Content::MakeNode(parent, name, position, size)->AddComponent<Engine::Image>();
  // Without this the picture would take presses meant for whatever lies beneath it.
  image->raycastTarget = false;
  return image;
}

// A name over a copy of itself drawn as a thick outline; the texts fill the node.
std::pair<Engine::Text*, Engine::Text*> MakeName(Node* node, float fontSize) {
  const Vec2 size = node->Transform().Size();
  // Created before the title, so that the title is the later sibling and lies over it.
  Engine::Text* outline = Content::MakeLabel(node, "TitleOutline", "", {0, 0}, size, fontSize, kNameOutline);
  outline->outlineWidth = TitlePair::kOutlineWidth;
  outline->outlineColor = kNameOutline;
  Engine::Text* title = Content::MakeLabel(node, "Title", "", {0, 0}, size, fontSize, kNameColor);
  for (Engine::Text* text : {outline, title}) {
    // From here on the texts follow the node instead of the size read above. A long name shrinks
    // to half the font at most, from 52 to 26 in the panel and from 120 to 60 on the title card,
    // and stays on one line.
    text->Transform().Stretch();
    text->autoSize = true;
    text->minFontSize = fontSize / 2;
    text->maxLines = 1;
  }
  // The title goes first although it was created second. Both have the same type, so a caller that
  // unpacks them the wrong way round still compiles.
  return {title, outline};
}

// Makes one drop place, named after its animal under the continent's node. The picture has no
// sprite yet and the node is inactive, so nothing shows until the continent is known.
void MakePlace(Node* continent, const std::string& location, const std::string& animal) {
  // A pair that the layout doesn't know lands at the origin of the continent instead of stopping
  // the build.
  const Vec2 at = MapLayout::PlacePosition(location, animal).value_or(Vec2{0, 0});
  Node* node = Content::MakeNode(continent, animal, at, {kPlaceSize, kPlaceSize});
  auto* ring = node->AddComponent<Engine::CircleGraphic>();
  ring->thickness = kPlaceRingWidth;
  ring->color = kPlaceRing;
  Node* discNode = Stretched(node, "Disc");
  auto* disc = discNode->AddComponent<Engine::CircleGraphic>();
  disc->fill = true;
  disc->color = kPlaceDisc;
  // Relative to the stretched size: 170 - 2 * 6 = 158, so the translucent disc ends where the ring
  // begins and the two don't blend.
  discNode->Transform().SetSizeDelta({-2 * kPlaceRingWidth, -2 * kPlaceRingWidth});
  Engine::Image* silhouette = MakeBlank(node, "Silhouette", {0, 0}, {kSilhouetteSize, kSilhouetteSize});
  silhouette->preserveAspect = true;
  silhouette->color = kPlaceSilhouette;
  node->AddComponent<Engine::Animator>(Clips::PlaceAnimation());
  node->AddComponent<Place>();
  node->SetActive(false);
}

Map* MakeMap(Node* level, WorldOfAnimalsController* controller) {
  // The 1 by 1 node is an origin, not a frame. Background and places hang below it, with the
  // places at layout offsets, so moving this one node moves them all together.
  Node* node = Content::MakeNode(level, "Map", {0, 0}, {1, 1});
  auto* map = node->AddComponent<Map>();
  map->background = Stretched(node, "Background");
  Node* places = Stretched(node, "Animals");
  map->animals = places;
  for (const std::string& location : Locations::Keys()) {
    Node* continent = Stretched(places, location);
    for (const std::string& animal : Locations::AnimalsOf(location)) MakePlace(continent, location, animal);
  }
  map->showAnimalsClip = Content::LoadClip(kShowAnimalsClip);
  map->changingViewClip = Content::LoadClip(kChangingViewClip);
  map->sceneController = controller;
  // The same constant sizes the silhouettes in MakePlace, which keeps the map's idea of the
  // picture size equal to the real nodes.
  map->placePictureSize = kSilhouetteSize;
  return map;
}

// Doesn't use MakeBlank, because that switches raycastTarget off and this picture has to be hit by
// the finger that drags it.
void MakeAnimal(Node* continent, const std::string& animal) {
  Node* node = Content::MakeNode(continent, animal, {0, 0}, {kAnimalSize, kAnimalSize});
  auto* image = node->AddComponent<Engine::Image>();
  image->preserveAspect = true;
  node->AddComponent<Engine::Animator>(Clips::AnimalAnimation());
  node->AddComponent<DragPiece>();
  node->AddComponent<AnimalItem>();
  node->SetActive(false);
}

// Has the name and size of the node from MakeAnimal. As MakePanel puts both containers at
// kAnimalY, an outline lies exactly where its animal rests.
void MakeOutline(Node* continent, const std::string& animal) {
  Engine::Image* outline = MakeBlank(continent, animal, {0, 0}, {kAnimalSize, kAnimalSize});
  outline->preserveAspect = true;
  outline->color = kOutline;
  outline->GetNode()->SetActive(false);
}

InitialPlace* MakePanel(Node* level, WorldOfAnimalsController* controller, Map* map) {
  Node* node = Content::MakeNode(level, "InitialPlace", {0, 0}, {kPanelWidth, 0}, {1, 0.5f}, {1, 0.5f});
  // Anchored to both ends of the right edge, the height of 0 means as high as the level, while the
  // width stays at kPanelWidth.
  node->Transform().SetAnchors({1, 0}, {1, 1});
  auto* panel = node->AddComponent<InitialPlace>();
  Engine::Image* bg = MakeBlank(node, "Background", {0, 0}, {0, 0});
  bg->Transform().Stretch();
  panel->bgImage = bg;

  Node* title = Content::MakeNode(node, "Title", {0, kPanelTitleTop}, kPanelTitleSize, {0.5f, 1}, {0.5f, 0.5f});
  title->Transform().SetAnchors({0, 1}, {1, 1});
  // The title is decoration and must not stop a drag that passes over it; the outlines below get
  // the same treatment.
  title->AddComponent<Engine::CanvasGroup>()->blocksRaycasts = false;
  auto [text, outline] = MakeName(title, kPanelTitleFont);
  panel->title = text;
  panel->titleOutline = outline;
  panel->titleAnimator = title->AddComponent<Engine::Animator>(Clips::PanelTitleAnimation());

  Node* outlines = Content::MakeNode(node, "Outlines", {0, kAnimalY}, {kAnimalSize, kAnimalSize});
  outlines->AddComponent<Engine::CanvasGroup>()->blocksRaycasts = false;
  outlines->AddComponent<Engine::Animator>(Clips::OutlineAnimation());
  Node* images = Content::MakeNode(node, "Images", {0, kAnimalY}, {kAnimalSize, kAnimalSize});
  // Fills two parallel trees, so that one location and animal lead to the matching node in each.
  // An animal of several continents gets separate nodes: the deer has one under north-america,
  // europe and asia.
  for (const std::string& location : Locations::Keys()) {
    Node* outlineContinent = Stretched(outlines, location);
    Node* imageContinent = Stretched(images, location);
    for (const std::string& animal : Locations::AnimalsOf(location)) {
      MakeOutline(outlineContinent, animal);
      MakeAnimal(imageContinent, animal);
    }
  }
  panel->outlineImageContainer = outlines;
  panel->imageContainer = images;
  panel->map = map;
  panel->showAnimalClip = Content::LoadClip(kShowAnimalClip);
  panel->sceneController = controller;
  panel->animalSize = kAnimalSize;
  return panel;
}

void MakePreview(Node* level) {
  Node* node = Stretched(level, "LocationPreview");
  auto* group = node->AddComponent<Engine::CanvasGroup>();
  // The card stays active but invisible, and as it blocks no raycasts, presses reach the level
  // even though it is stretched over it.
  group->alpha = 0;
  group->blocksRaycasts = false;
  Content::MakeRect(node, "Shade", {0, 0}, {0, 0}, kPreviewShade)->Transform().Stretch();
  auto* preview = node->AddComponent<LocationPreview>();
  Engine::Image* picture = MakeBlank(node, "Preview", kPreviewPosition, kPreviewSize);
  picture->preserveAspect = true;
  preview->previewImage = picture;
  Node* name = Content::MakeNode(node, "Name", kPreviewNamePosition, kPreviewNameSize);
  auto [text, outline] = MakeName(name, kPreviewNameFont);
  preview->title = text;
  preview->titleOutline = outline;
  node->AddComponent<Engine::Animator>(Clips::PreviewAnimation());
}

Node* MakeMenu(Node* root, WorldOfAnimalsController* controller) {
  Node* menu = Stretched(root, "MainMenu");
  const std::vector<std::string>& keys = Locations::Keys();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const bool top = i < 4;
    // Centres each row around 0, which holds for exactly seven keys. The upper columns run from
    // -1.5 to 1.5, so x goes from -510 to 510; the lower ones run from -1 to 1, so x goes from
    // -340 to 340.
    const float column = top ? static_cast<float>(i) - 1.5f : static_cast<float>(i - 4) - 1.0f;
    const Vec2 at{column * kMenuColumnGap, top ? kMenuTopRow : kMenuBottomRow};
    Engine::Button* button = Content::MakePictureButton(menu, std::to_string(i + 1), Fill(kMenuFormat, keys[i]), at, kMenuButtonSize);
    Node* node = button->GetNode();
    // The label's centre is 125 + 30 = 155 below the button's centre. Its width of 340 equals the
    // column gap, so neighbouring labels touch but don't overlap.
    Content::MakeLocalizedLabel(node, "Name", "worldOfAnimals." + keys[i], {0, -kMenuButtonSize.y / 2 - 30},
                                {kMenuButtonSize.x + 20, 64}, kMenuLabelFont);
    // The delay grows with the index, from 0 for the first button to 6 * 0.06 = 0.36 for the last.
    node->AddComponent<Engine::Animator>(Clips::MenuButtonAnimation(static_cast<float>(i) * kMenuButtonStagger));
    // The handler holds Refs instead of raw pointers and tests the controller before each call.
    const Engine::Ref<WorldOfAnimalsController> owner(controller);
    const Engine::Ref<Node> self(node);
    button->OnClick.Subscribe(controller, [owner, self] {
      if (WorldOfAnimalsController* c = owner.Get()) c->OnMenuButtonClick(self.Get());
    });
  }
  return menu;
}

Node* MakeFallingAnimals(Node* root) {
  Node* container = Stretched(root, "Animals");
  for (int i = 0; i < kFallingCount; ++i) {
    // Spreads the pictures evenly from -1000 to 1000, about 87 units apart and so half overlapping
    // at a size of 170.
    const float x = -1000 + 2000 * static_cast<float>(i) / static_cast<float>(kFallingCount - 1);
    // Three staggered rows at 625, 715 and 805; the lowest has its bottom edge at 540. Since 3 and
    // 8 share no factor, each of the eight pictures occurs once in each row.
    const float y = 540 + kFallingSize / 2 + static_cast<float>(i % 3) * 90.0f;
    const char* animal = kFallingAnimals[static_cast<std::size_t>(i) % std::size(kFallingAnimals)];
    MakeFallingPicture(container, animal, Fill(kAnimalPicture, animal), {x, y}, {kFallingSize, kFallingSize});
  }
  return container;
}

void Build() {
  Node* root = Content::MakeGameRoot("WorldOfAnimalsController", kSea);
  auto* view = root->AddComponent<WorldOfAnimalsView>();
  auto* controller = root->AddComponent<WorldOfAnimalsController>();
  controller->SetView(view);
  controller->helpAnimator = root->AddComponent<Engine::Animator>(Clips::HelpAnimation());
  controller->dragStartClip = Content::LoadClip(kDragStartClip);
  controller->dragEndClip = Content::LoadClip(kDragEndClip);
  controller->successClip = Content::LoadClip(kSuccessClip);
  controller->appearanceClip = Content::LoadClip(kAppearanceClip);
  controller->completeClip = Content::LoadClip(kCompleteClip);

  // Switched on by the view once the model says a continent is being played.
  Node* level = Stretched(root, "Level");
  level->SetActive(false);
  Map* map = MakeMap(level, controller);
  InitialPlace* panel = MakePanel(level, controller, map);
  // Map and panel refer to each other. The panel got its pointer in MakePanel, so the way back can
  // only be set now.
  map->initialPlace = panel;
  controller->initialPlace = panel;
  MakePreview(level);
  view->level = level;
  view->PlacesParent = map->animals;

  Node* menu = MakeMenu(root, controller);
  // Inactive like the level, so that neither shows before the choice between them is made.
  menu->SetActive(false);
  view->MainMenu = menu;
  view->animals = MakeFallingAnimals(root);
  controller->levelAnimator = root->AddComponent<Engine::Animator>(Clips::LevelAnimation(kPanelWidth));
  // Shares the root with the help animator and starts disabled, so the level animation can't play
  // until it is enabled.
  controller->levelAnimator->SetEnabled(false);

  // Just wide enough for two cells and the gap, 2 * 120 + 40 = 280. A third button would need a
  // wider node.
  Node* bottom = Content::MakeNode(root, "BottomButtons", kBottomInset, {2 * kBottomButtonSize + kBottomSpacing.x, kBottomButtonSize},
                                   {0, 0}, {0, 0});
  auto* grid = bottom->AddComponent<Engine::LayoutGroup>(Engine::LayoutGroup::Kind::Grid);
  grid->cellSize = {kBottomButtonSize, kBottomButtonSize};
  grid->spacing = kBottomSpacing;
  grid->childAlignment = Engine::LayoutGroup::Alignment::LowerLeft;
  view->bottomGridLayoutGroup = grid;
  Engine::Button* back = Content::MakeIconButton(bottom, "BackButton", Content::kBackIcon, {0, 0}, kBottomButtonSize);
  Content::CallOnClick(back, controller, &WorldOfAnimalsController::OnBackToMainMenuButtonClick);
  Engine::Button* help = Content::MakeIconButton(bottom, "HelpButton", Content::kHelpIcon, {0, 0}, kBottomButtonSize);
  Content::CallOnClick(help, controller, &WorldOfAnimalsController::OnHelpButtonClick);
  help->GetNode()->SetActive(false);
  view->helpButton = help->GetNode();

  Node* helpLayer = Stretched(root, "Help");
  Engine::Image* hand = Content::MakeHelpHand(helpLayer, kHand, kHandRest);
  // Makes kHandRest count from the bottom-left corner, the same corner as the buttons, so hand and
  // help button keep their distance on any screen shape.
  hand->Transform().SetAnchors({0, 0}, {0, 0});
  view->HandImage = hand;

  // Comes after all the wiring, so that whatever activation starts finds the references of view
  // and controller set.
  root->SetActive(true);
}

}  // namespace

// A path may occur more than once: the falling animals are among AllAnimals too, and
// kAppearanceClip and kShowAnimalClip name the same sound.
std::vector<std::string> WorldOfAnimalsAssets() {
  std::vector<std::string> paths = CelebrationAssets();
  for (const std::string& location : Locations::Keys()) {
    const int tiles = MapLayout::Tiles(location).Count();
    // Tile numbers in the paths start at 1, so the last one equals the count.
    for (int i = 1; i <= tiles; ++i) paths.push_back(Content::FillPlaceholders(Map::imageFormat, {location, std::to_string(i)}));
    paths.push_back(Fill(LocationPreview::imageFormat, location));
    paths.push_back(Fill(InitialPlace::bgImageFormat, location));
    paths.push_back(Fill(kMenuFormat, location));
    for (const std::string& path : SpeechPathsInEveryVoice(LocationPreview::speechFormat, location)) paths.push_back(path);
  }
  for (const std::string& animal : Locations::AllAnimals()) {
    paths.push_back(Fill(kAnimalPicture, animal));
    for (const std::string& path : SpeechPathsInEveryVoice(AnimalItem::speechFormat, animal)) paths.push_back(path);
  }
  for (const char* animal : kFallingAnimals) paths.push_back(Fill(kAnimalPicture, animal));
  for (const char* path : {kHand, Content::kBackIcon, Content::kHelpIcon, kDragStartClip, kDragEndClip, kSuccessClip, kAppearanceClip,
                           kCompleteClip, kShowAnimalsClip, kShowAnimalClip, kChangingViewClip}) {
    paths.emplace_back(path);
  }
  return paths;
}

void RegisterWorldOfAnimalsScene() {
  // Passes the asset function itself, not its result, so registering doesn't put the list together
  // here.
  Engine::SceneRegistry::Register({kSceneName, [](Engine::Scene&) { Build(); }, WorldOfAnimalsAssets});
}

}  // namespace Pebblix::Minigames::WorldOfAnimals
