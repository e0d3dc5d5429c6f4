/*
 * Assembles popups, buttons, badges and labels from the basic scene helpers, and looks up the font
 * and locale of a language. Icon buttons are badges made tappable, and a popup frame uses one as
 * its close button. Localized labels are plain labels with two localization components added. A
 * popup frame comes back inactive with its animator in place, and its close button does nothing
 * until a popup view is added to the frame's root.
 */
#include "scene/content/widget_content.h"

#include "common/localization/localization.h"
#include "common/localization/localization_styled_text.h"
#include "common/ui/animated_popup_view.h"
#include "common/ui/popup_animator.h"
#include "common/ui/popup_registrator.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/circle_graphic.h"
#include "scene/content/scene_content.h"
#include "scene/content/text_styled_label.h"

namespace Pebblix::Scene::Content {
namespace {

constexpr float kIconShare = 0.66f;
constexpr float kShadowDrop = 8;
constexpr float kCloseDiameter = 140;
constexpr float kCloseInset = 24;

Engine::CircleGraphic* MakeDisc(Engine::Node* parent, const std::string& name, Engine::Vec2 position, float diameter,
                                Engine::Color color) {
  Engine::Node* node = MakeNode(parent, name, position, {diameter, diameter});
  auto* disc = node->AddComponent<Engine::CircleGraphic>();
  disc->fill = true;
  disc->color = color;
  return disc;
}

}  // namespace

Engine::Node* MakePopupLayer(const std::string& name, int sortingOrder) {
  return MakeCanvas(name, sortingOrder);
}

// A step of its own, so the popups can be put under the layer before the registrator is added. A
// null layer is ignored.
void FinishPopupLayer(Engine::Node* layer) {
  if (layer) layer->AddComponent<Common::UI::PopupRegistrator>();
}

PopupFrame MakePopupFrame(Engine::Node* layer, const std::string& name, Engine::Vec2 panelSize) {
  PopupFrame frame;
  frame.root = Engine::Node::Create(name, layer);
  frame.root->Transform().Stretch();
  // The zero size is only a placeholder; the stretch below makes the rectangle cover the layer.
  Engine::Image* dim = MakeRect(frame.root, "Dim", {0, 0}, {0, 0}, kDim);
  dim->Transform().Stretch();  // a raycast target: taps never reach the scene behind

  Engine::Image* panel = MakeImage(frame.root, "Panel", kPanelPicture, {0, 0}, panelSize);
  // MakeImage keeps proportions, but the panel must fill panelSize whatever the shape of its
  // picture.
  panel->preserveAspect = false;
  // Replaces the white tint, so a panel without its picture still shows in the panel colour.
  if (!panel->sprite) panel->color = kPanelFallback;
  frame.panel = panel->GetNode();

  // Anchored to the panel's top-right corner while the pivot stays central: the disc's centre lies
  // 24 units inside both edges, and with a radius of 70 it sticks out 46 units past them.
  frame.closeButton = MakeIconButton(frame.panel, "CloseButton", kCloseIcon, {-kCloseInset, -kCloseInset},
                                     kCloseDiameter, {1, 1});
  Engine::Node* root = frame.root;
  // The view is looked up at the click and not now, because the caller adds it to the root only
  // after this frame is built. A root without a view ignores the click.
  frame.closeButton->OnClick.Subscribe(root, [root] {
    if (auto* view = root->GetComponent<Common::UI::AnimatedPopupView>()) view->OnCloseButtonClick();
  });
  frame.root->SetActive(false);
  // Added once the panel exists, so the animator finds what it drives.
  Common::UI::PopupAnimation animation;
  // Must match the name given to the panel image above, as the animation finds its node by this
  // path.
  animation.panelPath = "Panel";
  frame.root->AddComponent<Engine::Animator>(Common::UI::MakePopupAnimatorController(animation));
  return frame;
}

Engine::Node* MakeBadge(Engine::Node* parent, const std::string& name, const std::string& iconPath,
                        Engine::Vec2 position, float diameter) {
  Engine::Node* node = MakeNode(parent, name, position, {diameter, diameter});
  MakeDisc(node, "Shadow", {0, -kShadowDrop}, diameter, kDiscShadow);
  MakeDisc(node, "Disc", {0, 0}, diameter, kDisc);
  // An empty path makes a badge without an icon. Otherwise the icon takes 0.66 of the diameter, so
  // a badge of 100 gets an icon of 66.
  if (!iconPath.empty()) {
    MakeImage(node, "Icon", iconPath, {0, 0}, {diameter * kIconShare, diameter * kIconShare})->raycastTarget = false;
  }
  return node;
}

Engine::Button* MakeIconButton(Engine::Node* parent, const std::string& name, const std::string& iconPath,
                               Engine::Vec2 position, float diameter, Engine::Vec2 anchor) {
  Engine::Node* node = MakeBadge(parent, name, iconPath, position, diameter);
  // The badge is made around the centre anchor; from here on its position counts from the given
  // anchor, while the pivot remains in the middle.
  node->Transform().SetAnchors(anchor, anchor);
  // Relies on MakeBadge naming its face "Disc"; the result is used unchecked, so the two names
  // must change together.
  auto* disc = node->Find("Disc")->GetComponent<Engine::CircleGraphic>();
  disc->raycastTarget = true;
  auto* button = node->AddComponent<Engine::Button>();
  button->targetGraphic = disc;
  return button;
}

// The picture's own node carries the button, so there is no separate disc or shadow. Unlike
// MakeIconButton, this sets no target graphic.
Engine::Button* MakePictureButton(Engine::Node* parent, const std::string& name, const std::string& picturePath,
                                  Engine::Vec2 position, Engine::Vec2 size) {
  Engine::Image* picture = MakeImage(parent, name, picturePath, position, size);
  return picture->GetNode()->AddComponent<Engine::Button>();
}

Engine::Text* MakeLabel(Engine::Node* parent, const std::string& name, const std::string& text, Engine::Vec2 position,
                        Engine::Vec2 size, float fontSize, Engine::Color color, const std::string& font) {
  Engine::Node* node = MakeNode(parent, name, position, size);
  auto* label = node->AddComponent<Engine::Text>(text);
  label->font = font;
  label->fontSize = fontSize;
  label->color = color;
  label->autoSize = true;
  // Long text may shrink to 60 percent of the asked size, so a label of 40 goes down to 24 at the
  // least.
  label->minFontSize = fontSize * 0.6f;
  label->raycastTarget = false;
  return label;
}

Engine::Text* MakeLocalizedLabel(Engine::Node* parent, const std::string& name, const std::string& key,
                                 Engine::Vec2 position, Engine::Vec2 size, float fontSize, Engine::Color color,
                                 const std::string& font) {
  // The key doubles as the label's first text, so it is what the label holds until localization
  // replaces it.
  Engine::Text* label = MakeLabel(parent, name, key, position, size, fontSize, color, font);
  label->GetNode()->AddComponent<TextStyledLabel>();
  label->GetNode()->AddComponent<Common::Localization::LocalizationStyledText>();
  return label;
}

LanguageLook LookOfLanguage(const std::string& languageName, const std::string& authoredFont) {
  // Starts from the authored font and an empty locale; each lookup below replaces its part only on
  // success, so an unknown language keeps these defaults.
  LanguageLook look{authoredFont, {}};
  auto* localization = Common::Localization::Localization::Instance();
  const auto* resource = localization ? localization->Localizations() : nullptr;
  if (!resource) return look;
  // The font is swapped only if the language has rules and they list a replacement for this very
  // font.
  if (const auto* entry = resource->localization.Find(languageName); entry && entry->rules) {
    if (auto it = entry->rules->styledFonts.find(authoredFont); it != entry->rules->styledFonts.end()) {
      look.font = it->second;
    }
  }
  // The table is keyed by code, so finding a name means walking through it; the first code with
  // that name wins.
  for (const auto& [code, name] : resource->locales) {
    if (name == languageName) {
      look.locale = code;
      break;
    }
  }
  return look;
}

}  // namespace Pebblix::Scene::Content
