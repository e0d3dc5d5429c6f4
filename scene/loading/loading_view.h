// LoadingView: the progress bar of the launch and loading scenes (may be absent).
#pragma once
#include "common/ui/ui_view.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace Pebblix::Scene::LoadingScene {

class LoadingView : public Common::UI::UIView {
 public:
  Engine::Ref<Engine::Image> progress;

  bool HasBar() const { return progress.Get() != nullptr; }
  void SetProgress(float value);
  float Progress() const;
};

}  // namespace Pebblix::Scene::LoadingScene
