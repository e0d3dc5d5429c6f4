// MainController: the main menu's controller — the settings button, and the store review prompt
// when the child comes back from a game on a well-used install (at most once per app version).
#pragma once
#include "scene/main/main_view.h"
#include "scene/navigation/scene_controller.h"

namespace Pebblix::Scene::MainScene {

class MainController : public SceneController<MainView> {
 public:
  static constexpr const char* kLaunchCountKey = "LaunchCount";
  static constexpr const char* kLastVersionPromptedKey = "lastVersionPromptedForReview";
  // The prompt needs more launches than this.
  static constexpr int kReviewAfterLaunches = 4;

  const SceneClass* ControllerClass() const override { return SceneClasses::MainController(); }

  void OnSettingsButtonClick();
  void OnSceneFadeIn() override;
};

}  // namespace Pebblix::Scene::MainScene
