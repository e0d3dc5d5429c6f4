/*
 * Builds the whole scene in code and registers it together with the list of assets it needs. Build
 * puts the view and the controller on one root, then creates the row, the cards, the title, the
 * celebrations and the buttons below it and stores the references the two need. Places and card
 * slots start at zero scale with disabled animators, so they stay unseen until their appearance is
 * started. GameItemKeys supplies the keys for the game's pictures, the falling pictures and the
 * speech assets, which keeps these in step.
 */
#include "minigames/what_comes_next/what_comes_next_scene.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/widgets/button.h"
#include "minigames/base/title_pair.h"
#include "minigames/cards/card_clips.h"
#include "minigames/cards/game_item.h"
#include "minigames/celebrations/celebration_content.h"
#include "minigames/celebrations/fireworks_controller.h"
#include "minigames/what_comes_next/initial_place.h"
#include "minigames/what_comes_next/item.h"
#include "minigames/what_comes_next/place.h"
#include "minigames/what_comes_next/what_comes_next_clips.h"
#include "minigames/what_comes_next/what_comes_next_controller.h"
#include "scene/content/click_wiring.h"
#include "scene/content/game_content.h"
#include "scene/content/palette.h"
#include "scene/content/scene_content.h"

namespace Pebblix::Minigames::WhatComesNext {
namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vec2;
using Scene::MinigameScene::WhatComesNextController;
using Scene::MinigameScene::WhatComesNextView;
namespace Content = Scene::Content;

constexpr const char* kCard = "Textures/games/whatComesNext/card";
constexpr const char* kCardShadow = "Textures/games/whatComesNext/card-shadow";
constexpr const char* kQuestion = "Textures/games/whatComesNext/question";
constexpr const char* kHand = "Textures/games/whatComesNext/hand";
// Used as a plain prefix: the key "cat" gives "Textures/objects/cat".
constexpr const char* kObjectFormat = "Textures/objects/";
constexpr const char* kDragEndClip = "Sounds/fx/drag-end";
constexpr const char* kSuccessClip = "Sounds/fx/success";
constexpr const char* kCompleteClip = "Sounds/fx/complete";
constexpr const char* kShowPlacesClip = "Sounds/fx/appear";
constexpr const char* kQuestionMarkClip = "Sounds/fx/question";

const Color kSky = Color::FromHex(0xBFE6F7);

constexpr Vec2 kBackgroundSize{2333, 1080};
constexpr float kRowY = 150;
constexpr float kPlaceSize = 200;
// Spacing is measured from centre to centre, so places 200 wide leave gaps of 25; the cards below,
// 220 wide at 290, leave 70.
constexpr float kPlaceSpacing = 225;
constexpr float kPlacePicture = 160;
constexpr float kCardsY = -280;
constexpr float kCardSize = 220;
constexpr float kCardSpacing = 290;
constexpr float kCardPicture = 176;
constexpr int kCardSlots = 4;
// The shadow lies 12 units below its slot's centre, which is why Item measures its distance from
// the slot and not from the shadow.
constexpr Vec2 kShadowDrop{0, -12};
constexpr float kFallingSize = 200;
constexpr float kStarSize = 420;

// The node's name has to stay kCardFrame, because the Drop clip finds the frame by that path.
Engine::Image* MakeCardFace(Node* parent, float size, bool takesTaps) {
  Engine::Image* frame = Content::MakeImage(parent, Clips::kCardFrame, kCard, {0, 0}, {size, size});
  frame->raycastTarget = takesTaps;
  return frame;
}

// The image gets no sprite here; for a place, InitPlace sets it later. It ignores raycasts, so a
// tap on the picture reaches the frame behind it.
Engine::Image* MakeShownPicture(Node* parent, const std::string& name, float size) {
  Node* node = Content::MakeNode(parent, name, {0, 0}, {size, size});
  auto* image = node->AddComponent<Engine::Image>();
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

Node* MakeRow(Node* root, const std::shared_ptr<Engine::AnimatorController>& appear) {
  Node* row = Content::MakeNode(root, "Places", {0, kRowY}, {WhatComesNextView::kRowLength * kPlaceSpacing, kPlaceSize});
  const auto questionClip = Content::LoadClip(kQuestionMarkClip);
  for (int i = 0; i < WhatComesNextView::kRowLength; ++i) {
    // Offsets are symmetrical about the row's centre; dividing by 2.0f keeps the half step that an
    // even length needs.
    const float x = (i - (WhatComesNextView::kRowLength - 1) / 2.0f) * kPlaceSpacing;
    Node* node = Content::MakeNode(row, "Place" + std::to_string(i), {x, 0}, {kPlaceSize, kPlaceSize});
    // Only x and y are zero; the appearance animation has to scale the node up before it can be
    // seen.
    node->Transform().SetLocalScale(Engine::Vec3{0, 0, 1});
    MakeCardFace(node, kPlaceSize, true);
    auto* place = node->AddComponent<Place>();
    place->image = MakeShownPicture(node, "Image", kPlacePicture);
    Engine::Image* question = Content::MakePicture(node, "Question", kQuestion, {0, 0}, {kPlacePicture, kPlacePicture});
    // A place starts without its question mark; InitPlace later shows either the mark or the
    // picture.
    question->GetNode()->SetActive(false);
    place->questionImage = question;
    place->questionMarkClip = questionClip;
    // The animator stays disabled until the place is filled, when InitPlace passes it to
    // RestartAppearance.
    node->AddComponent<Engine::Animator>(appear)->SetEnabled(false);
  }
  return row;
}

Node* MakeCards(Node* root, const std::shared_ptr<Engine::AnimatorController>& appear) {
  Node* slots = Content::MakeNode(root, "InitialPlaces", {0, kCardsY}, {kCardSlots * kCardSpacing, kCardSize});
  // One controller asset serves the animators of all the cards.
  const auto drop = Clips::DropAnimation();
  for (int i = 0; i < kCardSlots; ++i) {
    // With four slots the factors are -1.5, -0.5, 0.5 and 1.5, giving x of -435, -145, 145 and
    // 435.
    const float x = (i - (kCardSlots - 1) / 2.0f) * kCardSpacing;
    Node* slotNode = Content::MakeNode(slots, "Slot" + std::to_string(i), {x, 0}, {kCardSize, kCardSize});
    slotNode->Transform().SetLocalScale(Engine::Vec3{0, 0, 1});
    // The shadow is a child of the slot and not of the card, so it stays behind when the card is
    // lifted. It is created before the card, which therefore covers it.
    Engine::Image* shadow = Content::MakePicture(slotNode, "Shadow", kCardShadow, kShadowDrop, {kCardSize, kCardSize});
    auto* slot = slotNode->AddComponent<InitialPlace>();
    auto* animator = slotNode->AddComponent<Engine::Animator>(appear);
    animator->SetEnabled(false);
    slot->animator = animator;
    Node* cardNode = Content::MakeNode(slotNode, "Item", {0, 0}, {kCardSize, kCardSize});
    MakeCardFace(cardNode, kCardSize, true);
    auto* item = cardNode->AddComponent<Item>();
    // Named kCardPicture so that the Drop clip finds it below the card's node; another name would
    // leave the picture still while the frame bounces.
    item->picture = MakeShownPicture(cardNode, Clips::kCardPicture, kCardPicture);
    item->shadowImage = shadow;
    // Unlike the slot's animator this one stays enabled, ready for the trigger that Item sets on
    // landing.
    item->animator = cardNode->AddComponent<Engine::Animator>(drop);
  }
  return slots;
}

Node* MakeFallingPictures(Node* root) {
  Node* container = Node::Create("FinalItemContainer", root);
  container->Transform().Stretch();
  const auto& keys = GameItemKeys();
  constexpr int kCount = 16;
  constexpr float kRowWidth = 2000;
  for (int i = 0; i < kCount; ++i) {
    // The modulo would repeat keys if there were fewer than 16; with the present 30, the first 16
    // are used once each.
    const std::string& key = keys[i % keys.size()];
    // The first picture is at -1000 and the last at 1000, about 133 apart. That is less than their
    // width of 200, so neighbours overlap sideways.
    const float x = -kRowWidth / 2 + kRowWidth * static_cast<float>(i) / (kCount - 1);
    // Even pictures start at 640 and odd ones at 760. At 640 the lower edge is at 540, the top
    // edge of the 1080-high background, so they begin above it.
    const float y = 540 + kFallingSize / 2 + (i % 2) * 120.0f;
    MakeFallingPicture(container, key, kObjectFormat + key, {x, y}, {kFallingSize, kFallingSize});
  }
  return container;
}

void Build() {
  Node* root = Content::MakeGameRoot("WhatComesNextController", kSky);
  auto* view = root->AddComponent<WhatComesNextView>();
  // Cards and places look for the controller among their parents, so it has to sit on a node above
  // both rows.
  auto* controller = root->AddComponent<WhatComesNextController>();
  controller->SetView(view);
  controller->helpAnimator = root->AddComponent<Engine::Animator>(Cards::HelpAnimation());
  controller->dragEndClip = Content::LoadClip(kDragEndClip);
  controller->successClip = Content::LoadClip(kSuccessClip);
  controller->completeClip = Content::LoadClip(kCompleteClip);
  view->showPlacesClip = Content::LoadClip(kShowPlacesClip);
  // Loaded from the same keys and prefix that WhatComesNextAssets lists. OnStart compares the
  // number of items with what a round requires and leaves for the menu when there are too few.
  view->gameItems = Cards::LoadGameItems(GameItemKeys(), kObjectFormat);

  // The view picks the picture; until then the sky shows.
  Engine::Image* background = Content::MakeRect(root, "Background", {0, 0}, kBackgroundSize, kSky);
  // The picture may be stretched to fill the whole rectangle.
  background->preserveAspect = false;
  view->backgroundImage = background;

  // The row and the card slots share this one controller, so both appear and hide in the same
  // manner.
  const auto appear = Cards::AppearAnimation();
  view->placesParent = MakeRow(root, appear);
  view->initialPlacesParent = MakeCards(root, appear);

  Minigames::TitleLook look;
  look.position = {0, 420};
  look.size = {1000, 140};
  look.fontSize = 92;
  view->title = MakeTitlePair(root, look);

  FireworksController* fireworks =
      MakeFireworks(root, "Fireworks", {{-520, 260, 0}, {0, 330, 0}, {520, 260, 0}, {-260, 0, 0}, {260, 0, 0}});
  controller->fireworks = fireworks;

  Node* level = Content::MakeNode(root, "LevelComplete", {0, 0}, {kStarSize, kStarSize});
  Engine::Image* star = Content::MakePicture(level, Clips::kLevelStar, Content::kStarIcon, {0, 0}, {kStarSize, kStarSize});
  // The star is inactive but its parent is not: the animator sits on the parent, where it can
  // still run and switch the star on.
  star->GetNode()->SetActive(false);
  auto* levelAnimator = level->AddComponent<Engine::Animator>(Clips::LevelAnimation());
  // Disabled until LevelCompleteC enables it and sets the trigger.
  levelAnimator->SetEnabled(false);
  controller->levelAnimator = levelAnimator;
  view->itemsContainer = MakeFallingPictures(root);

  Content::CallOnClick(Content::MakeBackButton(root), controller, &WhatComesNextController::OnBackToMainMenuButtonClick);
  const Content::HelpCorner help = Content::MakeHelpCorner(root, kHand);
  Content::CallOnClick(help.button, controller, &WhatComesNextController::OnHelpButtonClick);
  view->HandImage = help.hand;

  // Activation comes last, once the references are in place, so that code run by it finds the view
  // and the controller filled in.
  root->SetActive(true);
}

}  // namespace

// Each key forms both a texture path and the speech paths, so a new key needs a picture and a
// recording in every voice. The list is built once and returned by reference.
const std::vector<std::string>& GameItemKeys() {
  // Objects a small child tells apart at a glance; more than the patterns and the cards need
  // together, so that no card has to come twice.
  static const std::vector<std::string> keys{
      "cat",   "dog",    "cow",   "pig",        "lion",   "elephant", "giraffe", "monkey", "rabbit",
      "frog",  "fox",    "penguin", "butterfly", "fish",   "turtle",   "owl",     "duck",   "bee",
      "apple", "pear",   "banana", "carrot",    "strawberry", "ball",  "car",     "boat",   "train",
      "kite",  "drum",   "teddy",
  };
  return keys;
}

// Lists what the scene loads, and has to be kept in step with Build: a texture or sound added
// there belongs here too.
std::vector<std::string> WhatComesNextAssets() {
  std::vector<std::string> paths{kCard,         kCardShadow,  kQuestion,     kHand,           Content::kBackIcon,
                                 Content::kHelpIcon, Content::kStarIcon, kDragEndClip, kSuccessClip, kCompleteClip,
                                 kShowPlacesClip, kQuestionMarkClip};
  // Background names are the numbers from 0 up to kBackgroundCount - 1.
  for (int i = 0; i < WhatComesNextView::kBackgroundCount; ++i) paths.push_back(WhatComesNextView::BackgroundPath(std::to_string(i)));
  for (const std::string& key : GameItemKeys()) {
    paths.push_back(kObjectFormat + key);
    // One key adds several paths, since its name is listed for every voice and not just the one in
    // use.
    for (const std::string& speech : SpeechPathsInEveryVoice(WhatComesNextView::speechFormat, key)) paths.push_back(speech);
  }
  for (const std::string& path : CelebrationAssets()) paths.push_back(path);
  return paths;
}

void RegisterWhatComesNextScene() {
  // Registering builds nothing yet: the scene's name is stored with the function that builds it
  // and the function that lists its assets.
  Engine::SceneRegistry::Register({WhatComesNextView::kSceneName, [](Engine::Scene&) { Build(); }, WhatComesNextAssets});
}

}  // namespace Pebblix::Minigames::WhatComesNext
