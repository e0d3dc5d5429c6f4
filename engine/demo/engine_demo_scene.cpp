/*
 * Builds the demo scene in code and registers it together with the list of pictures it loads.
 * Build creates the camera and canvas, then calls one Make function for each exhibit and hands the
 * moving ones to a DemoDirector, which animates them every frame. The help hand runs by itself:
 * its looping clip raises an event that DemoPulse answers by swelling the star and emitting the
 * burst. Creation order under the canvas is also drawing order, so moving a call can change what
 * covers what. Most pictures that fail to load leave an empty place or get a plain shape instead.
 */
#include "engine/demo/engine_demo_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/demo/demo_behaviours.h"
#include "engine/demo/physics_demo.h"
#include "engine/fx/particle_system.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/soft_mask.h"
#include "engine/widgets/button.h"
#include "engine/widgets/circle_graphic.h"
#include "engine/widgets/dashed_ring.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/paged_scroll_rect.h"
#include "engine/widgets/polyline.h"
#include "engine/widgets/skewed_image.h"
#include "engine/widgets/toggle.h"
#include "engine/widgets/toggle_group.h"

namespace Engine {
namespace {

constexpr const char* kStar = "Textures/ui/icon-star";
constexpr const char* kPlay = "Textures/ui/icon-play";
constexpr const char* kPill = "Textures/ui/button-pill";
constexpr const char* kAnimalFormat = "Textures/objects/";
// Chosen by index through Animal, so reordering the names changes which picture each exhibit
// shows.
const char* const kAnimals[] = {"cat", "dog", "duck", "frog", "lion", "owl", "pig", "bee", "fox", "monkey", "penguin", "rabbit"};
const std::uint32_t kTileColours[] = {0xFF8A80, 0xFFD180, 0xFFF59D, 0xB9F6CA, 0x80D8FF, 0xEA80FC,
                                      0xFFAB91, 0xC5E1A5, 0x90CAF9, 0xF48FB1, 0xFFE082, 0xA5D6A7};
constexpr int kPages = 5;
constexpr int kStripTiles = 12;
const Color kSky = Color::FromHex(0xBFE9FF);
const Color kCream = Color::FromHex(0xFFF6E0);
const Color kInk = Color::FromHex(0x37474F);

// One backdrop circle: its place on the canvas, its diameter and its 0xRRGGBB colour.
struct Bubble {
  Vec2 at;
  float size;
  std::uint32_t colour;
};
const Bubble kBubbles[] = {{{-860, -80}, 260, 0xFFCCBC}, {{-380, -60}, 140, 0xB3E5FC}, {{880, 420}, 300, 0xDCEDC8},
                           {{250, -110}, 110, 0xF8BBD0}, {{-150, 470}, 180, 0xFFF9C4}};

std::shared_ptr<Sprite> LoadSprite(const std::string& path) { return AssetCatalog::Instance().Load<Sprite>(path); }

Node* MakeNode(Node* parent, const std::string& name, Vec2 at, Vec2 size) {
  Node* node = Node::Create(name, parent);
  node->Transform().SetAnchoredPosition(at);
  node->Transform().SetSizeDelta(size);
  return node;
}

// With a sprite the colour acts as its tint. A failed load leaves the sprite null, which callers
// test when they want a shape in its place.
Image* MakeImage(Node* parent, const std::string& name, Vec2 at, Vec2 size, Color colour,
                 const std::string& sprite = {}) {
  auto* image = MakeNode(parent, name, at, size)->AddComponent<Image>();
  image->color = colour;
  if (!sprite.empty()) {
    image->sprite = LoadSprite(sprite);
    image->preserveAspect = true;
    // Without the picture a plain patch would look broken; leave the place empty instead.
    if (!image->sprite) image->color = Color::Clear();
  }
  return image;
}

// The index wraps, so tile 12 takes the first colour again; Animal wraps in the same way.
Color TileColour(int i) { return Color::FromHex(kTileColours[i % std::size(kTileColours)]); }
std::string Animal(int i) { return std::string(kAnimalFormat) + kAnimals[i % std::size(kAnimals)]; }

// Builds the pages, the dots that mirror them and the next button. Dots and pages drive each
// other, so the two callbacks are written to stop the change from echoing back and forth.
PagedScrollRect* MakePagedStrip(Node* canvas) {
  Node* view = MakeImage(canvas, "PagedStrip", {-560, 250}, {560, 300}, Color::White().WithAlpha(0.6f))->GetNode();
  view->AddComponent<RectMask>();
  Node* content = MakeNode(view, "Pages", {0, 0}, {560, 300});
  for (int i = 0; i < kPages; ++i) {
    Node* page = MakeImage(content, "Page" + std::to_string(i), {0, 0}, {520, 270}, TileColour(i))->GetNode();
    auto* ring = MakeNode(page, "Ring", {0, 0}, {250, 250})->AddComponent<DashedRing>();
    ring->thickness = 8;
    ring->dashCount = 16;
    ring->color = Color::White();
    // The picture takes no pointer hits itself, leaving them to the page behind it.
    MakeImage(page, "Animal", {0, 0}, {200, 200}, Color::White(), Animal(i))->raycastTarget = false;
  }
  auto* paged = view->AddComponent<PagedScrollRect>();
  paged->content = content;
  paged->loop = true;

  // Page dots: a toggle group that follows the pages and turns them when tapped.
  Node* dots = MakeNode(canvas, "Dots", {-560, 70}, {400, 44});
  auto* row = dots->AddComponent<LayoutGroup>(LayoutGroup::Kind::Horizontal);
  row->spacing = {22, 0};
  row->childAlignment = LayoutGroup::Alignment::MiddleCenter;
  auto* group = dots->AddComponent<ToggleGroup>();
  // Kept in page order, because the page callback uses the page number as the index.
  std::vector<Ref<Toggle>> toggles;
  for (int i = 0; i < kPages; ++i) {
    Node* dot = MakeNode(dots, "Dot" + std::to_string(i), {0, 0}, {40, 40});
    auto* rim = dot->AddComponent<CircleGraphic>();
    rim->color = kInk;
    rim->thickness = 5;
    rim->raycastTarget = true;
    auto* fill = MakeNode(dot, "On", {0, 0}, {24, 24})->AddComponent<CircleGraphic>();
    fill->fill = true;
    fill->color = kInk;
    auto* toggle = dot->AddComponent<Toggle>();
    toggle->checkmark = fill;
    toggle->targetGraphic = rim;
    toggle->SetGroup(group);
    // The first dot matches the page shown at the start. It is set silently and before the
    // callback is attached, so no page turn follows.
    toggle->SetIsOnWithoutNotify(i == 0);
    Ref<PagedScrollRect> pagedRef = paged;
    toggle->OnValueChanged.Subscribe(toggle, [pagedRef, i](bool on) {
      // Switching a dot off is ignored, and so is a dot whose page is already current. The
      // reference is tested because the scroll view may be gone by the time of a tap.
      if (on && pagedRef && pagedRef->CurrentPage() != i) pagedRef->GoToPage(i);
    });
    toggles.emplace_back(toggle);
  }
  // Setting the dot without notifying keeps this from calling GoToPage again. The toggles are
  // captured by value, since the local vector ends with this function.
  paged->OnPageChanged.Subscribe(paged, [toggles](int page) {
    if (page >= 0 && page < static_cast<int>(toggles.size()) && toggles[page]) toggles[page]->SetIsOnWithoutNotify(true);
  });

  Node* next = MakeImage(canvas, "Next", {-200, 250}, {110, 110}, Color::White(), kPlay)->GetNode();
  // MakeImage has turned the image clear when its picture is missing, so a filled circle gives the
  // button something visible.
  if (!next->GetComponent<Image>()->sprite) next->AddComponent<CircleGraphic>()->fill = true;
  Ref<PagedScrollRect> pagedRef = paged;
  next->AddComponent<Button>()->OnClick.Subscribe([pagedRef] {
    if (pagedRef) pagedRef->NextPage();
  });
  return paged;
}

// Builds a row wider than its window. Twelve tiles of 200, eleven gaps of 30 and padding of 25 at
// both ends need 2780 units against a view of 1500, which leaves 1280 to scroll.
ScrollRect* MakeScrollStrip(Node* canvas) {
  Node* view = MakeImage(canvas, "ScrollStrip", {0, -300}, {1500, 250}, Color::White().WithAlpha(0.55f))->GetNode();
  view->AddComponent<RectMask>();
  Node* content = MakeNode(view, "Tiles", {0, 0}, {100, 250});
  // Anchor and pivot both sit at the middle of the left edge, so the content starts at the view's
  // left side and grows to the right.
  content->Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
  content->Transform().SetPivot({0, 0.5f});
  auto* row = content->AddComponent<LayoutGroup>(LayoutGroup::Kind::Horizontal);
  row->padding = {25, 25, 0, 0};
  row->spacing = {30, 0};
  row->childAlignment = LayoutGroup::Alignment::MiddleLeft;
  row->fitWidth = true;
  for (int i = 0; i < kStripTiles; ++i) {
    // The colour and animal offsets differ, so the pairs are not those of the pages: tile 0 takes
    // colour 3 and animal 5.
    Node* tile = MakeImage(content, "Tile" + std::to_string(i), {0, 0}, {200, 200}, TileColour(i + 3))->GetNode();
    // Picks tiles 1, 4, 7 and 10. The ring is made before the animal, so the picture lies over it.
    if (i % 3 == 1) {
      auto* ring = MakeNode(tile, "Ring", {0, 0}, {186, 186})->AddComponent<CircleGraphic>();
      ring->color = Color::White().WithAlpha(0.8f);
      ring->thickness = 6;
    }
    MakeImage(tile, "Animal", {0, 0}, {150, 150}, Color::White(), Animal(i + 5))->raycastTarget = false;
  }
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->vertical = false;
  return scroll;
}

// Makes the looping tap gesture: the hand travels to the star by 0.9 s, presses, waits until 1.5 s
// and goes back. First and last keys are equal, so the loop closes without a jump.
std::shared_ptr<AnimatorController> HelpHandController() {
  auto clip = AnimationClip::Make("Help", 2.4f, WrapMode::Loop);
  clip->AnchoredPosition("", {{0, {760, 40}}, {0.9f, {610, 200}}, {1.5f, {610, 200}}, {2.4f, {760, 40}}},
                         Interpolation::Smooth);
  clip->Scale("", {{0, {1, 1}}, {0.9f, {1, 1}}, {1.05f, {0.78f, 0.78f}}, {1.2f, {1, 1}}, {2.4f, {1, 1}}});
  // Fires at the bottom of the press, when the scale is 0.78. The name must match the one
  // DemoPulse tests for. The pulse lasts 0.35 s and so ends at about 1.4 s, before the hand
  // leaves.
  clip->Event(1.05f, "Pulse");
  auto controller = AnimatorController::Make();
  controller->Base().AddState("Help", clip);
  return controller;
}

// Creates the star and burst before the hand, because DemoPulse needs references to both.
void MakeHelpHand(Node* canvas) {
  // The ring goes first so that its soft inner disc lies under the star.
  auto* ring = MakeNode(canvas, "StarRing", {540, 260}, {250, 250})->AddComponent<DashedRing>();
  ring->color = Color::FromHex(0xFF9800);
  ring->thickness = 10;
  ring->dashCount = 12;
  ring->inner = Color::White().WithAlpha(0.5f);
  Node* star = MakeImage(canvas, "Star", {540, 260}, {170, 170}, Color::White(), kStar)->GetNode();
  // The disc stands in for a missing star picture. It sits on the star node itself, so the pulse
  // scales it just the same.
  if (!star->GetComponent<Image>()->sprite) {
    auto* disc = star->AddComponent<CircleGraphic>();
    disc->fill = true;
    disc->color = Color::FromHex(0xFFC107);
  }

  auto* burst = MakeNode(canvas, "StarBurst", {540, 260}, {10, 10})->AddComponent<ParticleSystem>();
  // There is no steady stream; DemoPulse asks for 14 particles at each press.
  burst->rateOverTime = 0;
  burst->startLifetime = {0.6f, 1.1f};
  burst->startSpeed = {320, 620};
  burst->startSize = {26, 46};
  burst->startRotation = {0, 360};
  burst->angularVelocity = {-180, 180};
  burst->startColor = {Color::FromHex(0xFFB300), Color::FromHex(0xFF7043)};
  burst->gravity = {0, -700};
  burst->colorOverLifetime = ColorGradient::FadeOut();
  burst->sizeOverLifetime = {{{0, 1}, {1, 0.4f}}};
  burst->simulationSpace = ParticleSystem::SimulationSpace::World;
  burst->autoRandomSeed = false;
  burst->sprite = LoadSprite(kStar);

  Node* hand = MakeNode(canvas, "HelpHand", {760, 40}, {120, 120});
  auto* tip = hand->AddComponent<CircleGraphic>();
  tip->fill = true;
  tip->color = Color::White().WithAlpha(0.9f);
  auto* rim = MakeNode(hand, "Rim", {0, 0}, {120, 120})->AddComponent<CircleGraphic>();
  rim->color = Color::FromHex(0x5C6BC0);
  rim->thickness = 9;
  // Sits on the same node as the animator, whose clip event sets it off.
  auto* pulse = hand->AddComponent<DemoPulse>();
  pulse->target = star;
  pulse->burst = burst;
  hand->AddComponent<Animator>(HelpHandController());
}

ParticleSystem* MakeFountain(Node* canvas) {
  auto* fountain = MakeNode(canvas, "Fountain", {600, -140}, {10, 10})->AddComponent<ParticleSystem>();
  fountain->duration = 1.6f;
  // The particles come from the burst entry below instead of a steady rate.
  fountain->rateOverTime = 0;
  fountain->bursts = {{0, 30, 1, 0}};
  fountain->startLifetime = {1.1f, 1.5f};
  fountain->startSpeed = {300, 480};
  fountain->startSize = {14, 28};
  fountain->arc = 50;
  fountain->gravity = {0, -650};
  fountain->startColor = {Color::FromHex(0xF06292), Color::FromHex(0x4FC3F7)};
  fountain->colorOverLifetime = ColorGradient::FadeOut();
  fountain->autoRandomSeed = false;
  fountain->randomSeed = 11;
  return fountain;
}

// The soft-masked window: a picture and rising bubbles seen through the pill picture's alpha.
void MakeSoftWindow(Node* canvas) {
  Node* window = MakeNode(canvas, "SoftWindow", {825, -75}, {230, 114});
  window->AddComponent<SoftMask>()->sprite = LoadSprite(kPill);
  // At 300 by 200 this is larger than the 230 by 114 window, so the mask, not the picture's edge,
  // forms the visible outline.
  MakeImage(window, "Back", {0, 0}, {300, 200}, TileColour(8));
  MakeImage(window, "Animal", {-55, -15}, {130, 130}, Color::White(), Animal(6))->raycastTarget = false;
  // The emitter lies 80 below the window's centre, past the lower edge at 57, so bubbles rise into
  // view from outside.
  auto* bubbles = MakeNode(window, "Bubbles", {50, -80}, {10, 10})->AddComponent<ParticleSystem>();
  bubbles->rateOverTime = 9;
  bubbles->startLifetime = {1.4f, 2.0f};
  bubbles->startSpeed = {70, 130};
  bubbles->startSize = {14, 30};
  bubbles->radius = 40;
  bubbles->arc = 30;
  bubbles->startColor = {Color::White().WithAlpha(0.9f), Color::FromHex(0xB3E5FC)};
  bubbles->autoRandomSeed = false;
  bubbles->randomSeed = 5;
}

// Puts the scene together from back to front: background, bubbles, then the exhibits. The
// director's references can be filled in any order, because its Update tests each one before use.
void Build() {
  Node* cameraNode = Node::Create("Main Camera");
  cameraNode->SetTag(Camera::kMainCameraTag);
  cameraNode->AddComponent<Camera>()->backgroundColor = kSky;

  Node* canvas = Node::Create("Canvas");
  canvas->AddComponent<Canvas>();
  Image* background = MakeImage(canvas, "Background", {0, 0}, {0, 0}, kCream);
  // The zero size given above is a size delta, so once stretched the background covers the canvas
  // exactly.
  background->GetNode()->Transform().Stretch();
  background->raycastTarget = false;
  for (const Bubble& b : kBubbles) {
    auto* circle = MakeNode(canvas, "Bubble", b.at, {b.size, b.size})->AddComponent<CircleGraphic>();
    circle->fill = true;
    circle->color = Color::FromHex(b.colour, 0.7f);
  }

  auto* director = Node::Create("Director")->AddComponent<DemoDirector>();
  director->pages = MakePagedStrip(canvas);

  // The masked window: a skewed picture and a wave larger than the window, clipped to it.
  Node* window = MakeImage(canvas, "MaskedWindow", {90, 230}, {360, 280}, kInk)->GetNode();
  window->AddComponent<RectMask>();
  // The 400 unit square is larger than the 360 by 280 window, so the mask cuts it on all sides.
  auto* skewed = MakeNode(window, "Skewed", {0, 30}, {400, 400})->AddComponent<SkewedImage>();
  skewed->sprite = LoadSprite(Animal(4));
  // Without the picture the skewed shape still shows, as a plain coloured patch.
  if (!skewed->sprite) skewed->color = TileColour(4);
  skewed->raycastTarget = false;
  // The line's points are written by DemoDirector on every update; only its look is set here.
  auto* wave = MakeNode(window, "Wave", {0, -70}, {10, 10})->AddComponent<Polyline>();
  wave->color = Color::FromHex(0xFFD54F);
  wave->lineWidth = 14;
  director->skewed = skewed;
  director->wave = wave;
  // The wave reaches 300 to either side of its node while the window reaches 180, so both ends of
  // the line stay hidden.
  director->waveWidth = 600;

  auto* progress = MakeNode(canvas, "Progress", {90, 20}, {100, 100})->AddComponent<CircleGraphic>();
  progress->color = Color::FromHex(0x66BB6A);
  progress->thickness = 16;
  progress->segments = 48;
  director->progress = progress;

  MakeHelpHand(canvas);
  // MakeHelpHand returns nothing, so the ring is found by name. Renaming that node would leave the
  // reference empty, and the ring would stand still without any error.
  if (Node* ring = canvas->Find("StarRing")) director->ring = ring->GetComponent<DashedRing>();
  MakeFountain(canvas);
  director->strip = MakeScrollStrip(canvas);
  MakeSoftWindow(canvas);
  BuildPhysicsDemo(canvas);
}

// Lists the path of each sprite loaded above, plus those of the physics demo. A new LoadSprite
// path belongs here too, or the registered list falls behind what Build uses.
std::vector<std::string> Assets() {
  std::vector<std::string> paths{kStar, kPlay, kPill};
  for (const char* animal : kAnimals) paths.push_back(std::string(kAnimalFormat) + animal);
  for (const std::string& path : PhysicsDemoAssets()) paths.push_back(path);
  return paths;
}

}  // namespace

void RegisterEngineDemoScene() {
  // Registering builds nothing; nodes are created only when the callback runs. The scene argument
  // goes unused because Build creates its root nodes without naming a parent.
  SceneRegistry::Register({kEngineDemoScene, [](Scene&) { Build(); }, Assets});
}

}  // namespace Engine
