/*
 * Switches between scenes built from registered definitions. LoadScene() records a name and
 * LoadSceneAsync() starts a worker; in both cases the switch itself waits for
 * ProcessPendingSwitch(). That calls SwitchTo(), which destroys the old roots, builds the new tree
 * and then raises OnSceneLoaded. The caller, the main thread and the worker share one
 * AsyncOperation and communicate through its atomics.
 */
#include "engine/core/scene_manager.h"

#include <mutex>

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace Engine {
namespace {
std::map<std::string, SceneDefinition>& Definitions() {
  static std::map<std::string, SceneDefinition> definitions;
  return definitions;
}
}  // namespace

void SceneRegistry::Register(SceneDefinition definition) {
  std::string name = definition.name;
  // Registering a name again replaces its earlier definition.
  Definitions()[name] = std::move(definition);
}

// The pointer survives later registrations, because map entries do not move, but not Clear().
const SceneDefinition* SceneRegistry::Find(const std::string& name) {
  auto it = Definitions().find(name);
  return it == Definitions().end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() {
  std::vector<std::string> names;
  for (auto& [name, definition] : Definitions()) names.push_back(name);
  return names;
}

void SceneRegistry::Clear() { Definitions().clear(); }

float AsyncOperation::Progress() const {
  if (done.load()) return 1.0f;
  if (preparedAll.load()) return allowActivation.load() ? 0.9f : kHeldProgress;
  // With 3 of 4 assets prepared this gives 0.75 * 0.8999, about 0.675.
  return prepared.load() * kHeldProgress;
}

SceneManager::SceneManager()
    : active(std::make_unique<Scene>("")), persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {}

// Destroying a joinable std::thread would terminate the program.
SceneManager::~SceneManager() { JoinWorker(); }

std::string SceneManager::ActiveSceneName() const { return active ? active->Name() : std::string(); }

bool SceneManager::LoadScene(const std::string& name) {
  if (!SceneRegistry::Find(name)) {
    Log::Error("SceneManager.LoadScene: no scene named '" + name + "'");
    return false;
  }
  // A plain load replaces a background one. The worker checks cancelled only between assets, so
  // the join waits for the asset in hand, and the dropped operation never becomes done.
  if (pendingAsync) {
    pendingAsync->cancelled = true;
    JoinWorker();
    pendingAsync.reset();
  }
  pendingName = name;
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  const SceneDefinition* definition = SceneRegistry::Find(name);
  if (!definition) {
    Log::Error("SceneManager.LoadSceneAsync: no scene named '" + name + "'");
    return nullptr;
  }
  if (pendingAsync) {
    pendingAsync->cancelled = true;
    JoinWorker();
  }
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  pendingAsync = op;
  std::vector<std::string> paths = definition->assets ? definition->assets() : std::vector<std::string>{};
  // The worker holds its own copies of the paths and the preparer, so a later SetAssetPreparer()
  // affects only later loads.
  worker = std::thread([op, paths = std::move(paths), preparer = assetPreparer] {
    for (std::size_t i = 0; i < paths.size() && !op->cancelled.load(); ++i) {
      if (preparer) preparer(paths[i]);
      op->prepared.store(static_cast<float>(i + 1) / static_cast<float>(paths.size()));
    }
    // Reached for an empty list and after cancelling too.
    op->prepared.store(1.0f);
    op->preparedAll.store(true);
  });
  return op;
}

void SceneManager::JoinWorker() {
  if (worker.joinable()) worker.join();
}

void SceneManager::WaitForBackgroundPreparation(std::chrono::milliseconds limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (pendingAsync && !pendingAsync->preparedAll.load() && !pendingAsync->cancelled.load() &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void SceneManager::ProcessPendingSwitch() {
  // A plain load goes first; a background load requested after it stays pending for a later call.
  if (!pendingName.empty()) {
    std::string name = std::move(pendingName);
    pendingName.clear();
    if (const SceneDefinition* definition = SceneRegistry::Find(name)) SwitchTo(*definition);
    return;
  }
  if (pendingAsync && pendingAsync->preparedAll.load() && pendingAsync->allowActivation.load()) {
    JoinWorker();
    // Cleared before switching, so that a load requested while the new scene is being built is not
    // wiped afterwards.
    std::shared_ptr<AsyncOperation> op = std::move(pendingAsync);
    pendingAsync.reset();
    if (const SceneDefinition* definition = SceneRegistry::Find(op->sceneName)) SwitchTo(*definition);
    op->done.store(true);
  }
}

void SceneManager::SwitchTo(const SceneDefinition& definition) {
  Runtime* runtime = Runtime::Current();
  OnSceneSwitching.Raise();
  if (active) {
    for (Node* root : active->Roots()) Lifecycle::DestroyNode(*root);
  }
  // Keeps the old scene and its nodes in memory until this function returns, after OnSceneLoaded.
  std::unique_ptr<Scene> old = std::move(active);
  active = std::make_unique<Scene>(definition.name);
  if (runtime) {
    // Set before the build, so TimeSinceLevelLoad() already counts from this load inside it.
    runtime->TimeState().levelLoadTime = runtime->TimeState().time;
    runtime->BeginDeferredHooks();
  }
  if (definition.build) definition.build(*active);
  if (runtime) runtime->EndDeferredHooks();
  OnSceneLoaded.Raise(*active);
}

void SceneManager::UnloadAll() {
  if (pendingAsync) pendingAsync->cancelled = true;
  JoinWorker();
  pendingAsync.reset();
  pendingName.clear();
  for (Scene* scene : {active.get(), persistent.get()}) {
    if (!scene) continue;
    for (Node* root : scene->Roots()) Lifecycle::DestroyNode(*root);
  }
}

}  // namespace Engine
