/*
 * Builds the whole scene in code and lists the assets it needs. Build creates the root with its
 * view and controller, then the strip, the back button, the help hand and the preview, and stores
 * references to them in the view and controller. Node names matter, because the animation clips
 * find their targets by path. The strip order and the controller's animal table are separate lists
 * that have to hold the same keys: the icons come from the first, the asset list from the second.
 */
#include "minigames/sound_of_animals/sound_of_animals_scene.h"

#include "common/resources/animal_recordings.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_rect.h"
#include "minigames/base/title_pair.h"
#include "minigames/sound_of_animals/animal_icon.h"
#include "minigames/sound_of_animals/animal_preview.h"
#include "minigames/sound_of_animals/animated_scroll.h"
#include "minigames/sound_of_animals/sound_of_animal_utils.h"
#include "minigames/sound_of_animals/sound_of_animals_clips.h"
#include "minigames/sound_of_animals/sound_of_animals_controller.h"
#include "scene/content/game_content.h"
#include "scene/content/palette.h"
#include "scene/content/scene_content.h"
#include "scene/content/widget_content.h"

namespace Pebblix::Minigames::SoundOfAnimals {
namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vec2;
using Scene::MinigameScene::SoundOfAnimalsController;
using Scene::MinigameScene::SoundOfAnimalsView;
namespace Content = Scene::Content;

// The view clears saved progress under this same name, so the two strings have to change together.
constexpr const char* kSceneName = "SoundOfAnimalsScene";
constexpr const char* kBackdrop = "Textures/backgrounds/farm";
constexpr const char* kHand = "Textures/games/soundsOfAnimals/hand";

const Color kSky = Color::FromHex(0xCFEFFF);
const Color kStripFace = Color::FromHex(0xFFFFFF, 0.55f);
const Color kTitleOutline = Color::FromHex(0x2E5B3C);

constexpr float kStripY = -60;
constexpr float kStripHeight = 360;
constexpr float kIcon = 260;
// Centre to centre: with icons 260 wide, a pitch of 300 leaves a gap of 40 between neighbours.
constexpr float kIconPitch = 300;
constexpr float kStripPadding = 40;
constexpr Vec2 kPanelSize{760, 920};
constexpr Vec2 kPhotoAt{0, 110};
constexpr Vec2 kPhotoSize{486, 600};
constexpr Vec2 kTitleAt{0, -305};
constexpr Vec2 kTitleSize{700, 150};
constexpr float kTitleFont = 96;
constexpr float kTitleOutlineWidth = 8;
constexpr float kCloseDiameter = 130;
constexpr float kCloseInset = 30;

// The path constant must contain "{0}". If it did not, find would return npos and replace would
// throw std::out_of_range.
std::string IconPath(const std::string& key) {
  std::string path = AnimalPreview::kIconPath;
  path.replace(path.find("{0}"), 3, key);
  return path;
}

struct Strip {
  Engine::ScrollRect* scroll;
  AnimatedScroll* drift;
};

// Makes a full-width band that clips a much wider content node, with one icon button per key. The
// scroll rect and the drift go on the band itself, while the content is what moves.
Strip MakeStrip(Node* root) {
  Engine::Image* face = Content::MakeRect(root, "IconStrip", {0, kStripY}, {0, kStripHeight}, kStripFace);
  // Anchored to the left and right edges with a width delta of 0, the band is as wide as its
  // parent on any screen.
  face->Transform().SetAnchors({0, 0.5f}, {1, 0.5f});
  face->Transform().SetSizeDelta({0, kStripHeight});
  Node* view = face->GetNode();
  view->AddComponent<Engine::RectMask>();
  const auto& keys = StripOrder();
  // For the 42 keys this gives 40 * 2 + 300 * 42 = 12680.
  const float width = kStripPadding * 2 + kIconPitch * static_cast<float>(keys.size());
  Node* content = Content::MakeNode(view, "Icons", {0, 0}, {width, kStripHeight}, {0, 0.5f}, {0, 0.5f});
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Each icon sits in the middle of its pitch: the first at 40 + 150 = 190, the last at 40 + 300
    // * 41.5 = 12490, which leaves the same 190 to the right end.
    const float x = kStripPadding + kIconPitch * (static_cast<float>(i) + 0.5f);
    Engine::Button* button = Content::MakePictureButton(content, keys[i], IconPath(keys[i]), {x, 0}, {kIcon, kIcon});
    // x is measured from the content's left edge, so the anchors are moved there and the position
    // is then set again relative to them.
    button->Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
    button->Transform().SetAnchoredPosition({x, 0});
    button->GetNode()->AddComponent<AnimalIcon>();
  }
  auto* scroll = view->AddComponent<Engine::ScrollRect>();
  scroll->content = content;
  // The strip moves sideways only.
  scroll->vertical = false;
  auto* drift = view->AddComponent<AnimatedScroll>();
  return {scroll, drift};
}

// The title is two labels of the same size and place, one outlined and one plain white. Both start
// empty, and both have to be given the same text to line up.
Engine::Text* MakeTitleLabel(Node* title, const std::string& name, Color color, bool outline) {
  Engine::Text* label = Content::MakeLabel(title, name, "", {0, 0}, kTitleSize, kTitleFont, color);
  if (outline) {
    label->outlineWidth = kTitleOutlineWidth;
    label->outlineColor = kTitleOutline;
  }
  return label;
}

// Builds the preview under a node of its own, which also carries the animator. "Dim", "Panel" and
// "Title" below the panel are the paths the preview clips animate, so renaming one would leave its
// curves without a target.
AnimalPreview* MakePreview(Node* root, Engine::Animator* help) {
  Node* node = Node::Create("AnimalPreview", root);
  node->Transform().Stretch();
  Engine::Image* dim = Content::MakeRect(node, Clips::kDim, {0, 0}, {0, 0}, Content::kDim);
  dim->Transform().Stretch();  // takes every tap while the preview is open
  Engine::Image* panel = Content::MakeImage(node, Clips::kPanel, Content::kPanelPicture, {0, 0}, kPanelSize);
  panel->preserveAspect = false;
  // A panel without its picture gets a plain colour instead.
  if (!panel->sprite) panel->color = Content::kPanelFallback;
  auto* preview = node->AddComponent<AnimalPreview>();
  auto* photo = Content::MakeNode(panel->GetNode(), "Photo", kPhotoAt, kPhotoSize)->AddComponent<Engine::Image>();
  // The photo takes no taps of its own.
  photo->raycastTarget = false;
  photo->preserveAspect = true;
  preview->image = photo;
  Node* title = Content::MakeNode(panel->GetNode(), "Title", kTitleAt, kTitleSize);
  preview->titleOutline = MakeTitleLabel(title, "TitleOutline", kTitleOutline, true);
  preview->title = MakeTitleLabel(title, "TitleText", Color::White(), false);
  Engine::Button* close = Content::MakeIconButton(panel->GetNode(), "CloseButton", Content::kCloseIcon,
                                                  {-kCloseInset, -kCloseInset}, kCloseDiameter, {1, 1});
  // The callback holds a Ref and tests it, so a click that arrives after the preview is gone does
  // nothing.
  const Engine::Ref<AnimalPreview> self(preview);
  close->OnClick.Subscribe(preview, [self] {
    if (self) self->OnCloseButtonClick();
  });
  preview->helpAnimator = help;
  preview->animator = node->AddComponent<Engine::Animator>(Clips::PreviewAnimation());
  // Switched off only after everything is attached; the preview stays out of sight until an animal
  // is shown.
  node->SetActive(false);
  return preview;
}

void Build() {
  Node* root = Content::MakeGameRoot("SoundOfAnimalsController", kSky);
  auto* view = root->AddComponent<SoundOfAnimalsView>();
  auto* controller = root->AddComponent<SoundOfAnimalsController>();
  controller->SetView(view);
  // Set before MakePreview runs, because the preview is given this same animator.
  controller->helpAnimator = root->AddComponent<Engine::Animator>(Clips::HelpAnimation());

  Content::MakeBackground(root, kBackdrop, kSky);
  const Strip strip = MakeStrip(root);
  view->IconStrip = strip.scroll;
  controller->animatedScroll = strip.drift;
  const Engine::Ref<SoundOfAnimalsController> self(controller);
  strip.scroll->OnValueChanged.Subscribe(controller, [self](Vec2) {
    if (self) self->OnScrollValueChanged();
  });

  Content::MakeBackButton(root)->OnClick.Subscribe(controller, [self] {
    if (self) self->OnBackToMainMenuButtonClick();
  });
  // The help clip looks for "Help/HelpHand" below the controller's node, so this node must keep
  // its name and stay a direct child of the root.
  Node* help = Node::Create("Help", root);
  help->Transform().Stretch();
  view->HandImage = Content::MakeHelpHand(help, kHand);
  controller->animalPreview = MakePreview(root, controller->helpAnimator.Get());

  // The root is activated last, when the references in the view and the controller are already
  // filled.
  root->SetActive(true);
}

}  // namespace

// Every key here needs a row in SoundOfAnimalsController::animals(). Without one the icon would
// ignore taps and its picture would be absent from the asset list.
const std::vector<std::string>& StripOrder() {
  static const std::vector<std::string> keys{
      "cat",   "dog",   "cock",  "cow",    "lion",  "horse",  "duck",  "frog",      "elephant", "owl",      "donkey",
      "mouse", "bee",   "panda", "parrot", "penguin", "pig",  "snake", "sheep",     "rabbit",   "shark",    "squirrel",
      "turtle", "whale", "wolf", "zebra",  "bear",  "tiger",  "beaver", "butterfly", "fox",     "deer",     "goat",
      "goose", "hedgehog", "hippo", "monkey", "octopus", "rhinoceros", "snail", "stork", "walrus"};
  return keys;
}

std::vector<std::string> SoundOfAnimalsAssets() {
  std::vector<std::string> paths;
  for (const auto& [key, item] : SoundOfAnimalsController::animals()) {
    paths.push_back(IconPath(key));
    // Photos are numbered from 1 up to and including the count, so "cat" with 5 adds its icon and
    // photos 1 to 5.
    for (int n = 1; n <= item.VariationCount(); ++n) paths.push_back(AnimalPreview::PhotoPath(key, n));
  }
  for (const std::string& key : SoundOfAnimalUtils::MadeSoundKeys()) paths.push_back(SoundOfAnimalUtils::MadeSoundPath(key));
  for (const auto& [key, item] : SoundOfAnimalsController::animals()) {
    // The returned vector is a temporary that lives as long as the loop, so its strings can be
    // moved out instead of copied.
    for (std::string& word : SpeechPathsInEveryVoice(AnimalPreview::speechPath, key)) paths.push_back(std::move(word));
  }
  paths.emplace_back(Common::AnimalRecordings::kTablePath);
  for (const char* path : {kBackdrop, kHand, Content::kPanelPicture, Content::kBackIcon, Content::kCloseIcon}) {
    paths.emplace_back(path);
  }
  return paths;
}

void RegisterSoundOfAnimalsScene() {
  // Registration stores only the builder and the asset function; nothing is built until the
  // builder is called.
  Engine::SceneRegistry::Register({kSceneName, [](Engine::Scene&) { Build(); }, SoundOfAnimalsAssets});
}

}  // namespace Pebblix::Minigames::SoundOfAnimals
