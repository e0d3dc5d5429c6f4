/*
 * Builds the slider, its four stops and the confirm button into a given popup frame and connects
 * them to a given view and controller. Positions are chosen to agree with the view's arithmetic:
 * the stops are evenly spaced and the bar is sized from the view's fill limits. Drags go through
 * SliderDragArea to the view, taps through the toggles, and the confirm click to the controller.
 */
#include "minigames/popups/difficulty_popup_content.h"

#include <array>
#include <string>

#include "engine/ui/image.h"
#include "engine/widgets/button.h"
#include "engine/widgets/circle_graphic.h"
#include "engine/widgets/toggle.h"
#include "minigames/popups/slider_drag_area.h"
#include "scene/content/scene_content.h"

namespace Pebblix::Minigames::Popups {
namespace {

using Scene::Content::MakeImage;
using Scene::Content::MakeNode;
using Scene::Content::MakeRect;
using Scene::Content::kPlayIcon;
using Scene::Content::kStarIcon;

// The bar reaches past the outer stops so that they sit at the fill amounts 0.11 and 0.89.
constexpr float kStopSpacing = 240;
// Three gaps of 240 make 720 between the outer stops, which must cover 0.89 - 0.11 = 0.78 of the
// bar, so the bar is about 923 wide. Its left end is near -461.5, and a fill of 0.11 ends at -360,
// the centre of stop 1.
constexpr float kBarWidth = 3 * kStopSpacing / (BaseDifficultyPopupView::maxFillAmount - BaseDifficultyPopupView::minFillAmount);
constexpr float kBarHeight = 40;
constexpr float kSliderY = 30;
// 60 wider than the bar on each side, so a drag can also begin a little beyond its ends.
constexpr Engine::Vec2 kSliderArea{kBarWidth + 120, 300};
constexpr float kStopDiameter = 150;
constexpr float kStarSize = 96;
constexpr float kRingDiameter = 196;
constexpr float kRingThickness = 16;
constexpr float kLevelStarSize = 46;
constexpr float kLevelStarsY = 140;
constexpr float kConfirmDiameter = 190;
constexpr float kConfirmY = -205;
const Engine::Color kTrack = Engine::Color::FromHex(0xE3DCCB);
const Engine::Color kFill = Engine::Color::FromHex(0xFFB731);
const Engine::Color kStopDisc = Engine::Color::FromHex(0xFFFFFF);
const Engine::Color kUnlitStar = Engine::Color::FromHex(0xFFFFFF, 0.3f);
const Engine::Color kRing = Engine::Color::FromHex(0xFF8A3D);

Engine::CircleGraphic* Disc(Engine::Node* parent, const std::string& name, float diameter, Engine::Color color) {
  Engine::Node* node = MakeNode(parent, name, {0, 0}, {diameter, diameter});
  auto* disc = node->AddComponent<Engine::CircleGraphic>();
  disc->fill = true;
  disc->color = color;
  return disc;
}

Engine::Toggle* MakeStop(Engine::Node* slider, int level) {
  // Centres the four stops on the slider: levels 1 to 4 land at -360, -120, 120 and 360.
  float x = (level - 2.5f) * kStopSpacing;
  Engine::Node* node = MakeNode(slider, "Stop" + std::to_string(level), {x, 0}, {kStopDiameter, kStopDiameter});
  Engine::CircleGraphic* disc = Disc(node, "Disc", kStopDiameter, kStopDisc);
  // The disc takes the touches for the whole stop; both star images give theirs up so they don't
  // cover it.
  disc->raycastTarget = true;
  MakeImage(node, "Unlit", kStarIcon, {0, 0}, {kStarSize, kStarSize}, kUnlitStar)->raycastTarget = false;
  Engine::Image* lit = MakeImage(node, "Lit", kStarIcon, {0, 0}, {kStarSize, kStarSize});
  lit->raycastTarget = false;
  auto* toggle = node->AddComponent<Engine::Toggle>();
  toggle->targetGraphic = disc;
  // The lit star lies over the faint one, which shows through as the unlit state when the toggle
  // is off.
  toggle->checkmark = lit;
  // How hard each stop is, without words: one to four stars above it.
  float width = level * kLevelStarSize;
  for (int i = 0; i < level; ++i) {
    // Centres the row over the stop. For level 3 at x = 120 the row is 138 wide and its stars sit
    // at 74, 120 and 166.
    float sx = x - width / 2 + kLevelStarSize * (i + 0.5f);
    MakeImage(slider, "Level" + std::to_string(level) + "Star" + std::to_string(i + 1), kStarIcon, {sx, kLevelStarsY},
              {kLevelStarSize, kLevelStarSize})
        ->raycastTarget = false;
  }
  return toggle;
}

}  // namespace

void BuildDifficultyPopup(const Scene::Content::PopupFrame& frame, BaseDifficultyPopupView& view,
                          BaseDifficultyPopupController& controller) {
  Engine::Image* area = MakeRect(frame.panel, "Slider", {0, kSliderY}, kSliderArea, Engine::Color::Clear());
  Engine::Node* slider = area->GetNode();
  slider->AddComponent<SliderDragArea>()->view = &view;

  // Track and fill ignore touches, leaving them to the slider area beneath.
  MakeRect(slider, "Track", {0, 0}, {kBarWidth, kBarHeight}, kTrack)->raycastTarget = false;
  Engine::Image* fill = MakeRect(slider, "Fill", {0, 0}, {kBarWidth, kBarHeight}, kFill);
  fill->raycastTarget = false;
  fill->type = Engine::Image::Type::Filled;
  fill->fillMethod = Engine::Image::FillMethod::Horizontal;
  // Matches the handle's starting place on stop 1, so bar and handle agree before the first
  // PlaceHandle.
  fill->fillAmount = BaseDifficultyPopupView::minFillAmount;
  view.progressImage = fill;

  std::array<Engine::Toggle*, BaseDifficultyPopupView::kStopCount> stops{};
  for (int level = 1; level <= BaseDifficultyPopupView::kStopCount; ++level) stops[level - 1] = MakeStop(slider, level);
  // The order counts: the view reads the level from a button's position in this sequence and uses
  // button1 and button4 as the ends of the handle's travel.
  view.button1 = stops[0];
  view.button2 = stops[1];
  view.button3 = stops[2];
  view.button4 = stops[3];

  // The handle is a ring around the chosen stop, drawn over the stops.
  Engine::Image* handle = MakeRect(slider, "Handle", {stops[0]->Transform().AnchoredPosition().x, 0},
                                   {kRingDiameter, kRingDiameter}, Engine::Color::Clear());
  // The handle covers the chosen stop, so it must let touches through to the stop and the slider.
  handle->raycastTarget = false;
  Engine::CircleGraphic* ring = Disc(handle->GetNode(), "Ring", kRingDiameter, kRing);
  // Disc makes a filled circle; turning the fill off leaves a ring, so the star inside stays
  // visible.
  ring->fill = false;
  ring->thickness = kRingThickness;
  view.handleImage = handle;

  Engine::Button* confirm =
      Scene::Content::MakeIconButton(frame.panel, "PlayButton", kPlayIcon, {0, kConfirmY}, kConfirmDiameter);
  BaseDifficultyPopupController* target = &controller;
  confirm->OnClick.Subscribe(target, [target] { target->OnNewGameButtonClick(); });
}

}  // namespace Pebblix::Minigames::Popups
