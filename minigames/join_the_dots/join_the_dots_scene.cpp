/*
 * Builds the node tree of the dot-joining game in code and lists the asset paths the scene needs.
 * Build makes the root with its view and controller, then the title, the drawing, the rain of
 * pictures and the corner buttons, and switches the root on at the end. The drawing comes after
 * the title because MakeItem hands the title's animator to the Item, and after the view because it
 * reads the drawing names from there. Nodes made here are blanks: one hidden dot to copy and a
 * fixed set of hidden curves. Builder and asset list share the path constants, so a new picture or
 * sound belongs in both.
 */
#include "minigames/join_the_dots/join_the_dots_scene.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/curves/curve.h"
#include "engine/curves/curve_mover.h"
#include "engine/fx/particle_system.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/circle_graphic.h"
#include "engine/widgets/polyline.h"
#include "minigames/base/title_pair.h"
#include "minigames/celebrations/celebration_content.h"
#include "minigames/drawings/drawing_finale.h"
#include "minigames/drawings/drawing_set.h"
#include "minigames/join_the_dots/item.h"
#include "minigames/join_the_dots/join_the_dots_clips.h"
#include "minigames/join_the_dots/join_the_dots_controller.h"
#include "minigames/join_the_dots/point.h"
#include "scene/content/click_wiring.h"
#include "scene/content/game_content.h"
#include "scene/content/palette.h"
#include "scene/content/scene_content.h"
#include "scene/content/widget_content.h"

namespace Pebblix::Minigames::JoinTheDots {
namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vec2;
using Scene::MinigameScene::JoinTheDotsController;
using Scene::MinigameScene::JoinTheDotsView;
namespace Content = Scene::Content;

constexpr const char* kSceneName = "JoinTheDotsScene";
constexpr const char* kHand = "Textures/games/joinTheDots/hand";
constexpr const char* kWrongClip = "Sounds/fx/wrong";
constexpr const char* kMoveClip = "Sounds/fx/pop";
constexpr const char* kShowPointsClip = "Sounds/fx/appear";
constexpr const char* kSuccessClip = "Sounds/fx/success";
constexpr const char* kCompleteClip = "Sounds/fx/level-up";
constexpr int kMostCurves = 11;
// One spoken number for each possible curve: raising kMostCurves also lengthens the list of number
// words in JoinTheDotsAssets.
constexpr int kMostNumber = kMostCurves;

const Color kSky = Color::FromHex(0x27406B);
// The same value as the sky, so a number looks cut out of its white disc.
const Color kInkDark = Color::FromHex(0x27406B);

// The drawing, sized for 4:3, the narrowest screen; the title above it.
constexpr Vec2 kItemPosition{0, -60};
constexpr float kItemSize = 740;
constexpr float kLineWidth = 10;
// The drawing's top edge is at -60 + 740 / 2 = 310 and the title's bottom edge at 410 - 130 / 2 =
// 345, which leaves 35 between them. Change these positions and sizes together.
constexpr Vec2 kTitlePosition{0, 410};
constexpr Vec2 kTitleSize{1000, 130};
constexpr float kTitleFontSize = 88;
// A dot: at least a finger wide.
constexpr float kPointSize = 120;
// With the ring the visible dot is 84 + 2 * 6 = 96 across, so the 120 wide tap area reaches 12
// past it on each side.
constexpr float kDiscSize = 84;
constexpr float kRingThickness = 6;
constexpr float kNumberFontSize = 56;
constexpr float kStarSize = 100;
constexpr float kStarSize2 = 56;
// The trail of stars behind the run along a stretch.
constexpr float kTrailRate = 45;
constexpr float kTrailStarSize = 34;

// Makes the one dot that the others are copied from. Its parent is inactive, so the template
// itself is neither seen nor tapped. Point::Awake looks for the Animator on its own node, so the
// two must stay on the same one.
Node* MakePointTemplate(Node* root) {
  Node* templates = Content::MakeNode(root, "Templates", {0, 0}, {0, 0});
  templates->SetActive(false);
  Node* node = Content::MakeNode(templates, "Point", {0, 0}, {kPointSize, kPointSize});
  // The whole dot takes the tap, not only its disc.
  auto* hit = node->AddComponent<Engine::Image>();
  hit->color = Color(1, 1, 1, 0);
  auto* button = node->AddComponent<Engine::Button>();
  button->transition = Engine::Selectable::Transition::None;
  // 96 across; the 84 wide disc made after it covers the middle and leaves a rim of 6.
  Node* ringNode = Content::MakeNode(node, "Ring", {0, 0}, {kDiscSize + 2 * kRingThickness, kDiscSize + 2 * kRingThickness});
  auto* ring = ringNode->AddComponent<Engine::CircleGraphic>();
  ring->fill = true;
  ring->color = kInkDark;
  // The name comes from the clips' constant, so a rename there reaches this node too.
  Node* discNode = Content::MakeNode(node, Clips::kDotDisc, {0, 0}, {kDiscSize, kDiscSize});
  auto* disc = discNode->AddComponent<Engine::CircleGraphic>();
  disc->fill = true;
  disc->color = Color::White();
  auto* point = node->AddComponent<Point>();
  Engine::Text* number = Content::MakeLabel(node, "Number", "1", {0, 0}, {kDiscSize, kDiscSize}, kNumberFontSize, kInkDark);
  // The label lies over the tap area and must not take the tap from it.
  number->raycastTarget = false;
  point->numbers.push_back(number);
  // Both stars stay direct children of the dot: Point::Init looks for the number to hide below the
  // star's parent.
  point->starImage = Content::MakePicture(node, "Star", Content::kStarIcon, {0, 0}, {kStarSize, kStarSize});
  // Centred on the upper right corner of the big star, at 100 / 2 = 50 each way.
  point->starImage2 = Content::MakePicture(node, "StarSparkle", Content::kStarIcon, {kStarSize / 2, kStarSize / 2}, {kStarSize2, kStarSize2});
  point->starImage->GetNode()->SetActive(false);
  point->starImage2->GetNode()->SetActive(false);
  point->wrongClip = Content::LoadClip(kWrongClip);
  point->moveClip = Content::LoadClip(kMoveClip);
  node->AddComponent<Engine::Animator>(Clips::PointAnimation());
  return node;
}

// The trail: an emitter that a CurveMover carries along a curve. Neither starts by itself; both
// wait to be told.
Engine::ParticleSystem* MakeStars(Node* item) {
  Node* node = Content::MakeNode(item, "Stars", {0, 0}, {10, 10});
  auto* system = node->AddComponent<Engine::ParticleSystem>();
  // In world space the stars already emitted stay where they were while the node runs on; in local
  // space the whole trail would travel with it.
  system->simulationSpace = Engine::ParticleSystem::SimulationSpace::World;
  system->playOnEnable = false;
  system->looping = true;
  system->duration = 1;
  system->rateOverTime = kTrailRate;
  // Room to spare: 45 stars a second living at most 0.9 seconds make about 41 at once.
  system->maxParticles = 80;
  system->startLifetime = {0.5f, 0.9f};
  system->startSpeed = {20, 70};
  system->startSize = {kTrailStarSize * 0.6f, kTrailStarSize};
  system->startRotation = {0, 360};
  system->angularVelocity = {-180, 180};
  system->startColor = {Color::FromHex(0xFFE066), Color::FromHex(0xFFFFFF)};
  system->sizeOverLifetime = {{{0, 1}, {1, 0.3f}}};
  // Opaque for the first 60 percent of a star's life, then fading: a star that lives 0.5 seconds
  // starts to fade at 0.3.
  system->colorOverLifetime = {{{0, Color::White()}, {0.6f, Color::White()}, {1, Color::White().WithAlpha(0)}}};
  system->sprite = Engine::AssetCatalog::Instance().Load<Engine::Sprite>(Content::kStarIcon);
  auto* mover = node->AddComponent<Engine::CurveMover>();
  mover->SetPlayOnStart(false);
  return system;
}

// Builds the drawing and hands its parts to the view, the controller and the Item. The view's
// spriteNames must be filled before this runs; its constructor does that.
void MakeItem(Node* root, JoinTheDotsView* view, JoinTheDotsController* controller, const TitlePair& title) {
  Node* node = Content::MakeNode(root, "Item", kItemPosition, {kItemSize, kItemSize});
  controller->levelAnimator = node->AddComponent<Engine::Animator>(Drawings::LevelAnimation());
  // Off for now, so that the level animation does not play as soon as the scene starts.
  controller->levelAnimator->SetEnabled(false);
  auto* item = node->AddComponent<Item>();

  Node* picture = Content::MakeNode(node, "ItemImage", {0, 0}, {kItemSize, kItemSize});
  view->itemImage = picture->AddComponent<Engine::Image>();
  view->itemImage->raycastTarget = false;
  // The finished picture would give the drawing away while the dots are being joined.
  picture->SetActive(false);
  item->itemImageGO = picture;
  // Flattens the rows into one list of paths. No picture is loaded here; the view shows the
  // current one by name.
  for (const auto& row : view->spriteNames) {
    for (const std::string& name : row) view->itemSprites.push_back(Drawings::PicturePath(name));
  }

  // The curves and, once made, the dots: they share the item's own frame and fade together.
  Node* curves = Content::MakeNode(node, "Curves", {0, 0}, {kItemSize, kItemSize});
  item->curvesCanvasGroup = curves->AddComponent<Engine::CanvasGroup>();
  // Names count from 1, curve-1 to curve-11. Each curve starts inactive and its line has alpha 0,
  // so an unused one leaves no trace.
  for (int i = 1; i <= kMostCurves; ++i) {
    Node* curve = Content::MakeNode(curves, "curve-" + std::to_string(i), {0, 0}, {kItemSize, kItemSize});
    auto* line = curve->AddComponent<Engine::Polyline>();
    line->lineWidth = kLineWidth;
    line->color = Color(1, 1, 1, 0);
    curve->AddComponent<Engine::Curve>();
    curve->SetActive(false);
  }
  item->stars = MakeStars(node);
  item->pointTemplate = MakePointTemplate(root);
  item->titleAnimator = title.animator;
  item->successClip = Content::LoadClip(kSuccessClip);
  item->showPointsClip = Content::LoadClip(kShowPointsClip);
}

void Build() {
  Node* root = Content::MakeGameRoot("JoinTheDotsController", kSky);
  auto* view = root->AddComponent<JoinTheDotsView>();
  auto* controller = root->AddComponent<JoinTheDotsController>();
  controller->SetView(view);
  controller->helpAnimator = root->AddComponent<Engine::Animator>(Clips::HelpAnimation());
  controller->completeClip = Content::LoadClip(kCompleteClip);

  TitleLook look;
  look.position = kTitlePosition;
  look.size = kTitleSize;
  look.fontSize = kTitleFontSize;
  look.outlineColor = Color::FromHex(0x16243F);
  view->titlePair = MakeTitlePair(root, look);
  // Out of sight until the drawing is joined, when its animator wakes.
  view->titlePair.animator->GetNode()->Transform().SetLocalScale(0);
  view->titlePair.animator->SetEnabled(false);
  MakeItem(root, view, controller, view->titlePair);
  view->FinalItemContainer = Drawings::MakeRain(root);

  Content::CallOnClick(Content::MakeBackButton(root), controller, &JoinTheDotsController::OnBackToMainMenuButtonClick);
  const Content::HelpCorner help = Content::MakeHelpCorner(root, kHand);
  Content::CallOnClick(help.button, controller, &JoinTheDotsController::OnHelpButtonClick);
  view->HandImage = help.hand;
  // Last, so that whatever wakes with the root finds its view, animators, clips and hand already
  // set.
  root->SetActive(true);
}

}  // namespace

// Collects the shared drawing assets, this game's own files, the speech and the celebration's
// assets.
std::vector<std::string> JoinTheDotsAssets() {
  std::vector<std::string> paths = Drawings::Assets();
  for (const char* path : {kHand, kWrongClip, kMoveClip, kShowPointsClip, kSuccessClip, kCompleteClip, Content::kStarIcon,
                           Content::kBackIcon, Content::kHelpIcon}) {
    paths.emplace_back(path);
  }
  for (int number = 1; number <= kMostNumber; ++number) {
    // The number words in every voice, since the voice in use is not known here.
    for (std::string& path : SpeechPathsInEveryVoice(Point::speechFormat, std::to_string(number))) paths.push_back(std::move(path));
  }
  // The words of all drawings, not only the current one: play moves from one to the next.
  for (const auto& row : Drawings::Names()) {
    for (const std::string& name : row) {
      for (std::string& path : SpeechPathsInEveryVoice(Item::speechFormat, name)) paths.push_back(std::move(path));
    }
  }
  for (const std::string& path : CelebrationAssets()) paths.push_back(path);
  return paths;
}

void RegisterJoinTheDotsScene() {
  // Both are handed over as functions, for the registry to call.
  Engine::SceneRegistry::Register({kSceneName, [](Engine::Scene&) { Build(); }, JoinTheDotsAssets});
}

}  // namespace Pebblix::Minigames::JoinTheDots
