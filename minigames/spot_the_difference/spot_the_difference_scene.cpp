/*
 * Builds the spread game's whole node tree in code and registers that builder, together with its
 * asset list, under the scene name. Build makes the root with its view and controller, then the
 * book, the tick strip and the buttons, and passes the resulting pointers to the view and
 * controller. The spreads are laid out up front: PlanSpread supplies the data and MakePage turns
 * it into two pages of art and spots. Node names and child order are a contract here, because the
 * view later finds levels, steps and spots by them.
 */
#include "minigames/spot_the_difference/spot_the_difference_scene.h"

#include <memory>

#include "common/ui_widgets/dashed_circle.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/ui/image.h"
#include "engine/widgets/button.h"
#include "engine/widgets/circle_graphic.h"
#include "engine/widgets/dashed_ring.h"
#include "engine/widgets/layout_group.h"
#include "minigames/spot_the_difference/book_controller.h"
#include "minigames/spot_the_difference/difference.h"
#include "minigames/spot_the_difference/page.h"
#include "minigames/spot_the_difference/page_picture.h"
#include "minigames/spot_the_difference/progress_ticks.h"
#include "minigames/spot_the_difference/spot_the_difference_clips.h"
#include "minigames/spot_the_difference/spot_the_difference_controller.h"
#include "minigames/spot_the_difference/spread_plan.h"
#include "scene/content/click_wiring.h"
#include "scene/content/game_content.h"
#include "scene/content/palette.h"
#include "scene/content/scene_content.h"

namespace Pebblix::Minigames::SpotTheDifference {
namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vec2;
using Scene::MinigameScene::SpotTheDifferenceController;
using Scene::MinigameScene::SpotTheDifferenceView;
namespace Content = Scene::Content;

constexpr const char* kSceneName = "SpotTheDifferenceScene";
constexpr const char* kBackdrop = "Textures/games/spotTheDifference/backdrop";
constexpr const char* kCover = "Textures/games/spotTheDifference/book/cover";
constexpr const char* kSpine = "Textures/games/spotTheDifference/book/spine";
constexpr const char* kHand = "Textures/games/spotTheDifference/hand";
constexpr const char* kSuccessClip = "Sounds/fx/success";
constexpr const char* kLevelUpClip = "Sounds/fx/level-up";
constexpr const char* kNextPageClip = "Sounds/fx/page-turn";
constexpr const char* kAccentClip = "Sounds/fx/appear";

const Color kSky = Color::FromHex(0xFCE9C8);
const Color kRingColor = Color::FromHex(0xFF7A1A);
const Color kRingInner = Color(1, 1, 1, 0.25f);
const Color kTickRim = Color::FromHex(0x8CB8D8);

constexpr Vec2 kBookPosition{0, -40};
constexpr Vec2 kBookSize{1560, 960};
// Half of the 730 page width, so the two pages meet at x = 0. Together they span 1460, which
// leaves 50 of the 1560 wide cover showing on either side.
constexpr float kPageOffset = 365;  // page centres from the spine
constexpr Vec2 kSpineSize{90, 900};
// Matches the eight rows of SpriteNames, since the view shows one tick per level reached. A ninth
// level would need a ninth tick here.
constexpr int kTickCount = 8;
constexpr float kTickSize = 64;
constexpr float kTickSpacing = 18;
constexpr float kStripTop = 52;
constexpr float kRingThickness = 10;
constexpr float kRingDashLength = 0.62f;
constexpr float kRingDashDensity = 0.32f;

// Created once in Build and passed by reference, so spots and ticks reuse the same controllers and
// ring material. With 60 spreads and up to eight pairs in each, that covers as many as 620 spots.
struct Shared {
  std::shared_ptr<Engine::AnimatorController> spot = Clips::SpotAnimation();
  std::shared_ptr<Engine::AnimatorController> tick = Clips::TickAnimation();
  std::shared_ptr<const Common::UI::Shapes::RingMaterial> ring = std::make_shared<Common::UI::Shapes::RingMaterial>();
};

// Adds the things as children in the order of plan.art, which is already sorted back to front, so
// this loop must not reorder them.
void MakeArt(Node* page, const PagePlan& plan) {
  Node* picture = Node::Create(PagePicture::kPicture, page);
  picture->Transform().Stretch();
  Node* art = Node::Create(PagePicture::kArt, picture);
  art->Transform().Stretch();
  for (const ArtItem& item : plan.art) {
    Engine::Image* image = Content::MakePicture(art, "Thing", item.sprite, item.position, {item.size, item.size});
    // A negative x scale flips the picture left to right, so a mirrored thing needs no texture of
    // its own.
    if (item.mirrored) image->Transform().SetLocalScale(Engine::Vec3{-1, 1, 1});
  }
}

// Makes one tappable place with a dashed ring under it. PlanSpread gives both pages the same spot
// list, so a pair has equal names, positions and sizes on the two pages.
void MakeSpot(Node* page, const SpotPlace& place, const Shared& shared) {
  Node* spot = Content::MakeNode(page, place.name, place.position, {place.size, place.size});
  spot->AddComponent<Difference>();
  // The collider follows the node's rect, so the tap area is place.size, which already includes
  // the margin added by the plan.
  spot->AddComponent<Engine::CircleCollider2D>()->SetAutoSizeToRect(true);
  // The animator starts disabled and the ring below starts inactive, so the ring stays hidden
  // until both are switched on.
  spot->AddComponent<Engine::Animator>(shared.spot)->SetEnabled(false);
  Node* ring = Node::Create(Clips::kRing, spot);
  ring->Transform().Stretch();
  auto* graphic = ring->AddComponent<Engine::DashedRing>();
  graphic->color = kRingColor;
  auto* dashes = ring->AddComponent<Common::UI::Shapes::DashedCircle>();
  dashes->material = shared.ring;
  dashes->thickness = kRingThickness;
  dashes->length = kRingDashLength;
  dashes->count = kRingDashDensity;
  dashes->inner = kRingInner;
  ring->SetActive(false);
}

void MakePage(Node* spread, const char* name, float x, const PagePlan& plan, const Shared& shared) {
  Engine::Image* page = Content::MakeImage(spread, name, plan.background, {x, 0}, kPageSize);
  // The background is stretched to the full page even if its texture has other proportions, which
  // keeps art and spot positions valid in page units.
  page->preserveAspect = false;
  page->GetNode()->AddComponent<Page>();
  // Child 0 is the picture; the spots follow, in pair order.
  MakeArt(page->GetNode(), plan);
  // The spot of pair j becomes child j + 1 on both pages. MarkFound stores that child index in the
  // model and Repair checks it, so another child placed before the spots would shift the meaning
  // of saved progress.
  for (const SpotPlace& place : plan.spots) MakeSpot(page->GetNode(), place, shared);
}

// Levels are numbered from 1 and steps from 0, while the rows of SpriteNames start at 0. The third
// picture of level 2 is therefore names[1][2] and ends up under "Level2" as "Step2".
Node* MakeLevels(Node* book, const Shared& shared) {
  Node* wrap = Node::Create("LevelWrap", book);
  wrap->Transform().Stretch();
  const auto& names = SpotTheDifferenceView::SpriteNames();
  for (int level = 1; level <= static_cast<int>(names.size()); ++level) {
    Node* levelNode = Node::Create(SpotTheDifferenceView::kLevelPrefix + std::to_string(level), wrap);
    levelNode->Transform().Stretch();
    for (int step = 0; step < static_cast<int>(names[level - 1].size()); ++step) {
      Node* spread = Node::Create(SpotTheDifferenceView::kStepPrefix + std::to_string(step), levelNode);
      spread->Transform().Stretch();
      // Every spread starts hidden. LoadLevel later switches on the one the model points at.
      spread->SetActive(false);
      const SpreadPlan plan = PlanSpread(names[level - 1][step], level, step);
      MakePage(spread, Page::kPageA, -kPageOffset, plan.pageA, shared);
      MakePage(spread, Page::kPageB, kPageOffset, plan.pageB, shared);
    }
  }
  return wrap;
}

// Makes one side of the turning page. It has no picture yet: UpdateAnimPages copies a page onto it
// before a turn. Neither the face nor its shade is a raycast target, so they do not take taps from
// what lies below.
Engine::Image* MakeFace(Node* turningPage, const char* name, float x) {
  auto* face = Content::MakeNode(turningPage, name, {x, 0}, kPageSize)->AddComponent<Engine::Image>();
  face->raycastTarget = false;
  Node* picture = Node::Create(PagePicture::kPicture, face->GetNode());
  picture->Transform().Stretch();
  Node* shade = Node::Create("Shade", face->GetNode());
  shade->Transform().Stretch();
  auto* dark = shade->AddComponent<Engine::Image>();
  // Black with zero alpha: the shade is invisible until its alpha is raised.
  dark->color = Color(0, 0, 0, 0);
  dark->raycastTarget = false;
  return face;
}

// Plain pointers into the finished tree, returned so that Build can wire them to the view and
// controller.
struct Book {
  BookController* controller;
  Node* levels;
  Engine::Image* front;
  Engine::Image* back;
};

// Children are added from back to front: cover, levels, spine, turning page. The spine thus covers
// the inner page edges, and the turning page lies over everything else in the book.
Book MakeBook(Node* root, const Shared& shared) {
  Node* node = Content::MakeNode(root, "Book", kBookPosition, kBookSize);
  auto* view = node->AddComponent<BookView>();
  auto* controller = node->AddComponent<BookController>();
  controller->SetView(view);
  controller->animator = node->AddComponent<Engine::Animator>(Clips::BookAnimation());
  controller->nextPageClip = Content::LoadClip(kNextPageClip);
  Engine::Image* cover = Content::MakePicture(node, "Cover", kCover, {0, 0}, kBookSize);
  cover->preserveAspect = false;
  Node* levels = MakeLevels(node, shared);
  Content::MakePicture(node, "Spine", kSpine, {0, 0}, kSpineSize)->preserveAspect = false;
  // The turning page pivots on the spine.
  Node* turning = Content::MakeNode(node, Clips::kTurningPage, {0, 0}, {0, 0});
  // Offsets are measured from the zero-sized turning node at the spine, so Front lies over the
  // right page and Back over the left one. Build assigns them to the view's right and left images
  // to match.
  Engine::Image* front = MakeFace(turning, "Front", kPageOffset);
  Engine::Image* back = MakeFace(turning, "Back", -kPageOffset);
  turning->SetActive(false);
  return {controller, levels, front, back};
}

ProgressTicks* MakeTicks(Node* root, const Shared& shared) {
  // Eight ticks and the seven gaps between them: 8 * 64 + 7 * 18 = 638.
  const float width = kTickCount * kTickSize + (kTickCount - 1) * kTickSpacing;
  Node* strip = Content::MakeNode(root, "ProgressTicks", {0, -kStripTop}, {width, kTickSize + 16}, {0.5f, 1}, {0.5f, 0.5f});
  auto* layout = strip->AddComponent<Engine::LayoutGroup>(Engine::LayoutGroup::Kind::Horizontal);
  layout->spacing = {kTickSpacing, 0};
  layout->childAlignment = Engine::LayoutGroup::Alignment::MiddleCenter;
  strip->AddComponent<Engine::Animator>(Clips::StripAnimation());
  for (int i = 0; i < kTickCount; ++i) {
    // The strip may hold nothing but ticks, in order, because LoadLevel shows or hides child i by
    // comparing i with the level.
    Node* tick = Content::MakeNode(strip, "Tick" + std::to_string(i), {0, 0}, {kTickSize, kTickSize});
    Node* face = Node::Create("Face", tick);
    face->Transform().Stretch();
    auto* disc = face->AddComponent<Engine::CircleGraphic>();
    disc->fill = true;
    disc->color = Content::kButtonFace;
    Node* rim = Node::Create("Rim", tick);
    rim->Transform().Stretch();
    auto* ring = rim->AddComponent<Engine::CircleGraphic>();
    ring->thickness = 5;
    ring->color = kTickRim;
    Engine::Image* star = Content::MakePicture(tick, Clips::kStar, Content::kStarIcon, {0, 0}, {kTickSize - 8, kTickSize - 8});
    // The star starts at zero width and height, so a new tick shows just its disc and rim.
    star->Transform().SetLocalScale(Engine::Vec3{0, 0, 1});
    tick->AddComponent<Engine::Animator>(shared.tick);
  }
  auto* ticks = strip->AddComponent<ProgressTicks>();
  ticks->accentClip = Content::LoadClip(kAccentClip);
  return ticks;
}

void Build() {
  Node* root = Content::MakeGameRoot("SpotTheDifferenceController", kSky);
  auto* view = root->AddComponent<SpotTheDifferenceView>();
  auto* controller = root->AddComponent<SpotTheDifferenceController>();
  controller->SetView(view);
  controller->helpAnimator = root->AddComponent<Engine::Animator>(Clips::HelpAnimation());
  controller->successClip = Content::LoadClip(kSuccessClip);
  controller->levelUpClip = Content::LoadClip(kLevelUpClip);

  Content::MakeBackground(root, kBackdrop, kSky);
  Shared shared;
  Book book = MakeBook(root, shared);
  controller->bookController = book.controller;
  view->LevelWrap = book.levels;
  view->rightAnimPageImage = book.front;
  view->leftAnimPageImage = book.back;

  ProgressTicks* ticks = MakeTicks(root, shared);
  // The strip and the controller refer to each other, so both must exist before they are linked.
  ticks->sceneController = controller;
  controller->progressTicks = ticks;
  view->progressWrap = ticks->GetNode();

  Content::CallOnClick(Content::MakeBackButton(root), controller, &SpotTheDifferenceController::OnBackToMainMenuButtonClick);
  const Content::HelpCorner help = Content::MakeHelpCorner(root, kHand);
  Content::CallOnClick(help.button, controller, &SpotTheDifferenceController::OnHelpButtonClick);
  view->HandImage = help.hand;

  // Activation comes last, when the references above are in place, so that code run by it does not
  // meet a half-wired scene.
  root->SetActive(true);
}

}  // namespace

// The planned pictures come from the tables, the rest from the fixed list below. A texture or clip
// newly used in Build has to be added to that list as well.
std::vector<std::string> SpotTheDifferenceAssets() {
  std::vector<std::string> paths = PlannedPictures();
  for (const char* path : {kBackdrop, kCover, kSpine, kHand, Content::kStarIcon, Content::kBackIcon, Content::kHelpIcon, kSuccessClip,
                           kLevelUpClip, kNextPageClip, kAccentClip}) {
    paths.emplace_back(path);
  }
  return paths;
}

void RegisterSpotTheDifferenceScene() {
  // Passes the builder and the asset function themselves, not their results. The scene argument is
  // ignored because Build creates its own root.
  Engine::SceneRegistry::Register({kSceneName, [](Engine::Scene&) { Build(); }, SpotTheDifferenceAssets});
}

}  // namespace Pebblix::Minigames::SpotTheDifference
