/*
 * On creation, walks the popups below its node, inactive ones included, and hands the manager
 * those switched off themselves.
 */
#include "common/ui/popup_registrator.h"

#include "common/ui/popup_manager.h"
#include "common/ui/popup_view.h"
#include "engine/core/node.h"

namespace Common::UI {

void PopupRegistrator::Awake() {
  PopupManager* manager = PopupManager::Instance();
  if (!manager) return;
  for (PopupView* popup : GetNode()->GetComponentsInChildren<PopupView>(true)) {
    // ActiveSelf reads the popup's own flag, so one that is hidden only by an inactive parent is
    // skipped here.
    if (!popup->GetNode()->ActiveSelf()) manager->RegisterPopup(popup);
  }
}

}  // namespace Common::UI
