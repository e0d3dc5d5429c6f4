/*
 * Builds the physics corner as one root node with four independent groups: the walled box of
 * balls, the jelly, the tappable picture and the road with its car. Each builder makes its nodes
 * through MakeNode, adds components and sets them up once; nothing here runs per frame. Later
 * movement comes from the physics and curve components and from the small Demo behaviours attached
 * to the balls, the jelly and the picture.
 */
#include "engine/demo/physics_demo.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/curves/curve.h"
#include "engine/curves/curve_mover.h"
#include "engine/curves/soft_body.h"
#include "engine/demo/physics_demo_behaviours.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/vector/vector_drawing.h"
#include "engine/vector_ui/soft_body_image.h"
#include "engine/vector_ui/vector_image.h"
#include "engine/vector_ui/vector_region_tap.h"
#include "engine/widgets/circle_graphic.h"
#include "engine/widgets/polyline.h"

namespace Engine {
namespace {

const Color kInk = Color::FromHex(0x37474F);

// The walled box: centre, inner size, wall thickness.
constexpr Vec2 kArenaAt{-640, -70};
constexpr Vec2 kArenaSize{540, 180};
constexpr float kWall = 12;

struct Ball {
  Vec2 at;  // relative to the arena's centre
  float radius;
  Vec2 velocity;
  std::uint32_t colour;
};
// Each ball starts inside the inner box and clear of the others: the last one reaches x = 210 + 18
// = 228, short of the wall's face at 270. Keep this true when editing, or a ball begins in
// collision.
const Ball kBalls[] = {{{-200, 20}, 26, {260, 120}, 0xEF5350},  {{-90, -30}, 20, {-180, 300}, 0x42A5F5},
                       {{10, 40}, 30, {140, -60}, 0xFFCA28},    {{120, -20}, 22, {-320, 200}, 0x66BB6A},
                       {{210, 30}, 18, {90, 380}, 0xAB47BC}};
constexpr float kBallGravityScale = 0.6f;

constexpr Vec2 kJellyAt{-200, -75};
constexpr Vec2 kJellySize{170, 170};
// Softer than the default, so that a poke sways it visibly for a second or so.
constexpr float kJellyStiffness = 150;
constexpr float kJellyShapeStiffness = 40;
constexpr float kJellyDamping = 3;

constexpr Vec2 kPictureAt{300, -60};
constexpr Vec2 kPictureSize{210, 210};
const std::uint32_t kPalette[] = {0xFF7043, 0xFFEE58, 0x26C6DA, 0x9CCC65, 0xEC407A, 0x7E57C2};

// The road runs past both screen edges, so the car's jump back to the start is off screen.
const Vec2 kRoad[] = {{-1300, -505}, {-900, -520}, {-500, -495}, {-100, -522},
                      {300, -498},   {700, -520},  {1100, -500}, {1300, -510}};
// Straight pieces in the drawn road: 2600 units of width over 160 pieces is about 16 units each.
// The car follows the curve itself, so this changes only the line.
constexpr int kRoadSamples = 160;
constexpr float kCarSpeed = 300;
// Same proportions as the drawing's 120 by 64 view box (both 1.875 to 1), so fitting it needs no
// stretching.
constexpr Vec2 kCarSize{135, 72};

// Our own drawing, facing +x so that it drives forwards along the road's tangent.
constexpr const char* kCarSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="64" viewBox="0 0 120 64">
  <path id="body" fill="#e53935" d="M6 46 V34 C6 29 10 26 16 26 H34 L46 11 C48 8 51 7 55 7 H84 C88 7 91 9 93 12 L103 26 H108 C113 26 116 30 116 35 V46 C116 49 114 51 111 51 H11 C8 51 6 49 6 46 Z"/>
  <path id="rear-window" fill="#b3e5fc" d="M40 26 L50 13 C51 12 52 11 54 11 H63 V26 Z"/>
  <path id="front-window" fill="#b3e5fc" d="M68 11 H83 C85 11 87 12 88 14 L97 26 H68 Z"/>
  <path id="lamp" fill="#ffeb3b" d="M109 31 H116 V37 H109 Z"/>
  <circle id="rear-wheel" cx="31" cy="50" r="12" fill="#37474f"/>
  <circle cx="31" cy="50" r="5" fill="#cfd8dc"/>
  <circle id="front-wheel" cx="91" cy="50" r="12" fill="#37474f"/>
  <circle cx="91" cy="50" r="5" fill="#cfd8dc"/>
</svg>)";

Node* MakeNode(Node* parent, const std::string& name, Vec2 at, Vec2 size) {
  Node* node = Node::Create(name, parent);
  node->Transform().SetAnchoredPosition(at);
  node->Transform().SetSizeDelta(size);
  return node;
}

void MakeArena(Node* root) {
  Node* arena = MakeNode(root, "Arena", kArenaAt, kArenaSize);
  auto* floor = arena->AddComponent<Image>();
  floor->color = Color::White().WithAlpha(0.55f);
  floor->raycastTarget = false;
  // Distance from the arena's centre to the middle of a wall, which puts the inner faces on the
  // edge of the inner size: across, 540 / 2 + 12 / 2 = 276, and the face is at 276 - 6 = 270.
  Vec2 half = kArenaSize * 0.5f + Vec2{kWall, kWall} * 0.5f;
  struct Wall {
    const char* name;
    Vec2 at;
    Vec2 size;
  };
  // Floor and ceiling are 540 + 2 * 12 = 564 wide, so they close the corners; the side walls fit
  // exactly between them.
  const Wall walls[] = {{"Floor", {0, -half.y}, {kArenaSize.x + 2 * kWall, kWall}},
                        {"Ceiling", {0, half.y}, {kArenaSize.x + 2 * kWall, kWall}},
                        {"LeftWall", {-half.x, 0}, {kWall, kArenaSize.y}},
                        {"RightWall", {half.x, 0}, {kWall, kArenaSize.y}}};
  for (const Wall& w : walls) {
    Node* wall = MakeNode(arena, w.name, w.at, w.size);
    auto* look = wall->AddComponent<Image>();
    look->color = kInk;
    look->raycastTarget = false;
    auto* collider = wall->AddComponent<BoxCollider2D>();
    collider->SetAutoSizeToRect(true);
    collider->SetBounciness(1);
    collider->SetFriction(0);
  }
  int i = 0;
  for (const Ball& b : kBalls) {
    Node* ball = MakeNode(arena, "Ball" + std::to_string(i++), b.at, {b.radius * 2, b.radius * 2});
    auto* disc = ball->AddComponent<CircleGraphic>();
    disc->fill = true;
    disc->color = Color::FromHex(b.colour);
    auto* collider = ball->AddComponent<CircleCollider2D>();
    collider->SetAutoSizeToRect(true);
    // Balls and walls both have full bounce and no friction, and the body has no drag, so that the
    // balls keep moving instead of settling.
    collider->SetBounciness(1);
    collider->SetFriction(0);
    auto* body = ball->AddComponent<Rigidbody2D>();
    body->SetGravityScale(kBallGravityScale);
    body->SetVelocity(b.velocity);
    body->SetLinearDrag(0);
    ball->AddComponent<DemoBallKick>();
  }
}

void MakeJelly(Node* root) {
  Node* jelly = MakeNode(root, "Jelly", kJellyAt, kJellySize);
  auto* body = jelly->AddComponent<SoftBody>();
  body->SetGrid(6, 6);
  body->SetStiffness(kJellyStiffness);
  body->SetShapeStiffness(kJellyShapeStiffness);
  body->SetDamping(kJellyDamping);
  // Pins all of row 0, so that the timed pushes sway the jelly instead of carrying it off. The
  // grid must be set first, since the loop takes its width from it.
  for (int column = 0; column < body->Columns(); ++column) body->SetPinned(column, 0, true);
  auto* image = jelly->AddComponent<SoftBodyImage>();
  image->sprite = AssetCatalog::Instance().Load<Sprite>(kPhysicsDemoJellySprite);
  if (!image->sprite) image->color = Color::FromHex(0x81C784);
  jelly->AddComponent<DemoJellyPoke>();
}

void MakePicture(Node* root) {
  Node* node = MakeNode(root, "Picture", kPictureAt, kPictureSize);
  auto* image = node->AddComponent<VectorImage>();
  image->LoadDrawing(kPhysicsDemoPicture);
  node->AddComponent<VectorRegionTap>();
  // Added after VectorRegionTap, because Awake looks for the tap once and does not try again. The
  // palette can be filled afterwards, as it is read at each tap.
  auto* recolour = node->AddComponent<DemoRecolour>();
  for (std::uint32_t c : kPalette) recolour->palette.push_back(Color::FromHex(c));
}

void MakeRoadAndCar(Node* root) {
  Node* road = MakeNode(root, "Road", {0, 0}, {0, 0});
  int i = 0;
  for (Vec2 p : kRoad) MakeNode(road, "Point" + std::to_string(i++), p, {0, 0});
  auto* curve = road->AddComponent<Curve>();
  curve->SetType(CurveType::CatmullRom);
  std::vector<Vec2> points;
  for (int s = 0; s <= kRoadSamples; ++s) {
    // The <= gives 161 points, so both ends, t = 0 and t = 1, are included. Local space fits
    // because the line sits on the curve's own node.
    points.push_back(curve->PositionAt(static_cast<float>(s) / kRoadSamples, CurveSpace::Local));
  }
  auto* line = road->AddComponent<Polyline>();
  line->SetPoints(std::move(points));
  line->lineWidth = 12;
  line->color = kInk;

  Node* car = MakeNode(root, "Car", kRoad[0], kCarSize);
  // With the pivot at the bottom middle, the car's wheels ride on the curve rather than its
  // centre.
  car->Transform().SetPivot({0.5f, 0});
  auto* picture = car->AddComponent<VectorImage>();
  picture->SetDrawing(Vector::VectorDrawing::FromSvg(kCarSvg, "demo car"));
  auto* mover = car->AddComponent<CurveMover>();
  mover->SetCurve(curve);
  mover->SetSpeed(kCarSpeed);
  mover->SetMode(CurveMoveMode::Loop);
  mover->SetOrientToTangent(true);
}

}  // namespace

Node* BuildPhysicsDemo(Node* parent) {
  Node* root = MakeNode(parent, "PhysicsDemo", {0, 0}, {0, 0});
  MakeArena(root);
  MakeJelly(root);
  MakePicture(root);
  MakeRoadAndCar(root);
  return root;
}

// The car is absent because its SVG is in the code; an asset newly loaded above belongs in this
// list.
std::vector<std::string> PhysicsDemoAssets() { return {kPhysicsDemoPicture, kPhysicsDemoJellySprite}; }

}  // namespace Engine
