/*
 * Tracks popups in two independent ways: a map from class to instance, and a list of shown popups
 * used as a stack with the newest at the back. Destroyed popups may linger as empty references, so
 * readers skip them instead of relying on the raw size.
 */
#include "common/ui/popup_manager.h"

#include <algorithm>

#include "common/ui/popup_view.h"
#include "engine/core/node.h"

namespace Common::UI {

bool PopupManager::IsShowing() const { return ShownCount() > 0; }

std::size_t PopupManager::ShownCount() const {
  return std::count_if(_popups.begin(), _popups.end(), [](const Engine::Ref<PopupView>& p) { return p.Get(); });
}

void PopupManager::RegisterPopup(PopupView* popup) {
  if (!popup) return;
  // The key is the object's dynamic type, so a lookup by a base class does not find a derived
  // popup.
  _availablePopups[std::type_index(typeid(*popup))] = popup;
}

void PopupManager::UnRegisterPopup(PopupView* popup) {
  if (!popup) return;
  auto it = _availablePopups.find(std::type_index(typeid(*popup)));
  if (it == _availablePopups.end()) return;
  PopupView* registered = it->second.Get();
  // An entry whose popup is already gone is erased as well.
  if (!registered || registered == popup) _availablePopups.erase(it);
}

PopupView* PopupManager::GetRegisteredPopup(std::type_index popupType) const {
  auto it = _availablePopups.find(popupType);
  return it == _availablePopups.end() ? nullptr : it->second.Get();
}

void PopupManager::OnShowPopup(PopupView* popup) {
  if (popup) _popups.emplace_back(popup);
}

void PopupManager::OnClosePopup(PopupView* popup) {
  // Null must be turned away, since it would match the empty reference of a destroyed popup.
  if (_popups.empty() || !popup) return;
  auto it = std::find_if(_popups.begin(), _popups.end(), [&](const Engine::Ref<PopupView>& p) { return p.Get() == popup; });
  if (it != _popups.end()) _popups.erase(it);
}

PopupView* PopupManager::GetUpper() const {
  for (auto it = _popups.rbegin(); it != _popups.rend(); ++it) {
    if (PopupView* popup = it->Get()) return popup;
  }
  return nullptr;
}

bool PopupManager::CloseCurrentPopup() {
  PopupView* upper = GetUpper();
  if (!upper) return false;
  upper->Close();
  // True means that Close was requested; an animated popup may still be playing its closing clip.
  return true;
}

void PopupManager::Clear() { _popups.clear(); }

void PopupManager::ClearShown() {
  if (PopupManager* manager = Instance()) manager->Clear();
}

}  // namespace Common::UI
