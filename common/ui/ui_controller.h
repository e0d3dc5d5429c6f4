// UIController: the base of every scene's controller. The engine hooks map to the controller's
// own: created → OnCreate, first frame → OnStart, enabled → _OnEnable, disabled → _OnDisable,
// every frame → OnUpdate, destroyed → OnReleaseResource. Overrides call the base first.
// UIController<TView> adds the view, wired by the scene builder.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Common::UI {

class UIControllerBase : public Engine::Component {
 protected:
  virtual void OnCreate() {}
  virtual void OnStart() {}
  virtual void _OnEnable() {}
  virtual void _OnDisable() {}
  virtual void OnUpdate() {}
  virtual void OnReleaseResource() {}

  void Awake() override { OnCreate(); }
  void Start() override { OnStart(); }
  void OnEnable() override { _OnEnable(); }
  void OnDisable() override { _OnDisable(); }
  void Update() override { OnUpdate(); }
  void OnDestroy() override { OnReleaseResource(); }
};

template <class TView, class Base = UIControllerBase>
class UIController : public Base {
 public:
  TView* View() const { return _view.Get(); }
  void SetView(TView* view) { _view = view; }

 protected:
  Engine::Ref<TView> _view;
};

}  // namespace Common::UI
