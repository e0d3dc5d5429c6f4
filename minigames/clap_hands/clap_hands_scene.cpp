/*
 * Builds the node tree of the two-player clap-hands duel in code and registers it as a scene.
 * Registration stores a build function and an asset list; the build function makes the root, view
 * and controller first, then the parts that need them: level, menu, two celebrations, pause panel
 * and corner buttons. Each builder hangs nodes under the parent it is given and writes references
 * into the view, the controller or a paw, so later steps rely on what earlier ones stored.
 * Siblings made later are drawn over earlier ones, which makes the order of the calls part of the
 * layout. Clicks leave through events whose handlers hold a Ref and test it before the call.
 */
#include "minigames/clap_hands/clap_hands_scene.h"

#include <map>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/circle_graphic.h"
#include "engine/widgets/paged_scroll_rect.h"
#include "minigames/base/title_pair.h"
#include "minigames/celebrations/celebration_content.h"
#include "minigames/celebrations/falling_down_animation.h"
#include "minigames/clap_hands/clap_hands_clips.h"
#include "minigames/clap_hands/clap_hands_controller.h"
#include "minigames/clap_hands/counter.h"
#include "minigames/clap_hands/final_animal.h"
#include "minigames/clap_hands/footstep.h"
#include "minigames/clap_hands/indicator.h"
#include "minigames/clap_hands/paw.h"
#include "minigames/clap_hands/wool.h"
#include "scene/content/game_content.h"
#include "scene/content/palette.h"
#include "scene/content/scene_content.h"
#include "scene/content/widget_content.h"

namespace Pebblix::Minigames::ClapHands {
namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vec2;
using Scene::MinigameScene::ClapHandsController;
using Scene::MinigameScene::ClapHandsView;
namespace Content = Scene::Content;

constexpr const char* kSceneName = "ClapHandsScene";
constexpr const char* kPictures = "Textures/games/clapHands/";
constexpr const char* kObjectFormat = "Textures/objects/";
// Completed by WoolPicture: key "cat" and shape 2 give "Textures/games/clapHands/wool/wool-cat-2".
constexpr const char* kWoolFormat = "Textures/games/clapHands/wool/wool-";
constexpr const char* kSlapClip = "Sounds/fx/clapHands/slap";
constexpr const char* kMissClip = "Sounds/fx/clapHands/miss";
constexpr const char* kAvoidClip = "Sounds/fx/clapHands/avoid";
constexpr const char* kShackleClip = "Sounds/fx/clapHands/shackle";
constexpr const char* kSwapClip = "Sounds/fx/clapHands/swap";
constexpr const char* kSwipeClip = "Sounds/fx/card-flip";
constexpr const char* kCompleteClip = "Sounds/fx/complete";
// {0} is the speech prefix, which fills both the folder and the end of the name, and {1} is the
// word. ClapHandsAssets spells the same path out by hand, so a change of the pattern has to be
// made there too.
constexpr const char* kHitFormat = "Sounds/speech/{0}/clapHands/hit-{1}-{0}";
// Already fixed to "en"; MakeShared adds the word and "-en", so "ouch" gives
// "Sounds/speech/en/clapHands/hit-ouch-en".
constexpr const char* kHitEnFormat = "Sounds/speech/en/clapHands/hit-";
constexpr const char* kHitWords[] = {"ouch", "ow", "oof"};
// One entry for each speech folder that ClapHandsAssets lists. A new language needs its prefix
// here, with both the animal names and the hit words recorded under it.
constexpr const char* kSpeechPrefixes[] = {"en-gb", "en", "de", "ru", "zh-hans", "ja", "ko", "es"};
// The shapes are numbered from 1, so the loops over them run from 1 up to and including this
// count.
constexpr int kWoolShapes = 3;

const Color kSky = Color::FromHex(0xBFE7FB);
const Color kCard = Color::FromHex(0xFFFFFF, 0.6f);
const Color kLabel = Color::White();
const Color kLabelOutline = Color::FromHex(0x3A3F63);

// The choice screen.
constexpr float kSelectorX = 400;
// The window of one page. A card is 20 smaller each way, 400 by 540, which leaves a margin of 10
// on each side.
constexpr Vec2 kSelectorSize{420, 560};
constexpr float kSelectorY = 70;
constexpr float kPortraitSize = 400;
constexpr float kChooseY = -330;
constexpr float kChooseDiameter = 170;
constexpr float kChooseLabelY = -460;
// The playing field.
constexpr float kBodyX = 470;
constexpr float kBodyY = 20;
constexpr float kBodySize = 440;
// Distance of each paw from the middle. With a size of 210 a resting paw spans 85 to 295 on its
// side, so a gap of 170 lies between the two.
constexpr float kPawX = 190;
constexpr float kPawY = -150;
constexpr float kPawSize = 210;
constexpr float kTuftSize = 120;
constexpr float kMarksX = 470;
constexpr float kMarksY = 300;
constexpr float kMarkSize = 90;
// Centre to centre; with marks of 90 this leaves 20 between neighbours.
constexpr float kMarkSpacing = 110;
constexpr float kCounterX = 330;
constexpr float kCounterY = -90;
constexpr float kCounterSize = 120;
// Distance from the lower corner of the player's own side; MakeControls negates x for the right
// side.
constexpr Vec2 kButtonInset{220, 200};
constexpr float kButtonDiameter = 200;
constexpr float kButtonLabelY = -130;
// The retry button sits at -85 and the pause button at +85. With a diameter of 130 each ends 20
// from the middle, which leaves 40 between them.
constexpr float kTopButtonX = 85;
constexpr float kTopButtonY = -90;
constexpr float kTopButtonDiameter = 130;
// The celebrations.
constexpr int kFallingCount = 26;
constexpr float kFallingSize = 200;
constexpr float kFallingTop = 700;
constexpr float kFallingSpread = 1000;
constexpr float kWinnerSize = 560;
// Also the numerator of the stopping share below: after falling 900 units from y = 900 the winner
// is at y = 0, the middle, and the denominator is the whole way down to one picture height below
// the reference height.
constexpr float kWinnerTop = 900;
// Of the winner's fall from above the screen to below it, the part that ends in the middle.
constexpr float kWinnerStopsAt = kWinnerTop / (kWinnerTop + Engine::Camera::kReferenceHeight + kWinnerSize);

std::string Picture(const char* name) { return std::string(kPictures) + name; }
std::string Portrait(const std::string& key) { return kObjectFormat + key; }
std::string WoolPicture(const std::string& key, int shape) { return kWoolFormat + key + "-" + std::to_string(shape); }

// Tint of the paw picture by animal key. The map is built on the first call and the same object
// serves both sides. An animal added to the game needs an entry here beside its portrait and wool
// pictures.
const std::map<std::string, Color>& PawTints() {
  static const std::map<std::string, Color> tints{
      {"alligator", Color::FromHex(0x6A9A4C)}, {"bear", Color::FromHex(0xA86B3C)},     {"cat", Color::FromHex(0xF7C272)},
      {"chicken", Color::FromHex(0xF5C26B)},   {"deer", Color::FromHex(0xD9A066)},     {"elephant", Color::FromHex(0xB4BDC7)},
      {"fox", Color::FromHex(0xF59A55)},       {"horse", Color::FromHex(0xC26B3F)},    {"raccoon", Color::FromHex(0xA3A3AB)},
      {"wolf", Color::FromHex(0xB0B5BB)}};
  return tints;
}

// The label's text comes from a localization key, not from a literal. The dark outline keeps the
// white letters readable on the pale sky.
Engine::Text* MakeButtonLabel(Node* parent, const std::string& name, const std::string& key, Vec2 position) {
  Engine::Text* label = Content::MakeLocalizedLabel(parent, name, key, position, {360, 80}, 54, kLabel);
  label->outlineWidth = 6;
  label->outlineColor = kLabelOutline;
  return label;
}

// Binds a button to a parameterless controller method given as a member pointer; methods inherited
// from the controller's base fit as well. The handler captures a Ref and not the raw pointer, and
// does nothing when that Ref is empty. Returns the button so that a call can be nested or chained.
Engine::Button* OnClick(Engine::Button* button, ClapHandsController* controller, void (ClapHandsController::*op)()) {
  const Engine::Ref<ClapHandsController> self(controller);
  button->OnClick.Subscribe(controller, [self, op] {
    if (self) (self.Get()->*op)();
  });
  return button;
}

// A selector: a masked column of ten portraits, one page each, and its choose button below.
Engine::PagedScrollRect* MakeSelector(Node* menu, const char* name, float x, const ClapHandsView& view) {
  // The viewport stays put and clips; the pages node inside it is what the scroll component gets
  // as its content. Both have the same size, so one page fills the window.
  Node* viewport = Content::MakeNode(menu, name, {x, kSelectorY}, kSelectorSize);
  viewport->AddComponent<Engine::RectMask>();
  Node* pages = Content::MakeNode(viewport, "Pages", {0, 0}, kSelectorSize);
  for (const std::string& key : view.animalNames) {
    // The card's node carries the animal's key as its name, and the cards follow the order of
    // view.animalNames.
    Engine::Image* card = Content::MakeRect(pages, key, {0, 0}, kSelectorSize - Vec2{20, 20}, kCard);
    Content::MakePicture(card->GetNode(), "Portrait", Portrait(key), {0, 0}, {kPortraitSize - 40, kPortraitSize - 40});
  }
  auto* selector = viewport->AddComponent<Engine::PagedScrollRect>();
  selector->content = pages;
  selector->horizontal = false;
  selector->vertical = true;
  // With looping on, a player can go on in one direction past the last portrait and reach the
  // first again.
  selector->loop = true;
  return selector;
}

// Four prints climbing between the two selectors, from y = -300 to 210 in steps of 170. They
// alternate left and right of the middle and lean opposite ways. Their delays grow by 0.6, giving
// 1, 1.6, 2.2 and 2.8, so the lowest print comes first.
void MakeFootprints(Node* menu) {
  const Vec2 places[] = {{-40, -300}, {40, -130}, {-40, 40}, {40, 210}};
  float delay = 1;
  for (const Vec2& place : places) {
    Engine::Image* print = Content::MakePicture(menu, "Footprint", Picture("footprint"), place, {110, 110});
    print->Transform().SetLocalRotation(place.x < 0 ? 12.0f : -12.0f);
    print->GetNode()->AddComponent<Footstep>()->delay = delay;
    delay += 0.6f;
  }
}

// Reads view->animalNames for the pages, so the view has to exist before this call. Fills in the
// view's selectors and choose buttons and the controller's menuAnimator; the caller stores the
// returned node.
Node* MakeMenu(Node* root, ClapHandsView* view, ClapHandsController* controller) {
  Node* menu = Content::MakeNode(root, "MainMenu", {0, 0}, {0, 0});
  menu->Transform().Stretch();
  menu->AddComponent<Engine::CanvasGroup>();
  auto* exit = menu->AddComponent<Engine::Animator>(Clips::MenuAnimation());
  // Kept disabled so that the menu's animation does not run while the players are still choosing;
  // the controller receives the animator to start it later.
  exit->SetEnabled(false);
  controller->menuAnimator = exit;
  MakeFootprints(menu);
  // What differs between the two halves of the screen. The sign mirrors the x positions, so one
  // loop body places the left half at -400 and the right half at +400.
  struct Side {
    const char* selector;
    const char* button;
    float sign;
    void (ClapHandsController::*choose)();
  };
  for (const Side& side : {Side{"LeftScrollSnap", "LeftSelectButton", -1, &ClapHandsController::OnLeftSelectButtonClick},
                           Side{"RightScrollSnap", "RightSelectButton", 1, &ClapHandsController::OnRightSelectButtonClick}}) {
    Engine::PagedScrollRect* selector = MakeSelector(menu, side.selector, side.sign * kSelectorX, *view);
    const Engine::Ref<ClapHandsController> self(controller);
    // The page number is dropped: both selectors report to the same controller method, which is
    // told neither the side nor the page.
    selector->OnPageChanged.Subscribe(controller, [self](int) {
      if (self) self->OnSectionPageChanged();
    });
    Engine::Button* choose = Content::MakeIconButton(menu, side.button, Picture("choose"), {side.sign * kSelectorX, kChooseY},
                                                     kChooseDiameter);
    OnClick(choose, controller, side.choose);
    // The label is a child of the menu and not of the button, so it has its own place: -460 is 130
    // below the button's centre at -330, the same distance as kButtonLabelY gives on the playing
    // field.
    MakeButtonLabel(menu, std::string(side.button) + "Text", "clapHands.choose", {side.sign * kSelectorX, kChooseLabelY});
    // The sign also decides which pair of view fields is filled; a mix-up here would swap the
    // players' choices.
    if (side.sign < 0) {
      view->leftScrollSnap = selector;
      view->leftSelectButton = choose;
    } else {
      view->rightScrollSnap = selector;
      view->rightSelectButton = choose;
    }
  }
  return menu;
}

// Assets used by both sides, made once per build and passed around by const reference. The two
// animation controllers are created by the member initialisers as soon as a Shared is constructed;
// MakeShared fills the three lists.
struct Shared {
  std::shared_ptr<Engine::AnimatorController> counter = Clips::CounterAnimation();
  std::shared_ptr<Engine::AnimatorController> mark = Clips::MarkAnimation();
  std::vector<std::shared_ptr<Engine::Sprite>> woolSprites;
  std::vector<std::shared_ptr<Engine::AudioClip>> hitClips;
  std::vector<std::shared_ptr<Engine::AudioClip>> hitEnClips;
};

// Stacks one picture per animal at the same spot, all inactive, so nothing shows until one child
// is switched on. Each child is named by its animal key, which makes it possible to pick it by
// name. Used for the bodies in the duel and for the winner in the celebrations.
Node* MakeAnimals(Node* parent, const char* name, const ClapHandsView& view, float size) {
  Node* animals = Content::MakeNode(parent, name, {0, 0}, {size, size});
  for (const std::string& key : view.animalNames) {
    Content::MakePicture(animals, key, Portrait(key), {0, 0}, {size, size})->GetNode()->SetActive(false);
  }
  return animals;
}

// A tuft at -60 and a disc at +60 from the counter's middle, with the number over the disc. The
// number is created after the disc so that it is drawn on top. Its node name comes from Clips, as
// does the animation on the parent node, so the name should not be replaced by a literal.
Counter* MakeCounter(Node* level, const char* name, float x, const Shared& shared) {
  Node* node = Content::MakeNode(level, name, {x, kCounterY}, {kCounterSize * 2, kCounterSize}, {0.5f, 1});
  Content::MakePicture(node, "Tuft", Picture("splash"), {-kCounterSize / 2, 0}, {kCounterSize * 0.8f, kCounterSize * 0.8f});
  auto* disc = Content::MakeNode(node, "Disc", {kCounterSize / 2, 0}, {kCounterSize, kCounterSize})->AddComponent<Engine::CircleGraphic>();
  disc->fill = true;
  disc->color = Content::kButtonFace;
  Engine::Text* number = Content::MakeLabel(node, Clips::kNumber, "0", {kCounterSize / 2, 0}, {kCounterSize, kCounterSize}, 72);
  auto* counter = node->AddComponent<Counter>();
  counter->animator = node->AddComponent<Engine::Animator>(shared.counter);
  counter->text = number;
  return counter;
}

// Makes one side's row of marks and returns their animators in order from left to right. The row's
// CanvasGroup is required: MakeLevel fetches it by component from the left row to hide that row at
// the start.
std::vector<Engine::Ref<Engine::Animator>> MakeMarks(Node* indicator, const char* name, float x, const Shared& shared) {
  Node* side = Content::MakeNode(indicator, name, {x, kMarksY}, {kMarkSpacing * 3, kMarkSize});
  side->AddComponent<Engine::CanvasGroup>();
  std::vector<Engine::Ref<Engine::Animator>> marks;
  for (int i = 0; i < ClapHandsView::kMarkCount; ++i) {
    // Index minus one centres a row of three: x is -110, 0 and 110. Another kMarkCount would need
    // another offset and a wider row.
    Node* mark = Content::MakeNode(side, "Mark" + std::to_string(i), {(i - 1) * kMarkSpacing, 0}, {kMarkSize, kMarkSize});
    Content::MakePicture(mark, "Pale", Picture("mark-pale"), {0, 0}, {kMarkSize, kMarkSize});
    // The lit picture lies over the pale one at scale 0, so a mark starts out unlit without being
    // inactive.
    Content::MakePicture(mark, Clips::kLit, Picture("mark"), {0, 0}, {kMarkSize, kMarkSize})->Transform().SetLocalScale(0);
    marks.emplace_back(mark->AddComponent<Engine::Animator>(shared.mark));
  }
  return marks;
}

struct SideParts {
  Paw* paw;
  Node* wrap;
};

// Builds one player's body, paw, effects and counter. Splash and wool hang under the wrap beside
// the paw, not under the paw, so they do not follow its movement, and being created later they are
// drawn over it. The returned paw is not complete yet: MakeLevel still sets otherPaw and
// indicator, and MakeControls sets the two buttons.
SideParts MakeSide(Node* level, bool left, ClapHandsView* view, const Shared& shared) {
  const float sign = left ? -1.0f : 1.0f;
  Node* body = Content::MakeNode(level, left ? "LeftAnimal" : "RightAnimal", {sign * kBodyX, kBodyY}, {kBodySize, kBodySize});
  // The animals look at each other (the pictures in profile look to the left).
  if (left) body->Transform().SetLocalScale(Engine::Vec3{-1, 1, 1});
  Node* animals = MakeAnimals(body, "Animals", *view, kBodySize);

  Node* wrap = Content::MakeNode(level, left ? "LeftPawWrap" : "RightPawWrap", {sign * kPawX, kPawY}, {kPawSize, kPawSize});
  Node* pawNode = Content::MakeNode(wrap, left ? "LeftPaw" : "RightPaw", {0, 0}, {kPawSize, kPawSize});
  // The paw picture is used as it is on the left and mirrored below for the right, the reverse of
  // the bodies. The mirroring is on this child, not on the paw node, so the chain beside it is not
  // flipped.
  Engine::Image* arm = Content::MakePicture(pawNode, Clips::kArm, Picture("paw"), {0, 0}, {kPawSize, kPawSize});
  if (!left) arm->Transform().SetLocalScale(Engine::Vec3{-1, 1, 1});
  Engine::Image* chain = Content::MakePicture(pawNode, "Chain", Picture("chain"), {0, 0}, {kPawSize * 1.1f, kPawSize * 1.1f});
  auto* chainAnimator = chain->GetNode()->AddComponent<Engine::Animator>(Clips::ChainAnimation());
  // The picture and its animator share this node, so both are off until the chain is needed.
  chain->GetNode()->SetActive(false);
  Node* splash = Content::MakeNode(wrap, "Splash", {0, 40}, {kPawSize, kPawSize});
  // Only the burst picture is switched off. The splash node with the animator stays active, so the
  // animator can be reached while nothing shows.
  Content::MakePicture(splash, Clips::kBurst, Picture("splash"), {0, 0}, {kPawSize * 1.3f, kPawSize * 1.3f})->GetNode()->SetActive(false);
  auto* splashAnimator = splash->AddComponent<Engine::Animator>(Clips::SplashAnimation());
  Node* woolWrap = Content::MakeNode(wrap, "WoolWrap", {0, 0}, {kTuftSize, kTuftSize});
  for (int i = 0; i < ClapHandsView::kTuftCount; ++i) {
    // The tufts are made in advance as images without a sprite and start inactive; the pictures to
    // choose from go to the paw as woolSprites.
    auto* tuft = Content::MakeNode(woolWrap, "Wool" + std::to_string(i), {0, 0}, {kTuftSize, kTuftSize})->AddComponent<Engine::Image>();
    // Tufts can lie over other things on the field, and must not catch a touch meant for them.
    tuft->raycastTarget = false;
    tuft->preserveAspect = true;
    tuft->GetNode()->AddComponent<Wool>()->image = tuft;
    tuft->GetNode()->SetActive(false);
  }

  auto* paw = pawNode->AddComponent<Paw>();
  // The clips are made separately for each side, so the left and right paws do not share an
  // animator controller as the counters and marks do.
  pawNode->AddComponent<Engine::Animator>(Clips::PawAnimation(left));
  paw->leftPaw = left;
  paw->animals = animals;
  paw->woolSprites = shared.woolSprites;
  paw->woolWrap = woolWrap;
  paw->splashAnimator = splashAnimator;
  paw->shackleAnimator = chainAnimator;
  paw->clapHandsView = view;
  paw->pawImage = arm;
  paw->pawTints = PawTints();
  paw->slapClip = Content::LoadClip(kSlapClip);
  paw->missClip = Content::LoadClip(kMissClip);
  paw->avoidAttackClip = Content::LoadClip(kAvoidClip);
  paw->shackleClip = Content::LoadClip(kShackleClip);
  paw->hitClips = shared.hitClips;
  paw->hitEnClips = shared.hitEnClips;
  // The counter is a child of the level and not of the wrap, so it stays in its place when the
  // paw's nodes move.
  paw->counter = MakeCounter(level, left ? "LeftCounter" : "RightCounter", sign * kCounterX, shared);
  return {paw, wrap};
}

// Adds one player's attack and avoid buttons and hands them to the paw. Both buttons take exactly
// the same place, so just one of them may be active at a time; which one depends on the player's
// current role.
void MakeControls(Node* level, Paw* paw, bool left, ClapHandsView* view) {
  // Looked up by name under the level, so MakeLevel has to create the controls node before it
  // calls this.
  Node* controls = level->Find(Clips::kControls);
  // The left player's buttons hang on the lower left corner and the right player's on the lower
  // right. With the inset of 220 the offset is +220 on the left and -220 on the right, both
  // pointing inwards.
  const Vec2 anchor{left ? 0.0f : 1.0f, 0};
  const Vec2 place{left ? kButtonInset.x : -kButtonInset.x, kButtonInset.y};
  const Engine::Ref<Paw> self(paw);
  Engine::Button* attack = Content::MakeIconButton(controls, left ? "LeftAttack" : "RightAttack", Picture("attack"), place,
                                                   kButtonDiameter, anchor);
  attack->OnClick.Subscribe(paw, [self] {
    if (self) self->OnAttackButtonClick();
  });
  // The attack label is a child of its button, so it shows and hides with it. Its node is also
  // stored in the view below.
  Engine::Text* attackText = MakeButtonLabel(attack->GetNode(), left ? "AttackTextLeft" : "AttackTextRight", "clapHands.attack",
                                             {0, kButtonLabelY});
  Engine::Button* avoid = Content::MakeIconButton(controls, left ? "LeftAvoid" : "RightAvoid", Picture("avoid"), place,
                                                  kButtonDiameter, anchor);
  avoid->OnClick.Subscribe(paw, [self] {
    if (self) self->OnAvoidAttackButtonClick();
  });
  MakeButtonLabel(avoid->GetNode(), left ? "AvoidTextLeft" : "AvoidTextRight", "clapHands.avoid", {0, kButtonLabelY});
  // The left animal attacks first.
  (left ? avoid : attack)->GetNode()->SetActive(false);
  paw->attackButton = attack;
  paw->avoidAttackButton = avoid;
  (left ? view->AttackTextLeft : view->AttackTextRight) = attackText->GetNode();
}

// Assembles the playing field from back to front: marks, right side, left side, then the controls
// over them all. The two paws must both exist before they can be linked, and the controls node
// must exist before MakeControls runs.
Node* MakeLevel(Node* root, ClapHandsView* view, ClapHandsController* controller, const Shared& shared) {
  Node* level = Content::MakeNode(root, "Level", {0, 0}, {0, 0});
  level->Transform().Stretch();
  Node* indicatorNode = Content::MakeNode(level, Clips::kIndicator, {0, 0}, {0, 0});
  indicatorNode->Transform().Stretch();
  indicatorNode->AddComponent<Engine::CanvasGroup>();
  auto* indicator = indicatorNode->AddComponent<Indicator>();
  indicator->leftPaws = MakeMarks(indicatorNode, "LeftMarks", -kMarksX, shared);
  indicator->rightPaws = MakeMarks(indicatorNode, "RightMarks", kMarksX, shared);
  // The name has to match the one given to MakeMarks above; the next statement uses the result
  // without a test.
  indicator->leftPawsGO = indicatorNode->Find("LeftMarks");
  // The right animal defends first: its marks show.
  indicator->leftPawsGO->GetComponent<Engine::CanvasGroup>()->alpha = 0;

  // The right side first: the attacker's paw is drawn over the defender's.
  SideParts right = MakeSide(level, false, view, shared);
  SideParts left = MakeSide(level, true, view, shared);
  // The links go both ways, and both paws share the one indicator, so a hit by either side is
  // shown in the same place.
  left.paw->otherPaw = right.paw;
  right.paw->otherPaw = left.paw;
  left.paw->indicator = indicator;
  right.paw->indicator = indicator;
  controller->leftSidePaw = left.paw;
  controller->rightSidePaw = right.paw;

  Node* controls = Content::MakeNode(level, Clips::kControls, {0, 0}, {0, 0});
  controls->Transform().Stretch();
  controls->AddComponent<Engine::CanvasGroup>();
  MakeControls(level, left.paw, true, view);
  MakeControls(level, right.paw, false, view);
  OnClick(Content::MakeIconButton(controls, "RetryButton", Content::kRestartIcon, {-kTopButtonX, kTopButtonY}, kTopButtonDiameter,
                                  {0.5f, 1}),
          controller, &ClapHandsController::OnRetryButtonClick);
  const Engine::Ref<ClapHandsView> viewRef(view);
  Engine::Button* pauseButton =
      Content::MakeIconButton(controls, "PauseButton", Picture("pause"), {kTopButtonX, kTopButtonY}, kTopButtonDiameter, {0.5f, 1});
  // This button has two subscribers: the view opens the pause panel, and the controller gets its
  // general button click just below.
  pauseButton->OnClick.Subscribe(view, [viewRef] {
    if (viewRef) viewRef->ShowPauseMenu();
  });
  OnClick(pauseButton, controller, &ClapHandsController::OnButtonClick);

  controller->levelAnimator = level->AddComponent<Engine::Animator>(Clips::LevelAnimation());
  // The field stays hidden while the menu is up.
  level->SetActive(false);
  return level;
}

// One side's celebration: pictures waiting above the screen and the large winner. Both the winner
// and the whole container start inactive, so showing the container alone does not yet show the
// winner.
Node* MakeCelebration(Node* root, const char* name, const ClapHandsView& view, std::uint64_t seed) {
  Node* container = Content::MakeNode(root, name, {0, 0}, {0, 0});
  container->Transform().Stretch();
  // A fixed seed scatters the pictures the same way on each build for that side.
  Engine::Random place(seed);
  for (int i = 0; i < kFallingCount; ++i) {
    // The keys repeat in order: 26 pictures over ten names give the first six animals three
    // pictures each and the other four two. The remainder needs a list that is not empty.
    const std::string& key = view.animalNames[i % view.animalNames.size()];
    MakeFallingPicture(container, key, Portrait(key), {place.Range(-kFallingSpread, kFallingSpread), kFallingTop},
                       {kFallingSize, kFallingSize});
  }
  Node* winner = Content::MakeNode(container, "FinalAnimal", {0, kWinnerTop}, {kWinnerSize, kWinnerSize});
  auto* fall = winner->AddComponent<FallingDownAnimation>();
  // The winner has to stay on the screen after its fall, so its node must not be removed when the
  // animation is over.
  fall->destroyAfter = false;
  // Ends the fall at the share of the path where the picture reaches the middle, not below the
  // screen.
  fall->scale = kWinnerStopsAt;
  winner->AddComponent<FinalAnimal>()->animals = MakeAnimals(winner, "Animals", view, kWinnerSize);
  winner->SetActive(false);
  container->SetActive(false);
  return container;
}

// A dimming sheet over the whole screen with a play button on it. As on the pause button, the
// click goes both to the view, which hides the panel, and to the controller.
Node* MakePausePanel(Node* root, ClapHandsView* view, ClapHandsController* controller) {
  Engine::Image* dim = Content::MakeRect(root, "Pause", {0, 0}, {0, 0}, Content::kDim);
  dim->Transform().Stretch();
  // The sheet takes the touches itself, so the game's buttons beneath it cannot be pressed during
  // a pause.
  dim->raycastTarget = true;
  Engine::Button* play = Content::MakeIconButton(dim->GetNode(), "PlayButton", Content::kPlayIcon, {0, 0}, 240);
  const Engine::Ref<ClapHandsView> viewRef(view);
  play->OnClick.Subscribe(view, [viewRef] {
    if (viewRef) viewRef->HidePauseMenu();
  });
  OnClick(play, controller, &ClapHandsController::OnButtonClick);
  dim->GetNode()->SetActive(false);
  return dim->GetNode();
}

// Loads the wool sprites and the hit voices once for both paws. Whatever fails to load is left
// out, so the lists hold no null entries but may be shorter than expected or empty.
Shared MakeShared() {
  Shared shared;
  auto& catalog = Engine::AssetCatalog::Instance();
  for (const std::string& key : ClapHandsView::AnimalKeys()) {
    for (int shape = 1; shape <= kWoolShapes; ++shape) {
      // A flat list by animal and then by shape, up to 30 entries for ten animals. A missing
      // picture moves the later ones forward, so an index cannot be turned back into a key and
      // shape.
      if (auto sprite = catalog.Load<Engine::Sprite>(WoolPicture(key, shape))) shared.woolSprites.push_back(sprite);
    }
  }
  for (const char* word : kHitWords) {
    shared.hitEnClips.push_back(Content::LoadClip(std::string(kHitEnFormat) + word + "-en"));
    // The other languages' own voices, in the language the scene was built in.
    shared.hitClips.push_back(Content::LoadClip(SpeechPath(kHitFormat, word)));
  }
  // Each list is cleaned on its own, so the same index in the two lists need not mean the same
  // word.
  std::erase(shared.hitEnClips, nullptr);
  std::erase(shared.hitClips, nullptr);
  return shared;
}

// Makes the whole scene under one root. The view and controller come first because the builders
// write into them, and the shared assets come before the level that uses them. The remaining order
// sets what covers what: level, menu, celebrations, pause panel.
void Build() {
  Node* root = Content::MakeGameRoot("ClapHandsController", kSky);
  auto* view = root->AddComponent<ClapHandsView>();
  auto* controller = root->AddComponent<ClapHandsController>();
  controller->SetView(view);
  controller->helpAnimator = root->AddComponent<Engine::Animator>(Clips::HelpAnimation());
  controller->completeClip = Content::LoadClip(kCompleteClip);
  controller->swipeClip = Content::LoadClip(kSwipeClip);
  controller->swapClip = Content::LoadClip(kSwapClip);

  Content::MakeBackground(root, Picture("backdrop"), kSky);
  const Shared shared = MakeShared();
  view->level = MakeLevel(root, view, controller, shared);
  view->MainMenu = MakeMenu(root, view, controller);
  // The two seeds differ, so the two sides get their own scatter of falling pictures.
  view->FinalItemContainerLeft = MakeCelebration(root, "FinalItemContainerLeft", *view, 3);
  view->FinalItemContainerRight = MakeCelebration(root, "FinalItemContainerRight", *view, 5);
  view->pause = MakePausePanel(root, view, controller);

  // The back and help buttons are created after the pause panel, so they lie over its dimming
  // sheet.
  OnClick(Content::MakeBackButton(root), controller, &ClapHandsController::OnBackToMainMenuButtonClick);
  const Content::HelpCorner help = Content::MakeHelpCorner(root, Picture("hand"));
  OnClick(help.button, controller, &ClapHandsController::OnHelpButtonClick);
  view->HandImage = help.hand;

  // Stays the last step: by now the references set by the builders are in place for components
  // that start working on activation.
  root->SetActive(true);
}

}  // namespace

// Lists the paths the scene may load, beginning with those of the celebrations. Ten animals add 12
// each (a portrait, three wool pictures, eight voices), the hit words 24, then come 12 pictures
// and 11 fixed paths: 167 in all. A picture or clip newly used in the build needs its path here as
// well.
std::vector<std::string> ClapHandsAssets() {
  std::vector<std::string> paths = CelebrationAssets();
  for (const std::string& key : ClapHandsView::AnimalKeys()) {
    paths.push_back(Portrait(key));
    for (int shape = 1; shape <= kWoolShapes; ++shape) paths.push_back(WoolPicture(key, shape));
    for (const char* prefix : kSpeechPrefixes) {
      // Has to agree with the controller's speechFormat: "fox" and "de" give
      // "Sounds/speech/de/objects/game-object-fox-de".
      paths.push_back(std::string("Sounds/speech/") + prefix + "/objects/game-object-" + key + "-" + prefix);
    }
  }
  for (const char* word : kHitWords) {
    // All languages are listed, although a build loads the words just for English and for its
    // current language. The "en" entries are the same paths that kHitEnFormat produces.
    for (const char* prefix : kSpeechPrefixes) {
      paths.push_back(std::string("Sounds/speech/") + prefix + "/clapHands/hit-" + word + "-" + prefix);
    }
  }
  for (const char* name : {"backdrop", "paw", "hand", "splash", "chain", "mark", "mark-pale", "footprint", "attack", "avoid",
                           "choose", "pause"}) {
    paths.push_back(Picture(name));
  }
  for (const char* path : {kSlapClip, kMissClip, kAvoidClip, kShackleClip, kSwapClip, kSwipeClip, kCompleteClip,
                           Content::kRestartIcon, Content::kPlayIcon, Content::kBackIcon, Content::kHelpIcon}) {
    paths.emplace_back(path);
  }
  return paths;
}

// Builds nothing itself: the tree is made when the registered function is run. That function
// ignores the scene it is given, since Build creates its own root. The asset list is passed as a
// function too, not as a finished vector.
void RegisterClapHandsScene() {
  Engine::SceneRegistry::Register({kSceneName, [](Engine::Scene&) { Build(); }, ClapHandsAssets});
}

}  // namespace Pebblix::Minigames::ClapHands
