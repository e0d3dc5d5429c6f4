/*
 * Builds the settings scene in code and registers it under its name. Build makes the camera and
 * canvas, puts the view and controller on the canvas, then adds the widgets and connects their
 * taps to those two or to a language button. The view is given references to the nodes it switches
 * later, while each language button looks after itself. The state shown at first is only a
 * starting point: the components set the real one when they wake or start.
 */
#include "scene/settings/settings_scene.h"

#include <string>
#include <vector>

#include "common/localization/localization.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/widgets/button.h"
#include "scene/content/widget_content.h"
#include "scene/content/scene_content.h"
#include "scene/settings/copyright_label.h"
#include "scene/settings/language_button.h"
#include "scene/settings/settings_controller.h"

namespace Pebblix::Scene::SettingsScene {
namespace {

using namespace Content;

constexpr const char* kBackground = "Textures/menu/background";
constexpr const char* kMailIcon = "Textures/ui/icon-mail";
constexpr const char* kPill = "Textures/ui/button-pill";
constexpr const char* kLanguageKeyPrefix = "language.";
const Engine::Color kSky = Engine::Color::FromHex(0x8FD3F4);
const Engine::Color kPillIdle = Engine::Color::FromHex(0xFFFFFF);
const Engine::Color kPillChosen = Engine::Color::FromHex(0xFF9F43);
const Engine::Color kPillChosenText = Engine::Color::White();
const Engine::Color kMuted = Engine::Color::FromHex(0x6B6F86);
const Engine::Color kTitleColor = Engine::Color::White();
const Engine::Color kTitleOutline = Engine::Color::FromHex(0x2E6E9E);
const Engine::Color kNoticeBack = Engine::Color::FromHex(0xFFE3B3);
const Engine::Color kNoticeInk = Engine::Color::FromHex(0x8A3B00);

constexpr Engine::Vec2 kPanelSize{1320, 740};
constexpr float kPanelY = -40;
constexpr float kBackDiameter = 150;
constexpr Engine::Vec2 kBackInset{120, -115};
constexpr float kBigButton = 210;
constexpr float kLeftColumnX = -450;
constexpr float kSoundY = 210;
constexpr float kMailY = -90;
// Runs from the centre of a big button to the centre of its caption: 145 less half the button
// (105) and half the label (35) leaves 5 units between them.
constexpr float kCaptionGap = 145;
constexpr Engine::Vec2 kLanguageButton{250, 124};
constexpr Engine::Vec2 kLanguageSpacing{26, 26};
constexpr int kLanguageColumns = 3;
constexpr float kLanguagesX = 170;
constexpr float kLanguagesTop = 175;
constexpr Engine::Vec2 kNoticeSize{1360, 104};
// The panel's lower edge lies at -40 - 740 / 2 = -410 and the notice's upper edge at -476 + 104 /
// 2 = -424, so 14 units stay free between them. A change to the panel's size or position has to
// keep this gap.
constexpr float kNoticeY = -476;

// Lists the pictures that the code below passes by name. It is kept by hand, so a picture added to
// the scene has to be added here as well.
std::vector<std::string> Assets() {
  return {kBackground, kBackIcon, kSoundOnIcon, kSoundOffIcon, kMailIcon, kPill, kPanelPicture};
}

// A look of a language button: the pill and the language's own name in its own script.
Engine::Node* MakeLanguageLook(Engine::Node* button, const std::string& name, const std::string& language,
                               const std::string& caption, Engine::Color pill, Engine::Color ink) {
  Engine::Image* look = MakeImage(button, name, kPill, {0, 0}, kLanguageButton, pill);
  // The pill is stretched to the button's size, whatever the proportions of its picture.
  look->preserveAspect = false;
  // Without the picture the look still gets its own colour, so the idle and chosen looks can be
  // told apart.
  if (!look->sprite) look->color = pill;
  LanguageLook script = LookOfLanguage(language);
  Engine::Text* label = MakeLabel(look->GetNode(), "Label", caption, {0, 0}, kLanguageButton - Engine::Vec2{30, 20}, 44,
                                  ink, script.font);
  label->language = script.locale;
  return look->GetNode();
}

void MakeLanguageButtons(Engine::Node* panel) {
  auto* localization = Common::Localization::Localization::Instance();
  const auto* resource = localization ? localization->Localizations() : nullptr;
  // Without a localization resource the scene simply has no language buttons; the rest of it is
  // built as usual.
  if (!resource) return;
  Engine::Node* grid = MakeNode(panel, "Languages", {0, 0}, kPanelSize);
  int index = 0;
  for (const auto& [language, entry] : resource->localization) {
    // Each language names itself: the caption is looked up in the language's own entry, not in the
    // current one, under the prefix plus its key. If that item is missing, the key itself is
    // shown.
    auto own = entry.localizeItems.find(kLanguageKeyPrefix + language);
    const std::string caption = own != entry.localizeItems.end() ? own->second : language;
    const int column = index % kLanguageColumns;
    const int row = index / kLanguageColumns;
    ++index;
    const Engine::Vec2 position{kLanguagesX + (column - 1) * (kLanguageButton.x + kLanguageSpacing.x),
                                kLanguagesTop - row * (kLanguageButton.y + kLanguageSpacing.y)};
    // The node's name must stay the exact language key: LanguageButton compares it with the
    // current language and passes it to ChangeLanguage.
    Engine::Node* node = MakeNode(grid, language, position, kLanguageButton);
    // Built inactive, so the button is created with its looks in place.
    node->SetActive(false);
    Engine::Node* idle = MakeLanguageLook(node, "Unselected", language, caption, kPillIdle, kInk);
    Engine::Node* chosen = MakeLanguageLook(node, "Selected", language, caption, kPillChosen, kPillChosenText);
    // Exactly one look has to be active at the start. SetSelected switches to the chosen look only
    // while the idle one is showing, so with both hidden the button would stay blank.
    chosen->SetActive(false);
    auto* button = node->AddComponent<Language::LanguageButton>();
    button->unselected = idle;
    button->selected = chosen;
    auto* tap = node->AddComponent<Engine::Button>();
    // The handler holds a raw pointer to a component on the same node as the Button that calls it.
    tap->OnClick.Subscribe(button, [button] { button->OnButtonClick(); });
    node->SetActive(true);
  }
}

Engine::Button* MakeSoundButton(Engine::Node* panel, SettingsView* view) {
  Engine::Button* button = MakeIconButton(panel, "SoundButton", kSoundOnIcon, {kLeftColumnX, kSoundY}, kBigButton);
  // The icon that comes with the button becomes the "On" look. The "Off" icon is laid over it at
  // the same size, so the view only has to choose which of the two is active.
  Engine::Node* on = button->GetNode()->Find("Icon");
  on->SetName("On");
  Engine::Image* off = MakeImage(button->GetNode(), "Off", kSoundOffIcon, {0, 0}, on->Transform().SizeDelta());
  // The added icon must not catch the tap, which is meant for the button beneath it.
  off->raycastTarget = false;
  // The switch shows "On" until the view's OnStart reads the real mute state.
  off->GetNode()->SetActive(false);
  view->soundButtonOn = on;
  view->soundButtonOff = off->GetNode();
  button->OnClick.Subscribe(view, [view] { view->OnSoundButtonClick(); });
  return button;
}

// Shown by the view only while progress cannot be saved; the reason is the system's own text,
// so it keeps its own line and the Latin font whatever the language.
void MakeSaveNotice(Engine::Node* canvas, SettingsView* view) {
  Engine::Image* back = MakeRect(canvas, "SaveNotice", {0, kNoticeY}, kNoticeSize, kNoticeBack);
  Engine::Node* notice = back->GetNode();
  Engine::Text* message = MakeLocalizedLabel(notice, "Message", "settings.saveProblem", {0, 20}, {kNoticeSize.x - 80, 50}, 36, kNoticeInk);
  message->autoSize = true;
  Engine::Text* reason =
      MakeLabel(notice, "Reason", "", {0, -26}, {kNoticeSize.x - 80, 36}, 26, kNoticeInk, "Andika-Regular");
  reason->direction = Engine::TextDirection::LeftToRight;
  reason->autoSize = true;
  view->saveNotice = notice;
  view->saveNoticeReason = reason;
  // Hidden until UpdateSaveNotice finds a reason to show; the view needs both references set above
  // for that.
  notice->SetActive(false);
}

void Build() {
  MakeCamera(kSky);
  Engine::Node* canvas = MakeCanvas("Canvas");
  MakeBackground(canvas, kBackground, kSky);

  // The view and controller are made before the widgets, because the tap handlers below capture
  // them and MakeSoundButton and MakeSaveNotice store nodes in the view. Both sit on the canvas
  // that also holds the buttons.
  auto* view = canvas->AddComponent<SettingsView>();
  auto* controller = canvas->AddComponent<SettingsController>();
  controller->SetView(view);

  Engine::Text* title = MakeLocalizedLabel(canvas, "Title", "settings.title", {0, 430}, {900, 110}, 76, kTitleColor);
  title->outlineWidth = 6;
  title->outlineColor = kTitleOutline;

  Engine::Button* back = MakeIconButton(canvas, "BackButton", kBackIcon, kBackInset, kBackDiameter, {0, 1});
  back->OnClick.Subscribe(controller, [controller] { controller->OnBackButtonClick(); });

  Engine::Image* panel = MakeImage(canvas, "Panel", kPanelPicture, {0, kPanelY}, kPanelSize);
  panel->preserveAspect = false;
  // A missing panel picture leaves a plain card in the fallback colour instead.
  if (!panel->sprite) panel->color = kPanelFallback;
  Engine::Node* card = panel->GetNode();

  MakeSoundButton(card, view);
  MakeLocalizedLabel(card, "SoundLabel", "settings.sound", {kLeftColumnX, kSoundY - kCaptionGap}, {360, 70}, 44);
  Engine::Button* mail = MakeIconButton(card, "ContactUsButton", kMailIcon, {kLeftColumnX, kMailY}, kBigButton);
  mail->OnClick.Subscribe(controller, [controller] { controller->OnContactUsButtonClick(); });
  MakeLocalizedLabel(card, "ContactUsLabel", "settings.contactUs", {kLeftColumnX, kMailY - kCaptionGap},
                     {360, 70}, 44);

  MakeLocalizedLabel(card, "LanguageLabel", "settings.language", {kLanguagesX, kLanguagesTop + 125}, {700, 70}, 48);
  MakeLanguageButtons(card);

  Engine::Text* copyright = MakeLabel(card, "Copyright", "", {0, -kPanelSize.y / 2 + 55}, {1100, 50}, 30, kMuted,
                                      "Andika-Regular");
  // It has to go on the label's own node, since it looks for the Text there.
  copyright->GetNode()->AddComponent<Common::UI::CopyrightLabel>();

  MakeSaveNotice(canvas, view);

  Engine::Node* popups = MakePopupLayer();
  FinishPopupLayer(popups);
}

}  // namespace

void RegisterSettingsScene() {
  // Registering builds nothing yet: the builder and the asset list are both handed over as
  // functions.
  Engine::SceneRegistry::Register({"SettingsScene", [](Engine::Scene&) { Build(); }, Assets});
}

}  // namespace Pebblix::Scene::SettingsScene
