// LoadingController: runs the launch scene (counts the start, picks the quality on narrow
// screens, then loads the main menu) and the loading scene between the menu and a game. Both load
// the destination in the background behind the bar, stay at least `minimalDuration` and hand over
// through the fader.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/routine.h"
#include "scene/loading/loading_view.h"
#include "scene/navigation/scene_controller.h"

namespace Engine {
class AsyncOperation;
}

namespace Pebblix::Scene::LoadingScene {

class LoadingController : public SceneController<LoadingView> {
 public:
  static constexpr const char* kLaunchSceneName = "LaunchScene";
  static constexpr int kNarrowScreenPixels = 1300;
  static constexpr int kNarrowScreenQuality = 2;
  static constexpr float kMinimalBar = 0.08f;
  static constexpr float kHeldProgress = 0.899f;

  float minimalDuration = 2;
  std::shared_ptr<Engine::AsyncOperation> op;
  int isLaunchScene = -1;

  bool IsLaunchScene();
  const SceneClass* ControllerClass() const override { return SceneClasses::LoadingController(); }

  // Run before the background load starts; the sound step chooses the destination's music here.
  static void SetMusicStep(std::function<void(const SceneClass* destination)> step);

 protected:
  void OnStart() override;

 private:
  void RunLaunchSteps();
  Engine::Routine LoadNextScene();
};

}  // namespace Pebblix::Scene::LoadingScene
