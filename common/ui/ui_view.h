// UIView: the base of every scene's view — it holds node and asset references and turns model
// data into what is shown. Hooks: OnStart on the first frame, OnReleaseResource when destroyed.
#pragma once
#include "engine/core/component.h"

namespace Common::UI {

class UIView : public Engine::Component {
 public:
  void ApplyModel(void* model) { OnApplyModel(model); }

 protected:
  virtual void OnStart() {}
  virtual void OnReleaseResource() {}
  virtual void OnApplyModel(void* /*model*/) {}

  void Start() override { OnStart(); }
  void OnDestroy() override { OnReleaseResource(); }
};

}  // namespace Common::UI
