// SettingsController: the settings scene's controller — back to the menu (button or back key,
// never through the loading scene, so the music goes on) and the feedback mail to the maker.
#pragma once
#include "scene/navigation/scene_controller.h"
#include "scene/settings/settings_view.h"

namespace Pebblix::Scene::SettingsScene {

class SettingsController : public SceneController<SettingsView> {
 public:
  const SceneClass* ControllerClass() const override { return SceneClasses::SettingsController(); }

  void OnBackButtonClick();
  // The back key: closes an open popup first (false); otherwise back to the menu (true).
  bool HandleEscape() override;
  void OnContactUsButtonClick();
};

}  // namespace Pebblix::Scene::SettingsScene
