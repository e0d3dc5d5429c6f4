/*
 * Builds the scene's node tree in code and lists the assets it uses. Registration hands over a
 * builder and an asset function; the builder puts the view and the controller on one root, creates
 * the landscape, the places, the title, the falling pictures and the help hand below it, and
 * stores references to them in those two components. Each place receives a picture for every
 * vehicle of the table, all inactive, so that it can be filled with any key later. The root is
 * activated last.
 */
#include "minigames/pick_vehicle/pick_vehicle_scene.h"

#include <memory>

#include "common/sound/sound_fx.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/sprite.h"
#include "engine/widgets/circle_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/widgets/button.h"
#include "minigames/base/title_pair.h"
#include "minigames/cards/card_clips.h"
#include "minigames/celebrations/celebration_content.h"
#include "minigames/celebrations/fireworks_controller.h"
#include "minigames/pick_vehicle/initial_place.h"
#include "minigames/pick_vehicle/item.h"
#include "minigames/pick_vehicle/pick_vehicle_clips.h"
#include "minigames/pick_vehicle/pick_vehicle_controller.h"
#include "minigames/pick_vehicle/pick_vehicle_tables.h"
#include "minigames/pick_vehicle/place.h"
#include "scene/content/click_wiring.h"
#include "scene/content/game_content.h"
#include "scene/content/palette.h"
#include "scene/content/scene_content.h"

namespace Pebblix::Minigames::PickVehicle {
namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vec2;
using Scene::MinigameScene::PickVehicleController;
using Scene::MinigameScene::PickVehicleView;
namespace Content = Scene::Content;

// These prefixes have no placeholder: the key is appended as it is, so "car" gives
// Textures/games/pickVehicle/vehicles/car.
constexpr const char* kVehicleFormat = "Textures/games/pickVehicle/vehicles/";
constexpr const char* kOutlineFormat = "Textures/games/pickVehicle/outlines/";
constexpr const char* kSoundFormat = "Sounds/fx/pickVehicle/vehicle-";
constexpr const char* kHand = "Textures/games/pickVehicle/hand";
constexpr const char* kDragEndClip = "Sounds/fx/drag-end";
constexpr const char* kSuccessClip = "Sounds/fx/success";
constexpr const char* kComplete1Clip = "Sounds/fx/complete";
constexpr const char* kComplete2Clip = "Sounds/fx/level-up";
constexpr const char* kShowPlacesClip = "Sounds/fx/appear";

const Color kSky = Color::FromHex(0xBFE6F7);
const Color kBacking = Color::FromHex(0xFFFFFF, 0.55f);

constexpr Vec2 kBackgroundSize{2333, 1080};
// A vehicle at full size (on the outline); it waits at 0.3 of it.
constexpr float kVehicleSize = 460;
constexpr Vec2 kPlacePosition{0, 90};
constexpr float kPlacesY = -340;
constexpr float kPlaceSpacing = 480;
constexpr int kPlaceCount = 3;
constexpr float kPlaceBacking = 210;
// A soft light disc behind the outline, so that it reads on a busy landscape.
constexpr float kOutlineBacking = 540;
constexpr float kFallingSize = 200;
constexpr int kFallingCount = 16;
constexpr float kFallingRowWidth = 2000;

Engine::Image* MakeVehiclePicture(Node* parent, const std::string& name, const std::string& path, bool takesTaps) {
  Engine::Image* image = Content::MakeImage(parent, name, path, {0, 0}, {kVehicleSize, kVehicleSize});
  image->preserveAspect = true;
  image->raycastTarget = takesTaps;
  // Every picture starts inactive, so a place that has not been filled yet shows none of its stack
  // of 19.
  image->GetNode()->SetActive(false);
  return image;
}

void MakeBacking(Node* parent, float diameter) {
  Node* backing = Content::MakeNode(parent, "Backing", {0, 0}, {diameter, diameter});
  auto* disc = backing->AddComponent<Engine::CircleGraphic>();
  disc->fill = true;
  disc->color = kBacking;
}

Place* MakePlace(Node* root, const std::shared_ptr<Engine::AnimatorController>& appear) {
  Node* node = Content::MakeNode(root, "Place", kPlacePosition, {kVehicleSize, kVehicleSize});
  // Zero width and height keep the place out of sight until the appear clip scales it up.
  node->Transform().SetLocalScale(Engine::Vec3{0, 0, 1});
  MakeBacking(node, kOutlineBacking);
  auto* place = node->AddComponent<Place>();
  Node* outlines = Content::MakeNode(node, "Outlines", {0, 0}, {kVehicleSize, kVehicleSize});
  for (const Vehicle& vehicle : Vehicles()) MakeVehiclePicture(outlines, vehicle.key, OutlinePath(vehicle.key), false);
  place->outlineWtap = outlines;
  auto* animator = node->AddComponent<Engine::Animator>(appear);
  animator->SetEnabled(false);
  place->animator = animator;
  // Beside the place, not under it: the found vehicle stays when the outline hides.
  place->animationWrap = Content::MakeNode(root, "AnimationWrap", kPlacePosition, {kVehicleSize, kVehicleSize});
  return place;
}

// Gives a waiting place its vehicle. Each of the three places gets a picture for every vehicle, 3
// * 19 = 57 in all, so that any vehicle can wait in any place.
void MakeItem(Node* placeNode) {
  Node* itemNode = Content::MakeNode(placeNode, "Item", {0, 0}, {kVehicleSize, kVehicleSize});
  for (const Vehicle& vehicle : Vehicles()) {
    Engine::Image* picture = MakeVehiclePicture(itemNode, vehicle.key, VehiclePicturePath(vehicle.key), true);
    // Each picture has its own animator and sound, because the clip depends on the vehicle's
    // motion and the sound on its table row.
    auto* animator = picture->GetNode()->AddComponent<Engine::Animator>(Clips::FinalAnimation(vehicle.motion));
    animator->SetEnabled(false);
    auto* sound = picture->GetNode()->AddComponent<SoundFX>();
    sound->SetClips({Content::LoadClip(VehicleSoundPath(vehicle.sound))});
  }
  itemNode->AddComponent<Item>();
}

Node* MakeInitialPlaces(Node* root, const std::shared_ptr<Engine::AnimatorController>& appear) {
  Node* row = Content::MakeNode(root, "InitialPlaces", {0, kPlacesY}, {kPlaceCount * kPlaceSpacing, kPlaceBacking});
  for (int i = 0; i < kPlaceCount; ++i) {
    // Centres the row on zero: with three places the factors are -1, 0 and 1, giving x = -480, 0
    // and 480. The 2.0f keeps the half step that an even count would need.
    const float x = (i - (kPlaceCount - 1) / 2.0f) * kPlaceSpacing;
    Node* node = Content::MakeNode(row, "InitialPlace" + std::to_string(i), {x, 0}, {kPlaceBacking, kPlaceBacking});
    node->Transform().SetLocalScale(Engine::Vec3{0, 0, 1});
    MakeBacking(node, kPlaceBacking);
    auto* place = node->AddComponent<InitialPlace>();
    auto* animator = node->AddComponent<Engine::Animator>(appear);
    animator->SetEnabled(false);
    place->animator = animator;
    MakeItem(node);
  }
  return row;
}

Engine::Animator* MakeCelebration(Node* root) {
  Node* container = Node::Create("Final", root);
  container->Transform().Stretch();
  const auto& vehicles = Vehicles();
  for (int i = 0; i < kFallingCount; ++i) {
    // The index wraps only when the table is shorter than 16; with 19 vehicles the first 16 fall,
    // sailboat to bicycle. The table must not be empty, as its size is the divisor.
    const std::string& key = vehicles[i % vehicles.size()].key;
    // Spreads the pictures evenly from -1000 to 1000, which puts their centres 2000 / 15, about
    // 133, apart.
    const float x = -kFallingRowWidth / 2 + kFallingRowWidth * static_cast<float>(i) / (kFallingCount - 1);
    // Even pictures start at 540 + 100 = 640, with their lower edge at 540, the top of the 1080
    // high background; odd ones start at 760, which staggers the rain.
    const float y = 540 + kFallingSize / 2 + (i % 2) * 120.0f;
    MakeFallingPicture(container, key, VehiclePicturePath(key), {x, y}, {kFallingSize, kFallingSize});
  }
  auto* animator = container->AddComponent<Engine::Animator>(Clips::CelebrationAnimation());
  animator->SetEnabled(false);
  return animator;
}

// The saved cycle stores positions in this list, which follows the table's order. Leaving a
// vehicle out shifts the positions after it, and a saved order of the old length then no longer
// fits.
std::vector<PickVehicleView::GameItem> LoadGameItems() {
  std::vector<PickVehicleView::GameItem> items;
  for (const Vehicle& vehicle : Vehicles()) {
    // A vehicle whose picture is missing is left out (the catalog has said which one).
    if (!Engine::AssetCatalog::Instance().Load<Engine::Sprite>(VehiclePicturePath(vehicle.key))) continue;
    items.push_back({vehicle.key, vehicle.bgKey, SpeechVariants(vehicle.key), vehicle.category});
  }
  return items;
}

void Build() {
  Node* root = Content::MakeGameRoot("PickVehicleController", kSky);
  auto* view = root->AddComponent<PickVehicleView>();
  auto* controller = root->AddComponent<PickVehicleController>();
  controller->SetView(view);
  controller->helpAnimator = root->AddComponent<Engine::Animator>(Clips::HelpAnimation());
  controller->dragEndClip = Content::LoadClip(kDragEndClip);
  controller->successClip = Content::LoadClip(kSuccessClip);
  controller->complete1Clip = Content::LoadClip(kComplete1Clip);
  controller->complete2Clip = Content::LoadClip(kComplete2Clip);
  view->showPlacesClip = Content::LoadClip(kShowPlacesClip);
  view->gameItems = LoadGameItems();

  // The view picks the landscape; until then the sky shows.
  Engine::Image* background = Content::MakeRect(root, "Background", {0, 0}, kBackgroundSize, kSky);
  background->preserveAspect = false;
  background->raycastTarget = false;
  view->backgroundImage = background;

  const auto appear = Cards::AppearAnimation();
  view->Place = MakePlace(root, appear);
  view->initialPlacesParent = MakeInitialPlaces(root, appear);

  TitleLook look;
  look.position = {0, 425};
  look.size = {1100, 140};
  look.fontSize = 92;
  view->title = MakeTitlePair(root, look);

  controller->finalAnimator = MakeCelebration(root);

  Content::CallOnClick(Content::MakeBackButton(root), controller, &PickVehicleController::OnBackToMainMenuButtonClick);
  // The help clip addresses the hand as Help/HelpHand from the root, so this node has to keep its
  // name and stay directly under the root.
  Node* help = Node::Create("Help", root);
  help->Transform().Stretch();
  view->HandImage = Content::MakeHelpHand(help, kHand);

  // Comes last because the controller's start reads gameItems and goes back to the menu when that
  // list is empty.
  root->SetActive(true);
}

}  // namespace

// The builder and the asset list both take their paths from these helpers, so a changed path
// changes in both.
std::string VehiclePicturePath(const std::string& key) { return kVehicleFormat + key; }
std::string OutlinePath(const std::string& key) { return kOutlineFormat + key; }
// Takes the table's sound name, not the vehicle's key: "siren" serves the fire-engine, the
// police-car and the ambulance.
std::string VehicleSoundPath(const std::string& sound) { return kSoundFormat + sound; }

// Follows the same tables as the builder, with speech listed in every voice. An asset that Build
// starts to load has to be added here as well.
std::vector<std::string> PickVehicleAssets() {
  std::vector<std::string> paths{kHand,           Content::kBackIcon, kDragEndClip, kSuccessClip,
                                 kComplete1Clip,  kComplete2Clip,     kShowPlacesClip};
  for (const std::string& bg : BackgroundKeys()) paths.push_back(PickVehicleView::BackgroundPath(bg));
  // Taken from the key list and not from the vehicles, so a sound shared by several of them is
  // listed once.
  for (const std::string& sound : SoundKeys()) paths.push_back(VehicleSoundPath(sound));
  auto addSpeech = [&paths](const char* format, const std::string& key) {
    for (const std::string& speech : SpeechPathsInEveryVoice(format, key)) paths.push_back(speech);
  };
  for (const Vehicle& vehicle : Vehicles()) {
    paths.push_back(VehiclePicturePath(vehicle.key));
    paths.push_back(OutlinePath(vehicle.key));
    addSpeech(PickVehicleView::speechFormat, vehicle.key);
    for (const std::string& phrase : SpeechVariants(vehicle.key)) addSpeech(PickVehicleView::introFormat, phrase);
  }
  // One loop covers both hint ranges, which works while the failure numbers follow straight on
  // from the success numbers; a gap between them would list phrases that PlayHint does not draw.
  for (int n = PickVehicleView::kFirstSuccessHint; n <= PickVehicleView::kLastFailureHint; ++n) {
    addSpeech(PickVehicleView::introFormat, PickVehicleView::kHintPrefix + std::to_string(n));
  }
  for (const std::string& path : CelebrationAssets()) paths.push_back(path);
  return paths;
}

void RegisterPickVehicleScene() {
  // Nothing is built here: the lambda runs when the scene is created, and it ignores the scene it
  // is handed.
  Engine::SceneRegistry::Register({PickVehicleView::kSceneName, [](Engine::Scene&) { Build(); }, PickVehicleAssets});
}

}  // namespace Pebblix::Minigames::PickVehicle
