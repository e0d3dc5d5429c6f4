// PopupView: a view placed hidden in a scene and found by its class through PopupManager.
// Showing it is activating its node, which puts it on the manager's shown list; deactivating
// takes it off. Each kind of popup says how it closes.
#pragma once
#include "common/ui/popup_registrator.h"
#include "common/ui/ui_view.h"

namespace Common::UI {

class PopupView : public UIView {
 public:
  virtual void Close() = 0;

 protected:
  virtual void OnCreate() {}
  // The enable and disable hooks; overrides call the base first.
  virtual void OnPopupEnable();
  virtual void OnPopupDisable();
  void OnReleaseResource() override;

  void Awake() override;
  void OnEnable() override { OnPopupEnable(); }
  void OnDisable() override { OnPopupDisable(); }
};

}  // namespace Common::UI
