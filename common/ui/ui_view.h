// UIView: the base of every scene's view — it holds node and asset references and turns model
// data into what is shown. Hooks: OnStart on the first frame, OnReleaseResource when destroyed.
// A model arrives as a std::any, so a view takes only the type it knows and a wrong one cannot be
// read as another.
#pragma once
#include <any>

#include "engine/core/component.h"

namespace Common::UI {

class UIView : public Engine::Component {
 public:
  void ApplyModel(const std::any& model) { OnApplyModel(model); }

 protected:
  virtual void OnStart() {}
  virtual void OnReleaseResource() {}
  virtual void OnApplyModel(const std::any& /*model*/) {}

  void Start() override { OnStart(); }
  void OnDestroy() override { OnReleaseResource(); }
};

}  // namespace Common::UI
