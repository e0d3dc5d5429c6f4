/*
 * Activates the popup before raising the event, because the controller subscribes when it is
 * enabled.
 */
#include "minigames/popups/continue_popup_view.h"

#include "engine/core/node.h"

namespace Pebblix::Popup {

void ContinuePopupView::Open(IBanner* banner) {
  GetNode()->SetActive(true);
  OnContinuePopupOpenEvent.Raise(banner);
}

}  // namespace Pebblix::Popup
