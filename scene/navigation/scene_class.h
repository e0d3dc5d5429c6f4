// SceneClass: the identity of a controller class and its scene descriptor — the scene name
// (SceneNameAttribute) and the marks (MinigameSceneAttribute, LoadingSceneAttribute). Code asks for
// scenes by these identities, never by name strings. Every class of the scene table has one, also
// those whose game is not built yet; a class without a scene name cannot be loaded.
#pragma once
#include <string>
#include <vector>

namespace Pebblix::Scene {

struct SceneClass {
  std::string className;
  std::string sceneName;  // empty: the class carries no SceneNameAttribute
  bool minigame = false;
  bool loading = false;
};

class SceneClasses {
 public:
  // The table of scenes and controller classes; the pointers stay valid for the whole run.
  static const SceneClass* Find(const std::string& className);
  static const SceneClass* BySceneName(const std::string& sceneName);
  static const std::vector<const SceneClass*>& All();
  static const std::vector<const SceneClass*>& Minigames();

  static const SceneClass* LoadingController();
  static const SceneClass* MainController();
  static const SceneClass* SettingsController();
  static const SceneClass* TestController();
};

}  // namespace Pebblix::Scene
