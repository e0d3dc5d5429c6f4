/*
 * Builds the whole scene in code and registers it by name with its builder and its asset list.
 * Build makes the root with the view and the controller, then hangs the background, the roads, the
 * star template, the pointer, the buttons and the jelly reward under it, and hands each piece to
 * the view or the controller. Each road gets a layout of its own, where the curve comes first,
 * because the road mesh, the marks and the car all take their places from it. The layouts, the
 * star template, the touch block and the jelly are left inactive, for the view and the game to
 * switch on.
 */
#include "minigames/drawing_shapes/drawing_shapes_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/sound/asset_pattern.h"
#include "common/sound/sound_manager_content.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/curves/curve.h"
#include "engine/curves/soft_body.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/image.h"
#include "engine/vector_ui/soft_body_image.h"
#include "engine/widgets/button.h"
#include "engine/widgets/circle_graphic.h"
#include "minigames/drawing_shapes/car.h"
#include "minigames/drawing_shapes/drawing_shapes_clips.h"
#include "minigames/drawing_shapes/drawing_shapes_controller.h"
#include "minigames/drawing_shapes/drawing_shapes_tables.h"
#include "minigames/drawing_shapes/jelly_animation.h"
#include "minigames/drawing_shapes/jelly_bear.h"
#include "minigames/drawing_shapes/mark.h"
#include "minigames/drawing_shapes/road_pointer.h"
#include "minigames/drawing_shapes/star.h"
#include "scene/content/click_wiring.h"
#include "scene/content/game_content.h"
#include "scene/content/palette.h"
#include "scene/content/scene_content.h"

namespace Pebblix::Minigames::DrawingShapes {
namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vec2;
using Scene::MinigameScene::DrawingShapresController;
using Scene::MinigameScene::DrawingShapresView;
namespace Content = Scene::Content;

constexpr const char* kSceneName = "DrawingShapesScene";
constexpr const char* kCarFormat = "Textures/games/drawingShapes/cars/{0}";
constexpr const char* kStarFormat = "Textures/games/drawingShapes/stars/{0}";
constexpr const char* kStarNames[] = {"star", "glowing-star", "sparkles", "pink-star"};
constexpr const char* kPointerPicture = "Textures/games/drawingShapes/pointer";
constexpr const char* kFloorPicture = "Textures/games/drawingShapes/floor";
constexpr const char* kJellyPicture = "Textures/games/drawingShapes/jelly";
constexpr const char* kHand = "Textures/games/drawingShapes/hand";
constexpr const char* kIdleClip = "Sounds/fx/engine-idle";
constexpr const char* kMovingClip = "Sounds/fx/engine-moving";
constexpr const char* kCollectClip = "Sounds/fx/pop";
constexpr const char* kJellyClip = "Sounds/fx/drop";
constexpr const char* kBoingClip = "Sounds/fx/boing";
// LoadLevel asks for picture Step + 1, so this must not be less than the number of roads: ten
// roads need bg_1 to bg_10 in the asset list.
constexpr int kBackgroundCount = 10;

const Color kSky = Color::FromHex(0xBFE6F7);
const Color kRoadColor = Color::FromHex(0x5E6B75);
const Color kDashColor = Color::FromHex(0xFFF3C4);
const Color kMarkRing = Color::FromHex(0xB0BEC5);
const Color kMarkFill = Color::FromHex(0x43C46B);
// Fully transparent. An image in this colour can still take touches, which the car's hit area and
// the block rely on; the covers turn that off.
const Color kClear(0, 0, 0, 0);

constexpr float kRoadWidth = 96;
constexpr float kDashWidth = 8;
constexpr float kDashLength = 34;
constexpr float kDashGap = 30;
constexpr int kRoadSamples = 240;
// A dash is cut into three pieces of about 11 units each, so that it bends with the road.
constexpr int kDashSamples = 3;
constexpr Vec2 kCarSize{180, 140};
constexpr Vec2 kCarPictureSize{150, 150};
// As wide as the road, so a mark's ring spans it from edge to edge.
constexpr Vec2 kMarkSize{96, 96};
constexpr float kMarkRingThickness = 11;
constexpr Vec2 kMarkDiscSize{62, 62};
constexpr Vec2 kStarSize{64, 64};
constexpr Vec2 kPointerSize{88, 88};
constexpr Vec2 kJellySize{240, 260};
constexpr Vec2 kJellyStart{0, 760};
constexpr Vec2 kFloorSize{1100, 120};
constexpr float kFloorY = -420;
constexpr float kJellyMass = 0.5f;
// How far the floor's top edge and the bear's feet lie inside their pictures. MakeJelly shifts the
// colliders by these, so that the drawn shapes meet, not the picture rects.
constexpr float kFloorMargin = 10;
constexpr float kJellyFeetMargin = 14;
// The road turns a car that looks right, as the emoji cars do.
constexpr bool kCarPicturesLookLeft = false;

// What the cars and marks of all roads have in common. Creating one loads everything, so Build
// makes a single one and passes it down by reference; each node still gets its own Animator on the
// shared controller.
struct Shared {
  std::shared_ptr<Engine::AnimatorController> car = Clips::CarAnimation();
  std::shared_ptr<Engine::AnimatorController> mark = Clips::MarkAnimation();
  std::shared_ptr<Engine::AudioClip> idle = Content::LoadClip(kIdleClip);
  std::shared_ptr<Engine::AudioClip> moving = Content::LoadClip(kMovingClip);
  std::shared_ptr<Engine::AudioClip> collect = Content::LoadClip(kCollectClip);
};

// The curve is handed no list of points: they become child nodes in road order, placed before the
// curve is added. The node sits at the layout's origin, so the curve's local positions serve
// unchanged as positions in the layout, for the mesh, the marks and the car.
Engine::Curve* MakeRoad(Node* layout, const RoadLayout& road) {
  Node* node = Content::MakeNode(layout, "Road", {0, 0}, {0, 0});
  int i = 0;
  for (Vec2 p : road.points) Content::MakeNode(node, "P" + std::to_string(i++), p, {0, 0});
  auto* curve = node->AddComponent<Engine::Curve>();
  curve->SetType(Engine::CurveType::CatmullRom);
  curve->SetClosed(road.closed);
  return curve;
}

// The road's points at evenly spaced parameters, read once: the curve checks its control points
// on every question, and a road asks a thousand.
struct RoadSamples {
  std::vector<Vec2> points;
  bool closed = false;
  // Interpolates between the two samples around t. With 241 points, t = 0.5 gives x = 120, exactly
  // sample 120. At t = 1, x is 240 and i is held at 239, so the blend is 1 and the last point
  // comes out without reading past the end. Needs at least two points, as size() - 2 would wrap
  // around below that.
  Vec2 At(float t) const {
    const float x = Engine::Mathf::Clamp01(t) * static_cast<float>(points.size() - 1);
    const auto i = std::min(static_cast<std::size_t>(x), points.size() - 2);
    return Vec2::Lerp(points[i], points[i + 1], x - static_cast<float>(i));
  }
  // The direction from a point just behind t to one just ahead. On a closed road the two wrap past
  // the seam: at t = 0 they are 0.998 and 0.002, and at t = 1 the same pair, so both ends of the
  // band get the same direction and join without a kink. On an open road they stop at the ends.
  Vec2 TangentAt(float t) const {
    constexpr float kAround = 0.002f;
    const float a = closed ? t - kAround : std::max(t - kAround, 0.0f);
    const float b = closed ? t + kAround : std::min(t + kAround, 1.0f);
    auto wrap = [this](float u) { return closed ? u - std::floor(u) : u; };
    return (At(wrap(b)) - At(wrap(a))).Normalized();
  }
};

// A band of `width` along the road from `from` to `to` (road parameters), one quad a piece. The
// pieces overlap a little: the software rasteriser leaves hairline gaps along shared edges, and
// the band is opaque, so an overlap never shows.
void AddBand(std::vector<Engine::MeshVertex>& vertices, std::vector<std::uint32_t>& indices, const RoadSamples& road, float from,
             float to, int samples, float width, Color color) {
  constexpr float kOverlap = 1.5f;
  // Adds the left and the right vertex of a cross-section, half the width to each side of the
  // road, moved `along` units in the driving direction.
  auto edge = [&](float t, float along) {
    const Vec2 d = road.TangentAt(t);
    const Vec2 p = road.At(t) + d * along;
    const Vec2 side = Vec2{-d.y, d.x} * (width / 2);
    vertices.push_back({p + side, color, {}});
    vertices.push_back({p - side, color, {}});
  };
  for (int s = 0; s < samples; ++s) {
    // The index of this piece's first vertex. Indices count from what the buffers already hold, so
    // many bands can be added to the same pair of vectors.
    const auto a = static_cast<std::uint32_t>(vertices.size());
    // Inner edges are pushed outwards to overlap their neighbours; the band's own two ends stay
    // exact, so a dash keeps its length.
    edge(from + (to - from) * static_cast<float>(s) / samples, s > 0 ? -kOverlap : 0);
    edge(from + (to - from) * static_cast<float>(s + 1) / samples, s + 1 < samples ? kOverlap : 0);
    // Vertices a and a + 1 are the left and right of the start, a + 2 and a + 3 those of the end.
    // Both triangles run the same way round. Pieces share no vertices, so the road alone takes 240
    // × 4 = 960.
    indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
}

// The road and its dashed centre line as one picture on the layout's own node: drawn beneath
// everything in the layout (the stars included), and still, so it joins the still underlay.
void DrawRoad(Node* layout, const Engine::Curve& curve) {
  RoadSamples road{{}, curve.Closed()};
  // Both ends are included: 240 pieces need 241 points.
  for (int s = 0; s <= kRoadSamples; ++s) road.points.push_back(curve.PositionAt(static_cast<float>(s) / kRoadSamples, Engine::CurveSpace::Local));
  std::vector<Engine::MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  // The road goes into the buffers before the dashes, so the dashes are drawn over it.
  AddBand(vertices, indices, road, 0, 1, kRoadSamples, kRoadWidth, kRoadColor);
  const float length = curve.Length(Engine::CurveSpace::Local);
  // Starting half a gap in, and stopping before a dash would cross the end, keeps the seam of a
  // closed road clear. With a length of 640 the dashes start at 15, 79, 143 and so on; the tenth
  // ends at 625, which leaves 15 + 15 = 30 at the seam, a normal gap. A length of 49 or less gets
  // no dashes, so there is no division by zero.
  for (float at = kDashGap / 2; at + kDashLength < length; at += kDashLength + kDashGap) {
    AddBand(vertices, indices, road, at / length, (at + kDashLength) / length, kDashSamples, kDashWidth, kDashColor);
  }
  auto* image = layout->AddComponent<Engine::Image>();
  image->raycastTarget = false;
  image->SetMesh(std::move(vertices), std::move(indices));
}

// The same progress places the node on the curve and is stored in the mark, so the picture and the
// logic agree on where it stands. The car is not set here, as it does not exist yet; MakeSteps
// adds it.
Mark* MakeMark(Node* layout, int index, float progress, Engine::Curve* curve, const Shared& shared) {
  Node* node = Content::MakeNode(layout, "Mark" + std::to_string(index), curve->PositionAt(progress, Engine::CurveSpace::Local), kMarkSize);
  auto* mark = node->AddComponent<Mark>();
  mark->animator = node->AddComponent<Engine::Animator>(shared.mark);
  mark->spline = curve;
  mark->collectClip = shared.collect;
  mark->Progress = progress;
  Node* disc = Content::MakeNode(node, Clips::kMarkDisc, {0, 0}, kMarkDiscSize);
  auto* fill = disc->AddComponent<Engine::CircleGraphic>();
  fill->fill = true;
  fill->color = kMarkFill;
  // The disc starts at zero size, so only the ring shows at first.
  disc->Transform().SetLocalScale(Engine::Vec3{0, 0, 1});
  Node* ring = Node::Create(Clips::kMarkRing, node);
  ring->Transform().Stretch();
  auto* outline = ring->AddComponent<Engine::CircleGraphic>();
  outline->thickness = kMarkRingThickness;
  outline->color = kMarkRing;
  return mark;
}

// Puts the car at the road's start. The one looping audio source gets no clip here; the car is
// given both the idle and the moving clip along with it.
Car* MakeCar(Node* layout, const RoadLayout& road, Engine::Curve* curve, const Shared& shared) {
  Node* node = Content::MakeNode(layout, "Car", curve->PositionAt(0, Engine::CurveSpace::Local), kCarSize);
  // The hit area is the whole node, larger than the picture, for small fingers.
  auto* hit = node->AddComponent<Engine::Image>();
  hit->color = kClear;
  auto* car = node->AddComponent<Car>();
  car->spline = curve;
  car->idleClip = shared.idle;
  car->movingClip = shared.moving;
  auto* source = node->AddComponent<Engine::AudioSource>();
  source->SetOutputGroup(Common::Sound::kSoundFXGroup);
  source->SetLoop(true);
  car->source = source;
  car->animaror = node->AddComponent<Engine::Animator>(shared.car);
  Engine::Image* picture = Content::MakePicture(node, Clips::kCarPicture, Common::Sound::FillAssetPattern(kCarFormat, road.car), {0, 0},
                                                kCarPictureSize);
  picture->preserveAspect = true;
  // Mirrors the picture's node only, so the hit area and the car's node keep their direction.
  if (kCarPicturesLookLeft) picture->Transform().SetLocalScale(Engine::Vec3{-1, 1, 1});
  return car;
}

// Makes one child of `steps` per road, in table order. The view uses the child's index as the step
// and the child count as the number of steps, so nothing else may be put under this node.
Node* MakeSteps(Node* root, const Shared& shared) {
  Node* steps = Node::Create("Steps", root);
  steps->Transform().Stretch();
  int index = 0;
  for (const RoadLayout& road : RoadLayouts()) {
    Node* layout = Content::MakeNode(steps, "Step" + std::to_string(index++), {0, 0}, {0, 0});
    layout->SetActive(false);
    Engine::Curve* curve = MakeRoad(layout, road);
    DrawRoad(layout, *curve);
    std::vector<Mark*> marks;
    for (std::size_t m = 0; m < road.marks.size(); ++m) marks.push_back(MakeMark(layout, static_cast<int>(m), road.marks[m], curve, shared));
    // The car comes after the marks, which makes it a later child of the layout than they are; the
    // marks can be linked to it only now.
    Car* car = MakeCar(layout, road, curve, shared);
    for (Mark* mark : marks) mark->car = car;
  }
  return steps;
}

// The model for every star. InstantiateStar activates the copy and picks its sprite, scale, speed
// and angle, but leaves the colour's zero alpha and the disabled Star component to others.
Node* MakeStarTemplate(Node* root) {
  Node* node = Content::MakeNode(root, "StarTemplate", {0, 0}, kStarSize);
  auto* image = node->AddComponent<Engine::Image>();
  image->raycastTarget = false;
  image->preserveAspect = true;
  image->color = Color(1, 1, 1, 0);
  node->AddComponent<Star>()->SetEnabled(false);
  node->SetActive(false);
  return node;
}

// The pointer's node is active from the start, but its picture is transparent and its RoadPointer
// is off, so nothing shows until those are changed.
RoadPointer* MakePointer(Node* root) {
  Engine::Image* arrow = Content::MakePicture(root, "RoadPointer", kPointerPicture, {0, 0}, kPointerSize);
  arrow->color = Color(1, 1, 1, 0);
  auto* pointer = arrow->GetNode()->AddComponent<RoadPointer>();
  pointer->SetEnabled(false);
  arrow->GetNode()->AddComponent<Engine::Animator>(Clips::PointerAnimation());
  return pointer;
}

// A transparent sheet over the whole screen. Unlike the covers it leaves raycastTarget alone, so
// while active it takes the touches meant for what lies under it.
Node* MakeBlock(Node* root) {
  Node* node = Node::Create("Block", root);
  node->Transform().Stretch();
  node->AddComponent<Engine::Image>()->color = kClear;
  node->SetActive(false);
  return node;
}

// A full-screen sheet for JellyAnimation to fade in: FadeC activates it and raises its alpha. It
// never takes touches itself.
Engine::Image* MakeCover(Node* parent, const char* name) {
  Node* node = Node::Create(name, parent);
  node->Transform().Stretch();
  auto* image = node->AddComponent<Engine::Image>();
  image->color = kClear;
  image->raycastTarget = false;
  node->SetActive(false);
  return image;
}

// The order of the children matters: Back lies behind the floor and the bear, and Fader comes last
// to cover them all. The node stays inactive until AnimateC switches it on.
JellyAnimation* MakeJelly(Node* root) {
  Node* node = Node::Create("Jelly", root);
  node->Transform().Stretch();
  auto* jelly = node->AddComponent<JellyAnimation>();
  jelly->clip = Content::LoadClip(kJellyClip);
  jelly->back = MakeCover(node, "Back");

  Engine::Image* floor = Content::MakePicture(node, "Floor", kFloorPicture, {0, kFloorY}, kFloorSize);
  floor->preserveAspect = false;
  // The tag comes from JellyBear's own constant, so the bear and the floor cannot disagree on it.
  floor->GetNode()->SetTag(JellyBear::kFloorTag);
  auto* ground = floor->GetNode()->AddComponent<Engine::BoxCollider2D>();
  ground->SetAutoSizeToRect(true);
  // The pictures have a margin: the bear's feet and the floor's top stand inside their rects.
  ground->SetOffset({0, -kFloorMargin});

  Node* bear = Content::MakeNode(node, "JellyBear", kJellyStart, kJellySize);
  auto* soft = bear->AddComponent<Engine::SoftBody>();
  soft->SetGrid(6, 6);
  auto* image = bear->AddComponent<Engine::SoftBodyImage>();
  image->sprite = Engine::AssetCatalog::Instance().Load<Engine::Sprite>(kJellyPicture);
  auto* body = bear->AddComponent<Engine::Rigidbody2D>();
  body->SetFreezeRotation(true);
  // Automatic mass is switched off so that the fixed mass below is the one that counts.
  body->SetUseAutoMass(false);
  body->SetMass(kJellyMass);
  auto* solid = bear->AddComponent<Engine::BoxCollider2D>();
  solid->SetAutoSizeToRect(true);
  solid->SetBounciness(0.35f);
  // Moves the box up by the margin: its lower edge is then 130 - 14 = 116 below the bear's centre,
  // where the feet are drawn, instead of 130.
  solid->SetOffset({0, kJellyFeetMargin});
  auto* feet = bear->AddComponent<Engine::CircleCollider2D>();
  // A trigger notices contact without stopping the bear. With a radius of 72 around a point 130
  // below the centre it reaches down to 202, so it meets the floor 86 units before the solid box
  // does.
  feet->SetTrigger(true);
  feet->SetRadius(kJellySize.x * 0.3f);
  feet->SetOffset({0, -kJellySize.y / 2});
  auto* source = bear->AddComponent<Engine::AudioSource>();
  source->SetOutputGroup(Common::Sound::kSoundFXGroup);
  source->SetClip(Content::LoadClip(kBoingClip));
  auto* jellyBear = bear->AddComponent<JellyBear>();
  jellyBear->jellySprite = soft;

  jelly->fader = MakeCover(node, "Fader");
  node->SetActive(false);
  return jelly;
}

void Build() {
  Node* root = Content::MakeGameRoot("DrawingShapresController", kSky);
  auto* view = root->AddComponent<DrawingShapresView>();
  auto* controller = root->AddComponent<DrawingShapresController>();
  controller->SetView(view);
  controller->helpAnimator = root->AddComponent<Engine::Animator>(Clips::HelpAnimation());

  // Only a first picture: LoadLevel replaces it with the one for the saved step.
  view->backgroundImage = Content::MakeBackground(root, Common::Sound::FillAssetPattern(DrawingShapresView::kBackgroundFormat, "1"), kSky);
  Shared shared;
  view->steps = MakeSteps(root, shared);
  view->starTemplate = MakeStarTemplate(root);
  for (const char* name : kStarNames) {
    // A picture that fails to load is left out, so starSprites holds no nulls and a random pick
    // from it has a sprite.
    if (auto sprite = Engine::AssetCatalog::Instance().Load<Engine::Sprite>(Common::Sound::FillAssetPattern(kStarFormat, name))) {
      view->starSprites.push_back(std::move(sprite));
    }
  }
  controller->Pointer = MakePointer(root);

  Content::CallOnClick(Content::MakeBackButton(root), controller, &DrawingShapresController::OnBackToMainMenuButtonClick);
  Node* help = Node::Create("Help", root);
  help->Transform().Stretch();
  view->HandImage = Content::MakeHelpHand(help, kHand);

  controller->blockGO = MakeBlock(root);
  controller->jellyAnimation = MakeJelly(root);
  // Comes last, when the view, the controller and the jelly have all their references.
  root->SetActive(true);
}

// Decoded at the size they are shown at: scaling a large picture down for each of eighty stars at
// every pose of their spin cost more than the rest of the frame.
void ExpectShownSizes() {
  Engine::TextureCache& cache = Engine::TextureCache::Instance();
  for (const char* star : kStarNames) {
    // Sized for the largest star: 64 × 0.7 = 44.8 units a side. Smaller stars scale down from
    // that, and none has to scale up.
    cache.ExpectShown(Common::Sound::FillAssetPattern(kStarFormat, star), kStarSize * DrawingShapresView::kStarScaleMax);
  }
  for (const std::string& car : CarNames()) cache.ExpectShown(Common::Sound::FillAssetPattern(kCarFormat, car), kCarPictureSize);
  cache.ExpectShown(kPointerPicture, kPointerSize);
}

}  // namespace

// The shown sizes are announced before the paths are handed out, so they are known before loading
// from this list begins. The backgrounds are listed for all steps, since any of them may be the
// saved one.
std::vector<std::string> DrawingShapesAssets() {
  ExpectShownSizes();
  std::vector<std::string> paths;
  for (int i = 1; i <= kBackgroundCount; ++i) paths.push_back(Common::Sound::FillAssetPattern(DrawingShapresView::kBackgroundFormat, std::to_string(i)));
  for (const std::string& car : CarNames()) paths.push_back(Common::Sound::FillAssetPattern(kCarFormat, car));
  for (const char* star : kStarNames) paths.push_back(Common::Sound::FillAssetPattern(kStarFormat, star));
  for (const char* path : {kPointerPicture, kFloorPicture, kJellyPicture, kHand, Content::kBackIcon, kIdleClip, kMovingClip, kCollectClip,
                           kJellyClip, kBoingClip}) {
    paths.emplace_back(path);
  }
  return paths;
}

void RegisterDrawingShapesScene() {
  Engine::SceneRegistry::Register({kSceneName, [](Engine::Scene&) { Build(); }, DrawingShapesAssets});
}

}  // namespace Pebblix::Minigames::DrawingShapes
