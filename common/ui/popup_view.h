// PopupView: a view placed hidden in a scene and found by its class. Showing it is activating
// its node, which puts it on the manager's shown list; deactivating takes it off. Each kind of
// popup says how it closes.
#pragma once
#include "common/ui/ui_view.h"

namespace Common::UI {

class PopupView : public UIView {
 public:
  virtual void Close() = 0;

 protected:
  virtual void OnCreate() {}
  virtual void OnPopupEnable();
  virtual void OnPopupDisable();
  void OnReleaseResource() override;

  void Awake() override;
  void OnEnable() override { OnPopupEnable(); }
  void OnDisable() override { OnPopupDisable(); }
};

// Placed above a scene's popups: makes the hidden ones findable from the scene's start.
class PopupRegistrator : public Engine::Component {
 protected:
  void Awake() override;
};

}  // namespace Common::UI
