// SceneManager: loads scenes by name from the registry of scene builders. A load replaces the
// current scene at the end of the frame. A background load first prepares the scene's declared
// assets on a worker thread (real progress, 0 to 0.9), can be held before activation (held
// progress stays just below 0.9) and then builds the node tree on the main thread.
#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/event.h"

namespace Engine {

class Scene;

struct SceneDefinition {
  std::string name;
  std::function<void(Scene&)> build;
  // Asset paths to prepare off the main thread before the tree is built; may be empty.
  std::function<std::vector<std::string>()> assets;
};

class SceneRegistry {
 public:
  static void Register(SceneDefinition definition);
  static const SceneDefinition* Find(const std::string& name);
  static std::vector<std::string> Names();
  static void Clear();  // tests only
};

class AsyncOperation {
 public:
  static constexpr float kHeldProgress = 0.8999f;

  float Progress() const;
  bool IsDone() const { return done.load(); }
  bool AllowSceneActivation() const { return allowActivation.load(); }
  void SetAllowSceneActivation(bool allow) { allowActivation.store(allow); }
  const std::string& SceneName() const { return sceneName; }

 private:
  friend class SceneManager;
  std::string sceneName;
  std::atomic<float> prepared{0};  // 0..1 of the asset preparation
  std::atomic<bool> preparedAll{false};
  std::atomic<bool> allowActivation{true};
  std::atomic<bool> done{false};
  std::atomic<bool> cancelled{false};
};

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // False (with an error logged) when no scene of that name is registered.
  bool LoadScene(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  Scene* ActiveScene() const { return active.get(); }
  Scene* PersistentScene() const { return persistent.get(); }
  std::string ActiveSceneName() const;
  // A switch or a background load is under way (it is polled every frame).
  bool Busy() const { return !pendingName.empty() || pendingAsync != nullptr; }
  // Waits, at most `limit`, until a background load's worker has prepared everything. For runs on
  // a simulated clock, whose frames must not outrun the worker on a busy machine.
  void WaitForBackgroundPreparation(std::chrono::milliseconds limit);

  // Prepares one asset on the worker thread of a background load; set by the asset layer.
  void SetAssetPreparer(std::function<void(const std::string&)> preparer) { assetPreparer = std::move(preparer); }

  // Raised before the current scene is torn down for the next one, then OnSceneLoaded once the
  // next one is built.
  Event<> OnSceneSwitching;
  Event<Scene&> OnSceneLoaded;

  // Called by the runtime at the end of each frame: performs a pending switch.
  void ProcessPendingSwitch();
  // Destroys every scene with its hooks (app shutdown).
  void UnloadAll();

 private:
  void SwitchTo(const SceneDefinition& definition);
  void JoinWorker();

  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  std::string pendingName;
  std::shared_ptr<AsyncOperation> pendingAsync;
  std::thread worker;
  std::function<void(const std::string&)> assetPreparer;
};

}  // namespace Engine
