#include "scene/main/main_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "common/localization/localization.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_rect.h"
#include "minigames/popups/continue_popup_content.h"
#include "scene/content/widget_content.h"
#include "scene/content/scene_content.h"
#include "scene/main/banner.h"
#include "scene/main/banner_title.h"
#include "scene/main/logo.h"
#include "scene/main/main_controller.h"

namespace Pebblix::Scene::MainScene {
namespace {

using namespace Content;

constexpr const char* kBackground = "Textures/menu/background";
constexpr const char* kLogoPicture = "Textures/menu/logo";
constexpr const char* kBannerFormat = "Textures/menu/banner-{0}";
constexpr const char* kTitleKeyFormat = "game.{0}.title";
const Engine::Color kSky = Engine::Color::FromHex(0x8FD3F4);
const Engine::Color kTitleColor = Engine::Color::White();
const Engine::Color kTitleOutline = Engine::Color::FromHex(0x2E5B3C);

// The strip: tiles big enough for small fingers, with room between them to start a drag.
constexpr Engine::Vec2 kTilePicture{420, 420};
constexpr float kTitleHeight = 84;
constexpr float kTitleFontSize = 46;
// A long title shrinks to this size on one line, then wraps to two lines in a taller box
// around the same centre line, so short titles stay where they were. It keeps clear of the
// neighbouring titles by half a gap.
constexpr float kTitleMinFontSize = 36;
constexpr int kTitleMaxLines = 2;
// The title fonts' line boxes are tall: two lines sit a little closer than they would say.
constexpr float kTitleLineSpacing = 0.9f;
constexpr float kTileGap = 64;
constexpr Engine::Vec2 kTitleBox{kTilePicture.x + kTileGap / 2, 116};
constexpr float kStripPadding = 140;
constexpr float kStripHeight = 600;
constexpr float kStripY = -150;
constexpr Engine::Vec2 kLogoPosition{0, 345};
constexpr Engine::Vec2 kLogoSize{760, 304};
constexpr float kLogoIdlePosesPerSecond = 8;
constexpr float kSettingsDiameter = 150;
constexpr Engine::Vec2 kSettingsInset{-120, -115};

// The order of the tiles: quiet and familiar games first, colours alternating along the strip.
constexpr const char* kTileOrder[] = {
    "AnimalPuzzles",  "HappyColoring",  "SpotTheDifference", "RememberAnimals", "PickVehicle",
    "FeedTheAnimals", "JoinTheDots",    "ToysSorting",       "WorldOfAnimals",  "ClapHands",
    "MatchingHalves", "TransportConstructor", "SoundOfAnimals", "DrawingShapes", "LeadTheAnimals",
    "HomeDecoration", "AmazingSpace",   "CellFeeding",       "WhatComesNext",   "CollectAnimals",
};

std::string Fill(std::string pattern, const std::string& value) {
  static const std::string kPlaceholder = "{0}";
  if (auto at = pattern.find(kPlaceholder); at != std::string::npos) pattern.replace(at, kPlaceholder.size(), value);
  return pattern;
}

std::string SceneOf(const std::string& tile) { return tile + "Scene"; }

std::vector<std::string> Assets() {
  std::vector<std::string> paths{kBackground, kLogoPicture, kSettingsIcon, Scene::Content::kPanelPicture,
                                 Scene::Content::kCloseIcon, Scene::Content::kPlayIcon, Scene::Content::kRestartIcon};
  for (const char* tile : kTileOrder) {
    paths.push_back(Fill(kBannerFormat, SceneOf(tile)));
    // Decoded on the loading worker at the size the strip shows them.
    Engine::TextureCache::Instance().ExpectShown(paths.back(), kTilePicture);
  }
  return paths;
}

// Idle: the logo breathes and sways a little. Tap: it jumps, squashes and wobbles, then settles.
std::shared_ptr<Engine::AnimatorController> LogoAnimator() {
  using Engine::Interpolation;
  auto idle = Engine::AnimationClip::Make("LogoIdle", 4, Engine::WrapMode::Loop);
  // The sway moves its edge about a pixel a frame: eight poses a second look the same and
  // leave the menu still in between.
  idle->SetSampleRate(kLogoIdlePosesPerSecond);
  idle->Scale("Picture", {{0, {1, 1}}, {2, {1.03f, 1.03f}}, {4, {1, 1}}}, Interpolation::Smooth);
  idle->Rotation("Picture", {{0, 0}, {1, 1.2f}, {3, -1.2f}, {4, 0}}, Interpolation::Smooth);
  idle->AnchoredPosition("Picture", {{0, {0, 0}}, {4, {0, 0}}});

  auto tap = Engine::AnimationClip::Make("LogoTap", 0.7f);
  tap->Scale("Picture",
             {{0, {1, 1}}, {0.08f, {1.14f, 0.86f}}, {0.22f, {0.92f, 1.1f}}, {0.38f, {1.06f, 0.95f}}, {0.7f, {1, 1}}},
             Interpolation::Smooth);
  tap->AnchoredPosition("Picture", {{0, {0, 0}}, {0.08f, {0, -10}}, {0.24f, {0, 46}}, {0.42f, {0, 0}}, {0.7f, {0, 0}}},
                        Interpolation::Smooth);
  tap->Rotation("Picture", {{0, 0}, {0.3f, -4}, {0.45f, 3}, {0.58f, -1.5f}, {0.7f, 0}}, Interpolation::Smooth);

  auto controller = Engine::AnimatorController::Make();
  controller->AddTrigger(Logo::Logo::kTapTrigger);
  Engine::AnimatorLayer& base = controller->Base();
  base.AddState("Idle", idle);
  base.AddState("Tap", tap);
  base.AddAnyStateTransition("Tap").IfTrigger(Logo::Logo::kTapTrigger).CanTransitionToSelf().Duration(0.04f);
  base.AddTransition("Tap", "Idle").ExitTime(1).Duration(0.2f);
  return controller;
}

void MakeLogo(Engine::Node* canvas) {
  Engine::Node* node = MakeNode(canvas, "Logo", kLogoPosition, kLogoSize);
  MakeImage(node, "Picture", kLogoPicture, {0, 0}, kLogoSize);
  node->AddComponent<Engine::Animator>(LogoAnimator());
  auto* logo = node->AddComponent<Logo::Logo>();
  auto* button = node->AddComponent<Engine::Button>();
  // The animation is the logo's answer to a tap; a pressed shrink would fight it.
  button->transition = Engine::Selectable::Transition::None;
  button->OnClick.Subscribe(logo, [logo] { logo->OnLogoClick(); });
}

// One title per language, each in its own script's font.
void MakeTitles(Engine::Node* tile, const std::string& sceneName) {
  Engine::Node* titles = MakeNode(tile, "Title", {0, -kTilePicture.y / 2 - kTitleHeight / 2 + 10}, kTitleBox);
  titles->AddComponent<Banner::BannerTitle>();
  auto* localization = Common::Localization::Localization::Instance();
  const auto* resource = localization ? localization->Localizations() : nullptr;
  if (!resource) return;
  const std::string key = Fill(kTitleKeyFormat, sceneName);
  for (const auto& item : resource->localization) {
    const std::string& language = item.first;
    // A language without its own title shows the English one rather than none.
    const std::string* text = localization->FindText(language, key);
    if (!text) continue;
    Scene::Content::LanguageLook look = Scene::Content::LookOfLanguage(language);
    Engine::Text* label = Scene::Content::MakeLabel(titles, language, *text, {0, 0}, kTitleBox, kTitleFontSize,
                                                    kTitleColor, look.font);
    label->minFontSize = kTitleMinFontSize;
    label->maxLines = kTitleMaxLines;
    label->lineSpacing = kTitleLineSpacing;
    label->language = look.locale;
    label->outlineWidth = 5;
    label->outlineColor = kTitleOutline;
    label->GetNode()->SetActive(false);
  }
}

void MakeTile(Engine::Node* content, const std::string& tileName, float x) {
  const std::string sceneName = SceneOf(tileName);
  Engine::Node* tile = MakeNode(content, tileName, {x, kTitleHeight / 2}, {kTilePicture.x, kTilePicture.y},
                                {0, 0.5f});
  MakeImage(tile, "Picture", Fill(kBannerFormat, sceneName), {0, 0}, kTilePicture);
  MakeTitles(tile, sceneName);
  auto* banner = tile->AddComponent<Banner::Banner>();
  const SceneClass* game = SceneClasses::BySceneName(sceneName);
  banner->gameScript = game ? game->className : tileName + "Controller";
  auto* button = tile->AddComponent<Engine::Button>();
  button->OnClick.Subscribe(banner, [banner] { banner->OnBannerClick(); });
}

Engine::ScrollRect* MakeStrip(Engine::Node* canvas) {
  Engine::Node* viewport = MakeNode(canvas, "Scroll", {0, kStripY}, {0, kStripHeight}, {0.5f, 0.5f});
  viewport->Transform().SetAnchors({0, 0.5f}, {1, 0.5f});
  // Drags that start between the tiles move the strip too.
  viewport->AddComponent<Engine::Image>()->color = Engine::Color::Clear();
  viewport->AddComponent<Engine::RectMask>();

  constexpr int count = static_cast<int>(std::size(kTileOrder));
  const float width = 2 * kStripPadding + count * kTilePicture.x + (count - 1) * kTileGap;
  Engine::Node* content = MakeNode(viewport, "Content", {0, 0}, {width, kStripHeight}, {0, 0.5f}, {0, 0.5f});
  // Built inactive, so every tile is created with its fields in place.
  content->SetActive(false);
  for (int i = 0; i < count; ++i) {
    MakeTile(content, kTileOrder[i], kStripPadding + kTilePicture.x / 2 + i * (kTilePicture.x + kTileGap));
  }
  content->SetActive(true);

  auto* scroll = viewport->AddComponent<Engine::ScrollRect>();
  scroll->content = content;
  scroll->horizontal = true;
  scroll->vertical = false;
  return scroll;
}

void Build() {
  MakeCamera(kSky);
  Engine::Node* canvas = MakeCanvas("Canvas");
  MakeBackground(canvas, kBackground, kSky);
  MakeLogo(canvas);
  Engine::ScrollRect* scroll = MakeStrip(canvas);

  auto* view = canvas->AddComponent<MainView>();
  view->Scroll = scroll;
  scroll->OnValueChanged.Subscribe(view, [view](Engine::Vec2 position) { view->OnScrollChanged(position); });
  auto* controller = canvas->AddComponent<MainController>();
  controller->SetView(view);

  Engine::Button* settings = Scene::Content::MakeIconButton(canvas, "SettingsButton", kSettingsIcon, kSettingsInset,
                                                            kSettingsDiameter, {1, 1});
  settings->OnClick.Subscribe(controller, [controller] { controller->OnSettingsButtonClick(); });

  Engine::Node* popups = Scene::Content::MakePopupLayer();
  Popup::MakeContinuePopup(popups);
  Scene::Content::FinishPopupLayer(popups);
}

}  // namespace

void RegisterMainScene() { Engine::SceneRegistry::Register({"MainScene", [](Engine::Scene&) { Build(); }, Assets}); }

}  // namespace Pebblix::Scene::MainScene
