// SceneLoader: the one service that loads scenes, by controller class — directly or through
// the loading scene — and keeps the history of the classes of the scenes that were left.
// Process-wide state, main thread only.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scene/navigation/scene_class.h"

namespace Engine {
class AsyncOperation;
}

namespace Pebblix::Scene {

class SceneLoader {
 public:
  // The scene name of a class; an error is logged and "" returned for a class without one.
  static std::string GetSceneAttributeName(const SceneClass* type);

  static const SceneClass* PrevScene();
  static const std::vector<const SceneClass*>& PrevScenes();
  static const SceneClass* NextScene();
  static std::shared_ptr<Engine::AsyncOperation> CurrentAsyncOperation();

  static void LoadScene(const SceneClass* nextScene, bool withLoader = false, bool isPrev = false,
                        bool isAsync = false);
  static void LoadPrevScene(bool withLoader = false);
  static void LoadFromPrev(const SceneClass* type, bool withLoader = false);
  static void LoadNextScene(bool isAsync = false);

  // Run at every load before anything else (the popup manager forgets its shown popups here).
  static void SetBeforeLoadHook(std::function<void()> hook);
  // The class the launch scene loads instead of the main menu (--scene).
  static void SetNextScene(const SceneClass* type);
  // Back to the state at launch: history [MainController], NextScene MainController.
  static void Reset();

 private:
  static void LoadScene(const SceneClass* loadingScene, const SceneClass* nextScene, bool isPrev, bool isAsync);
  static void RecordLeftScene();
  static void LoadByName(const SceneClass* type, bool isAsync);
};

}  // namespace Pebblix::Scene
