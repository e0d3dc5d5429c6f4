/*
 * Passes a popup's creation, showing, hiding and destruction on to the manager, and does nothing
 * when there is no manager.
 */
#include "common/ui/popup_view.h"

#include "common/ui/popup_manager.h"

namespace Common::UI {

void PopupView::Awake() {
  // Registering comes before OnCreate, so a subclass's OnCreate runs after the manager has been
  // told of the popup.
  if (PopupManager* manager = PopupManager::Instance()) manager->RegisterPopup(this);
  OnCreate();
}

void PopupView::OnPopupEnable() {
  if (PopupManager* manager = PopupManager::Instance()) manager->OnShowPopup(this);
}

void PopupView::OnPopupDisable() {
  if (PopupManager::IsAlive()) PopupManager::Instance()->OnClosePopup(this);
}

void PopupView::OnReleaseResource() {
  if (PopupManager::IsAlive()) PopupManager::Instance()->UnRegisterPopup(this);
}

}  // namespace Common::UI
