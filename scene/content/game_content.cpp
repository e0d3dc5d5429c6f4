/*
 * Builds the parts that game scenes have in common on top of the general node and image helpers.
 * The back, help and sound buttons all go through one corner-button builder and differ in icon,
 * anchor and inward direction. The help corner combines the help button with a transparent hand
 * under one stretched node. Apart from the root, which is made inactive, these builders leave
 * waking and animation to the components and callers.
 */
#include "scene/content/game_content.h"

#include "common/ui_widgets/button_offset.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/ui/image.h"
#include "engine/widgets/button.h"
#include "engine/widgets/circle_graphic.h"
#include "scene/content/palette.h"
#include "scene/content/scene_content.h"

namespace Pebblix::Scene::Content {
namespace {

constexpr float kShadowDrop = 6;
// Share of the button's width the icon takes: 112 * 0.62 gives about 69 units.
constexpr float kIconShare = 0.62f;

Engine::CircleGraphic* MakeFilledCircle(Engine::Node* node, Engine::Color color) {
  auto* disc = node->AddComponent<Engine::CircleGraphic>();
  disc->fill = true;
  disc->color = color;
  return disc;
}

}  // namespace

// The canvas must exist before the root, which is created as its child and stretched over it.
Engine::Node* MakeGameRoot(const std::string& controllerName, Engine::Color sky) {
  MakeCamera(sky);
  Engine::Node* canvas = MakeCanvas("Canvas");
  Engine::Node* root = Engine::Node::Create(controllerName, canvas);
  root->SetActive(false);
  root->Transform().Stretch();
  return root;
}

Engine::Button* MakeCornerButton(Engine::Node* parent, const std::string& name, const std::string& iconPath,
                                 Engine::Vec2 corner, Engine::Vec2 inward) {
  // The corner serves as both anchor and pivot, so the button's own corner sits on the screen
  // corner. The inward signs are stored as the position, only one unit per axis, until
  // ButtonOffset moves the button.
  Engine::Node* node = MakeNode(parent, name, inward, {kCornerButtonSize, kCornerButtonSize}, corner, corner);
  node->AddComponent<Pebblix::ButtonOffset>();
  MakeFilledCircle(MakeNode(node, "Shadow", {0, -kShadowDrop}, {kCornerButtonSize, kCornerButtonSize}), kButtonShadow);
  Engine::Node* face = Engine::Node::Create("Face", node);
  face->Transform().Stretch();
  Engine::CircleGraphic* disc = MakeFilledCircle(face, kButtonFace);
  // The face disc takes the taps and is the button's target graphic; the icon over it is no
  // raycast target.
  disc->raycastTarget = true;
  const float icon = kCornerButtonSize * kIconShare;
  MakeImage(node, "Icon", iconPath, {0, 0}, {icon, icon})->raycastTarget = false;
  auto* button = node->AddComponent<Engine::Button>();
  button->targetGraphic = disc;
  return button;
}

Engine::Button* MakeBackButton(Engine::Node* parent) {
  // Anchors run from {0, 0} bottom left to {1, 1} top right, so inward from the top left is right
  // and down.
  return MakeCornerButton(parent, "BackButton", kBackIcon, {0, 1}, {1, -1});
}

Engine::Button* MakeHelpButton(Engine::Node* parent) {
  return MakeCornerButton(parent, "HelpButton", kHelpIcon, {1, 1}, {-1, -1});
}

// The flag picks only the icon the button starts with; nothing here swaps it later.
Engine::Button* MakeSoundButton(Engine::Node* parent, bool soundOn) {
  return MakeCornerButton(parent, "SoundButton", soundOn ? kSoundOnIcon : kSoundOffIcon, {1, 0}, {-1, 1});
}

Engine::Image* MakePicture(Engine::Node* parent, const std::string& name, const std::string& spritePath,
                           Engine::Vec2 position, Engine::Vec2 size) {
  Engine::Image* image = MakeImage(parent, name, spritePath, position, size);
  image->raycastTarget = false;
  return image;
}

std::shared_ptr<Engine::AudioClip> LoadClip(const std::string& path) {
  return Engine::AssetCatalog::Instance().Load<Engine::AudioClip>(path);
}

HelpCorner MakeHelpCorner(Engine::Node* root, const std::string& handSpritePath) {
  Engine::Node* help = Engine::Node::Create("Help", root);
  // Stretched so that the corner anchors of the button and the hand refer to the root's corners
  // and not to a smaller box.
  help->Transform().Stretch();
  HelpCorner corner;
  corner.button = MakeHelpButton(help);
  corner.hand = MakeHelpHand(help, handSpritePath);
  return corner;
}

Engine::Image* MakeHelpHand(Engine::Node* parent, const std::string& spritePath, Engine::Vec2 rest, Engine::Vec2 size) {
  Engine::Image* hand = MakePicture(parent, "HelpHand", spritePath, rest, size);
  // MakePicture leaves the anchors and pivot at the centre, so both are replaced before the rest
  // position means an offset from the top-right corner.
  hand->Transform().SetAnchors({1, 1}, {1, 1});
  // At the default size of 150 the fingertip lies 63 units from the left edge and 141 from the
  // bottom.
  hand->Transform().SetPivot(kHelpHandFingertip);
  hand->color = Engine::Color(1, 1, 1, 0);
  return hand;
}

}  // namespace Pebblix::Scene::Content
