/*
 * Builds the node tree of the halves game in code and registers it together with the asset paths
 * it loads. Build puts the view and the controller on one root, then adds the place with its left
 * half, the row of spots with their right halves, the title, the fireworks and the buttons, and
 * hands the view and the controller the references they work with. The pictures get no sprite
 * here: MatchingHalvesView shuffles the loaded objects and fills place and row when the level
 * loads. Both sides use kPictureSize, so that two halves of one object can meet at a common
 * centre.
 */
#include "minigames/matching_halves/matching_halves_scene.h"

#include <memory>

#include "common/localization/language_utils.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/circle_graphic.h"
#include "minigames/base/title_pair.h"
#include "minigames/celebrations/celebration_content.h"
#include "minigames/celebrations/fireworks_controller.h"
#include "minigames/cards/card_clips.h"
#include "minigames/cards/game_item.h"
#include "minigames/matching_halves/bg_offset.h"
#include "minigames/matching_halves/initial_place.h"
#include "minigames/matching_halves/item.h"
#include "minigames/matching_halves/matching_halves_controller.h"
#include "minigames/matching_halves/place.h"
#include "scene/content/click_wiring.h"
#include "scene/content/game_content.h"
#include "scene/content/palette.h"
#include "scene/content/scene_content.h"

namespace Pebblix::Minigames::MatchingHalves {
namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vec2;
using Scene::MinigameScene::MatchingHalvesController;
using Scene::MinigameScene::MatchingHalvesView;
namespace Content = Scene::Content;

constexpr const char* kBackground = "Textures/games/matchingHalves/background";
constexpr const char* kHand = "Textures/games/matchingHalves/hand";
// A plain prefix: the asset list appends the key, so "cat" gives Textures/objects/cat.
constexpr const char* kObjectFormat = "Textures/objects/";
constexpr const char* kDragEndClip = "Sounds/fx/drag-end";
constexpr const char* kSuccessClip = "Sounds/fx/success";
constexpr const char* kCompleteClip = "Sounds/fx/complete";
constexpr const char* kShowPlacesClip = "Sounds/fx/appear";

const Color kSky = Color::FromHex(0xBFE6F7);
// The silhouette: the whole object in one dark, slightly see-through tint.
const Color kSilhouette = Color::FromHex(0x1C2540, 0.9f);
const Color kBacking = Color::FromHex(0xFFFFFF, 0.55f);

constexpr Vec2 kBackgroundSize{2333, 1080};
constexpr float kBackgroundMaxOffset = 350;
// The picture on the place; the row shows the same picture smaller.
constexpr float kPictureSize = 420;
// 420 * 0.6 makes a row picture 252 wide, which fits inside the 290 disc behind it.
constexpr float kRowScale = 0.6f;
constexpr Vec2 kPlacePosition{0, 130};
constexpr float kPlaceBacking = 480;
constexpr float kRowY = -300;
constexpr int kSpotCount = 4;
// Measured between centres: discs of 290 at a spacing of 330 leave a gap of 40.
constexpr float kSpotSpacing = 330;
constexpr float kSpotBacking = 290;
constexpr float kHalf = 0.5f;

Engine::CircleGraphic* MakeDisc(Node* parent, const std::string& name, float diameter, Color color) {
  Node* node = Content::MakeNode(parent, name, {0, 0}, {diameter, diameter});
  auto* disc = node->AddComponent<Engine::CircleGraphic>();
  disc->fill = true;
  disc->color = color;
  return disc;
}

// One half of the picture: from the left or from the right.
void ShowHalf(Engine::Image* image, Engine::Image::FillOrigin origin) {
  // The fill cuts the drawing, not the node: the image keeps its full 420 square, so a left and a
  // right half join without a shift when their centres coincide. Place::Hide relies on this too
  // when it raises the fill to 1 to show the whole object.
  image->type = Engine::Image::Type::Filled;
  image->fillMethod = Engine::Image::FillMethod::Horizontal;
  image->fillOrigin = static_cast<int>(origin);
  image->fillAmount = kHalf;
}

// The sprite stays unset until an InitPlace call supplies it. Only the row's pictures pass true
// for takesTaps; the place's two images must not catch the finger.
Engine::Image* MakeEmptyPicture(Node* parent, const std::string& name, bool takesTaps) {
  Node* node = Content::MakeNode(parent, name, {0, 0}, {kPictureSize, kPictureSize});
  auto* image = node->AddComponent<Engine::Image>();
  image->preserveAspect = true;
  image->raycastTarget = takesTaps;
  return image;
}

Place* MakePlace(Node* root, const std::shared_ptr<Engine::AnimatorController>& appear) {
  Node* node = Content::MakeNode(root, "Place", kPlacePosition, {kPictureSize, kPictureSize});
  // Starts at zero scale with its animator off, so the place stays out of sight until
  // Place::InitPlace restarts the appearance.
  node->Transform().SetLocalScale(Engine::Vec3{0, 0, 1});
  // Disc, silhouette and half are added in this order because later children are drawn over
  // earlier ones.
  MakeDisc(node, "Backing", kPlaceBacking, kBacking);
  auto* place = node->AddComponent<Place>();
  Engine::Image* silhouette = MakeEmptyPicture(node, "Silhouette", false);
  // Place clears this tint's alpha when an item is accepted, so the silhouette needs a colour of
  // its own, apart from the half's.
  silhouette->color = kSilhouette;
  Engine::Image* half = MakeEmptyPicture(node, "Half", false);
  ShowHalf(half, Engine::Image::FillOrigin::Left);
  place->silhouetteImage = silhouette;
  place->halfImage = half;
  auto* animator = node->AddComponent<Engine::Animator>(appear);
  animator->SetEnabled(false);
  place->animator = animator;
  return place;
}

// The view finds the spots by walking this node's direct children, so each spot has to sit right
// under the row and carry an InitialPlace.
Node* MakeRow(Node* root, const std::shared_ptr<Engine::AnimatorController>& appear) {
  Node* row = Content::MakeNode(root, "InitialPlaces", {0, kRowY}, {kSpotCount * kSpotSpacing, kSpotBacking});
  for (int i = 0; i < kSpotCount; ++i) {
    // Centres the row on its parent: with four spots the factors are -1.5, -0.5, 0.5 and 1.5,
    // giving x = -495, -165, 165 and 495.
    const float x = (i - (kSpotCount - 1) / 2.0f) * kSpotSpacing;
    Node* spotNode = Content::MakeNode(row, "Spot" + std::to_string(i), {x, 0}, {kPictureSize * kRowScale, kPictureSize * kRowScale});
    spotNode->Transform().SetLocalScale(Engine::Vec3{0, 0, 1});
    MakeDisc(spotNode, "Backing", kSpotBacking, kBacking);
    auto* spot = spotNode->AddComponent<InitialPlace>();
    auto* animator = spotNode->AddComponent<Engine::Animator>(appear);
    animator->SetEnabled(false);
    spot->animator = animator;
    // The shown half sits in the middle of the spot.
    Node* itemNode = Content::MakeNode(spotNode, "Item", {-kPictureSize * kRowScale / 4, 0}, {kPictureSize, kPictureSize});
    // The node is 420 wide and shrunk to 252. Its visible right half is centred a quarter of that,
    // 63, to the right of the node's centre, and the offset of -63 cancels it. A change of
    // kRowScale carries through both.
    itemNode->Transform().SetLocalScale(Engine::Vec3{kRowScale, kRowScale, 1});
    // The right half here is the counterpart of the left half in MakePlace; the two origins have
    // to stay opposite.
    ShowHalf(MakeEmptyPicture(itemNode, "Picture", true), Engine::Image::FillOrigin::Right);
    itemNode->AddComponent<Item>();
  }
  return row;
}

void Build() {
  Node* root = Content::MakeGameRoot("MatchingHalvesController", kSky);
  auto* view = root->AddComponent<MatchingHalvesView>();
  auto* controller = root->AddComponent<MatchingHalvesController>();
  controller->SetView(view);
  controller->helpAnimator = root->AddComponent<Engine::Animator>(Cards::HelpAnimation());
  controller->dragEndClip = Content::LoadClip(kDragEndClip);
  controller->successClip = Content::LoadClip(kSuccessClip);
  controller->completeClip = Content::LoadClip(kCompleteClip);
  view->showPlacesClip = Content::LoadClip(kShowPlacesClip);
  // Every object is loaded up front; the view picks the round's objects by shuffling this list.
  view->gameItems = Cards::LoadGameItems(GameItemKeys(), kObjectFormat);

  Engine::Image* background = Content::MakeImage(root, "Background", kBackground, {0, 0}, kBackgroundSize);
  background->raycastTarget = false;
  auto* offset = background->GetNode()->AddComponent<BgOffset>();
  offset->bgImage = background;
  offset->maxOffset = kBackgroundMaxOffset;

  // One animator controller serves the place and all the spots; each of them still gets its own
  // Animator.
  const auto appear = Cards::AppearAnimation();
  Place* place = MakePlace(root, appear);
  view->Place = place;
  // A sibling of the place at the same position, so the place's zero starting scale does not touch
  // it.
  controller->handHelper = Content::MakeNode(root, "HandHelper", kPlacePosition, {0, 0});
  view->initialPlacesParent = MakeRow(root, appear);

  TitleLook look;
  look.position = {0, 430};
  look.size = {1000, 140};
  look.fontSize = 92;
  view->title = MakeTitlePair(root, look);

  FireworksController* fireworks = MakeFireworks(root, "Fireworks", {{-520, 260, 0}, {0, 330, 0}, {520, 260, 0}, {-260, 60, 0}, {260, 60, 0}});
  // Switched off at the start; the controller keeps the reference for the celebration.
  fireworks->GetNode()->SetActive(false);
  controller->fireworks = fireworks;

  Content::CallOnClick(Content::MakeBackButton(root), controller, &MatchingHalvesController::OnBackToMainMenuButtonClick);
  const Content::HelpCorner help = Content::MakeHelpCorner(root, kHand);
  Content::CallOnClick(help.button, controller, &MatchingHalvesController::OnHelpButtonClick);
  view->HandImage = help.hand;

  // Comes last, after the references and click handlers are set, so that whatever activation
  // starts finds the scene complete.
  root->SetActive(true);
}

}  // namespace

// Built on the first call and kept for the whole run, so the returned reference stays valid. Each
// key must have a picture and speech clips under its name, because the asset paths are formed from
// it.
const std::vector<std::string>& GameItemKeys() {
  // Objects whose halves differ in shape or colour, so that a half tells its object.
  static const std::vector<std::string> keys{
      "cat",    "dog",      "cow",     "pig",    "lion",   "tiger",     "elephant", "giraffe",
      "zebra",  "monkey",   "rabbit",  "frog",   "fox",    "penguin",   "butterfly", "fish",
      "turtle", "owl",      "apple",   "pear",   "banana", "strawberry", "car",      "boat",
  };
  return keys;
}

// Has to keep step with Build: the fixed textures and clips, one picture per key, the spoken name
// of each key in every voice, and what the celebration needs. A new path loaded in Build belongs
// here as well.
std::vector<std::string> MatchingHalvesAssets() {
  std::vector<std::string> paths{kBackground,  kHand,         Content::kBackIcon, Content::kHelpIcon,
                                 kDragEndClip, kSuccessClip,  kCompleteClip,      kShowPlacesClip};
  for (const std::string& key : GameItemKeys()) {
    paths.push_back(kObjectFormat + key);
    for (const std::string& speech : SpeechPathsInEveryVoice(MatchingHalvesView::speechFormat, key)) paths.push_back(speech);
  }
  for (const std::string& path : CelebrationAssets()) paths.push_back(path);
  return paths;
}

void RegisterMatchingHalvesScene() {
  // The asset list is passed as a function, not as a finished vector.
  Engine::SceneRegistry::Register({MatchingHalvesView::kSceneName, [](Engine::Scene&) { Build(); }, MatchingHalvesAssets});
}

}  // namespace Pebblix::Minigames::MatchingHalves
