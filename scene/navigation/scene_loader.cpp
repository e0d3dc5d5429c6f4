/*
 * Loads scenes by class and keeps a history for going back. Public calls end in one of the two
 * LoadScene overloads: one loads the target directly, the other opens the loading scene and leaves
 * the target in nextScene for LoadNextScene. All calls share one State, in which nextScene names
 * the target of the latest load and so, once that is done, the current scene.
 */
#include "scene/navigation/scene_loader.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace Pebblix::Scene {
namespace {
struct State {
  const SceneClass* baseLoadingScene = SceneClasses::LoadingController();
  std::vector<const SceneClass*> prevScenes{SceneClasses::MainController()};
  const SceneClass* nextScene = SceneClasses::MainController();
  std::shared_ptr<Engine::AsyncOperation> currentAsyncOperation;
  std::function<void()> beforeLoad;
};

// Built on first use, because its initial values come from the SceneClasses table.
State& S() {
  static State state;
  return state;
}
}  // namespace

std::string SceneLoader::GetSceneAttributeName(const SceneClass* type) {
  if (!type || type->sceneName.empty()) {
    Engine::Log::Error("SceneLoader.GetSceneAttributeName() " + (type ? type->className : std::string("null")) +
                       " has no SceneNameAttribute");
    return {};
  }
  return type->sceneName;
}

const SceneClass* SceneLoader::PrevScene() {
  return S().prevScenes.empty() ? SceneClasses::MainController() : S().prevScenes.back();
}

const std::vector<const SceneClass*>& SceneLoader::PrevScenes() { return S().prevScenes; }
const SceneClass* SceneLoader::NextScene() { return S().nextScene; }
std::shared_ptr<Engine::AsyncOperation> SceneLoader::CurrentAsyncOperation() { return S().currentAsyncOperation; }

void SceneLoader::SetBeforeLoadHook(std::function<void()> hook) { S().beforeLoad = std::move(hook); }

void SceneLoader::SetNextScene(const SceneClass* type) {
  if (type) S().nextScene = type;
}

void SceneLoader::Reset() {
  // The hook is kept across the reset; only the navigation state returns to its launch values.
  auto hook = std::move(S().beforeLoad);
  S() = State{};
  S().beforeLoad = std::move(hook);
}

// Must run before nextScene is overwritten, as that still names the scene being left. From the
// launch state, opening Settings adds nothing because MainController is already last; opening a
// game from there gives [MainController, SettingsController].
void SceneLoader::RecordLeftScene() {
  auto& prev = S().prevScenes;
  if (prev.empty() || prev.back() != S().nextScene) prev.push_back(S().nextScene);
}

void SceneLoader::LoadByName(const SceneClass* type, bool isAsync) {
  std::string name = GetSceneAttributeName(type);
  if (name.empty()) return;
  Engine::Runtime* runtime = Engine::Runtime::Current();
  if (!runtime) return;
  if (isAsync) {
    S().currentAsyncOperation = runtime->Scenes().LoadSceneAsync(name);
  } else {
    runtime->Scenes().LoadScene(name);
  }
}

void SceneLoader::LoadScene(const SceneClass* nextScene, bool withLoader, bool isPrev, bool isAsync) {
  if (!nextScene) return;
  if (withLoader) {
    // Two class pointers select the private overload, which goes through the loading scene.
    LoadScene(S().baseLoadingScene, nextScene, false, false);
    return;
  }
  if (S().beforeLoad) S().beforeLoad();
  LoadByName(nextScene, isAsync);
  if (!isPrev) RecordLeftScene();
  S().nextScene = nextScene;
}

void SceneLoader::LoadScene(const SceneClass* loadingScene, const SceneClass* nextScene, bool isPrev, bool isAsync) {
  if (S().beforeLoad) S().beforeLoad();
  if (loadingScene && loadingScene->loading) {
    if (!isPrev) RecordLeftScene();
    // The target waits here until LoadNextScene reads it.
    S().nextScene = nextScene;
    LoadByName(loadingScene, isAsync);
    return;
  }
  // A class without the loading mark cannot act as a loader, so the target is loaded directly.
  LoadScene(nextScene, false, false, false);
}

void SceneLoader::LoadPrevScene(bool withLoader) {
  const SceneClass* target = SceneClasses::MainController();
  auto& prev = S().prevScenes;
  if (!prev.empty()) {
    target = prev.back();
    // The entry is removed as it becomes the target, and isPrev then keeps the scene being left
    // out of the history.
    prev.pop_back();
  }
  if (withLoader) {
    LoadScene(S().baseLoadingScene, target, true, false);
  } else {
    LoadScene(target, false, true, false);
  }
}

void SceneLoader::LoadFromPrev(const SceneClass* type, bool withLoader) {
  auto& prev = S().prevScenes;
  auto it = std::find(prev.rbegin(), prev.rend(), type);
  if (it == prev.rend()) {
    prev.clear();
  } else {
    // The reverse iterator's base() is one past the match, so the match stays last for
    // LoadPrevScene to pop. With [Main, A, B] and type A, B is erased, A is loaded and [Main]
    // remains. An unknown type empties the history, which leads to the main menu.
    prev.erase(it.base(), prev.end());
  }
  LoadPrevScene(withLoader);
}

// isPrev is true because nextScene is already the target; recording here would add the scene being
// opened to the history.
void SceneLoader::LoadNextScene(bool isAsync) { LoadScene(S().nextScene, false, true, isAsync); }

}  // namespace Pebblix::Scene
