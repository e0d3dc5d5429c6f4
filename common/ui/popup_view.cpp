#include "common/ui/popup_view.h"

#include "common/ui/popup_manager.h"
#include "engine/core/node.h"

namespace Common::UI {

void PopupView::Awake() {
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

void PopupRegistrator::Awake() {
  PopupManager* manager = PopupManager::Instance();
  if (!manager) return;
  for (PopupView* popup : GetNode()->GetComponentsInChildren<PopupView>(true)) {
    if (!popup->GetNode()->ActiveSelf()) manager->RegisterPopup(popup);
  }
}

}  // namespace Common::UI
