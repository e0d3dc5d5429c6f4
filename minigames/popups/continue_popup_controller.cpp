/*
 * Remembers which banner opened the popup and which button was pressed, and acts on both when the
 * view reports that it has closed. Opening stores the banner and swaps the block pictures; a
 * button only records the state and asks the view to close. OnPopupClosed then starts the game
 * through the banner. Enabling clears the state and disabling drops the banner, so neither carries
 * over to the next opening.
 */
#include "minigames/popups/continue_popup_controller.h"

#include <algorithm>
#include <cctype>

#include "engine/core/node.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace Pebblix::Popup {
namespace {

std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which a plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

void Replace(std::string& text, const std::string& placeholder, const std::string& value) {
  // Replaces the first occurrence only; text without the placeholder is left as it is.
  if (auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
}

std::string LastPart(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string ContinuePopupController::BlockName(const std::string& format, const std::string& tileName,
                                               const std::string& location) {
  std::string name = format;
  Replace(name, "{0}", Lower(tileName));
  // The underscore belongs to the suffix, so no stray one remains without a location.
  // "HomeDecoration" with "beach" gives "homedecoration_beach" before "_left", and with no
  // location just "homedecoration".
  std::string suffix;
  if (!location.empty()) {
    suffix = "_";
    suffix += Lower(location);
  }
  Replace(name, "{1}", suffix);
  return name;
}

void ContinuePopupController::_OnEnable() {
  UIController::_OnEnable();
  if (ContinuePopupView* view = View()) {
    view->OnPopupClosedEvent.Subscribe(this, [this] { OnPopupClosed(); });
    view->OnContinuePopupOpenEvent.Subscribe(this, [this](IBanner* banner) { OnContinuePopupOpen(banner); });
  }
  // Clears the choice of an earlier opening; otherwise a close without a choice would repeat it.
  state = State::None;
}

void ContinuePopupController::_OnDisable() {
  UIController::_OnDisable();
  if (ContinuePopupView* view = View()) {
    view->OnPopupClosedEvent.Unsubscribe(this);
    view->OnContinuePopupOpenEvent.Unsubscribe(this);
  }
  Banner.Reset();
}

void ContinuePopupController::OnContinuePopupOpen(IBanner* banner) {
  Banner = banner;
  ContinuePopupView* view = View();
  // The banner is stored before this check, so a choice still works when the pictures cannot be
  // set.
  if (!banner || !view || !banner->BannerNode()) return;
  const std::string& tileName = banner->BannerNode()->Name();
  auto model = banner->BannerModel();
  // A missing model and a model without a location both give an empty string, which selects the
  // picture without a house.
  const std::string location = model && model->Location ? *model->Location : std::string();
  SetBlock(view->LeftBlockImage.Get(), blockLeftFormat, tileName, location);
  SetBlock(view->RightBlockImage.Get(), blockRightFormat, tileName, location);
}

void ContinuePopupController::SetBlock(Engine::Image* block, const std::string& format, const std::string& tileName,
                                       const std::string& location) {
  if (!block) return;
  const std::string name = BlockName(format, tileName, location);
  // Skips the search and the load when the block already shows this picture.
  if (block->sprite && block->sprite->name == name) return;
  auto it = std::find_if(sprites.begin(), sprites.end(), [&](const std::string& path) { return LastPart(path) == name; });
  if (it == sprites.end()) return;
  // A listed picture whose file is missing keeps the block as it was (the catalog warns).
  if (auto sprite = Engine::AssetCatalog::Instance().Load<Engine::Sprite>(*it)) block->sprite = sprite;
}

void ContinuePopupController::OnNewGameButtonClick() {
  state = State::NewGame;
  if (ContinuePopupView* view = View()) view->Close();
}

void ContinuePopupController::OnContinueButtonClick() {
  state = State::Continue;
  if (ContinuePopupView* view = View()) view->Close();
}

void ContinuePopupController::OnPopupClosed() {
  IBanner* banner = Banner.Get();
  if (!banner) return;
  switch (state) {
    case State::Continue:
      banner->StartMinigame(true);
      break;
    case State::NewGame:
      banner->StartMinigame(false);
      break;
    case State::None:
      break;
  }
}

}  // namespace Pebblix::Popup
