// Runtime: one running app — the clocks, the scenes, the routines and the frame loop. The frame
// order is the contract every game relies on:
//   input → fixed steps (50 Hz, accumulated) → starts → updates → routines → animators →
//   late updates → drawing → end-of-frame routines → deferred destroys → pending scene switch.
// Modules (input, physics, animators, renderer) plug into the phases with AddPhaseHook; the core
// knows none of them. Exactly one runtime is current at a time.
#pragma once
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace Engine {

enum class FramePhase { Input, FixedStep, Animate, Render, AfterRender, EndOfFrame };

class Runtime {
 public:
  struct Options {
    const Clock* clock = nullptr;  // real time; nullptr: the unscaled game time
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
  };

  Runtime();
  explicit Runtime(Options options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* Current();
  // Counts the runtimes made in this process; app-wide statics use it to notice a new app
  // (each test makes its own).
  static std::uint64_t Generation();

  Time::State& TimeState() { return time; }
  RoutineScheduler& Routines() { return *routines; }
  SceneManager& Scenes() { return *scenes; }

  void RunFrame(float deltaSeconds);

  // Something that moves by itself (a playing animation, live particles) asks for the next frame
  // during this one; a host that sleeps while the picture is still must not sleep then.
  void KeepAwake() { awake = true; }
  static void KeepCurrentAwake();
  // Something that changes by itself only now and then (an animation sampled a few times a
  // second) asks for a frame that many real seconds from now, during this frame.
  void WakeWithin(double realSeconds);
  static void WakeCurrentWithin(double realSeconds);
  // Real seconds from now until something is due: 0 when the next frame is needed (see
  // KeepAwake, routines waiting a frame or a condition, a scene load), infinity when only input
  // can change anything.
  double SecondsUntilNextWake() const;

  int AddPhaseHook(FramePhase phase, std::function<void()> hook);
  void RemovePhaseHook(int id);

  // App lifecycle: reaches every component that overrides the hooks.
  void SetPaused(bool paused);
  bool Paused() const { return paused; }
  void Quit();  // runs the quit hooks once; the host loop stops when QuitRequested()
  bool QuitRequested() const { return quitRequested; }
  void RequestQuit() { quitRequested = true; }

  void Destroy(Object* object, float delay);
  void DestroyImmediate(Object* object);
  Node* Instantiate(const Node* source, Node* parent, bool worldPositionStays);

  // Every live node of the active and persistent scenes, depth first.
  void ForEachNode(const std::function<void(Node&)>& visit, bool includeInactive = true) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const;

  // While deferred (nesting allowed), new components are not woken; the last End wakes and
  // enables everything that should be. Scene builds and Instantiate run inside one.
  void BeginDeferredHooks() { ++deferredHooks; }
  void EndDeferredHooks();
  bool HooksDeferred() const { return deferredHooks > 0; }

  // Wakes and enables the node's components now, even inside deferred hooks (a service made on
  // first use while a scene is being built must be usable at once).
  void WakeNow(Node* node);

  // Components enabled but not started yet; Lifecycle adds to it.
  void QueueStart(Component* component);
  void MoveRootToScene(Node* root, Scene* scene);
  // Nodes whose components wait for the end of deferred hooks.
  void QueueWake(Node* node);

 private:
  friend class Lifecycle;
  void RunPhaseHooks(FramePhase phase);
  void RunStarts();
  void CollectBehaviours();
  void ProcessDestroys(bool dueOnly);

  Options options;
  Time::State time;
  std::unique_ptr<RoutineScheduler> routines;
  std::unique_ptr<SceneManager> scenes;
  std::map<int, std::pair<FramePhase, std::function<void()>>> phaseHooks;
  int nextHookId = 1;
  double fixedAccumulator = 0;
  bool paused = false;
  bool awake = false;
  double wakeWithin = std::numeric_limits<double>::infinity();  // real seconds from the end of this frame; infinity when nothing asked
  bool quitRequested = false;
  bool quitHooksRan = false;
  int deferredHooks = 0;
  std::vector<Ref<Component>> pendingStarts;
  std::vector<Component*> behaviours;
  struct PendingDestroy {
    Ref<Object> object;
    double when;
  };
  std::vector<PendingDestroy> pendingDestroys;
  std::vector<Ref<Node>> pendingWakes;
  // Destroyed objects stay allocated until the frame ends, so loops over this frame's
  // components never touch freed memory.
  std::vector<std::unique_ptr<Node>> graveyardNodes;
  std::vector<std::unique_ptr<Component>> graveyardComponents;
  Runtime* previous = nullptr;
};

template <class T>
T* Runtime::FindComponent(bool includeInactive) const {
  T* found = nullptr;
  ForEachNode(
      [&](Node& node) {
        if (!found && (includeInactive || node.ActiveInHierarchy())) found = node.GetComponent<T>();
      },
      true);
  return found;
}

template <class T>
std::vector<T*> Runtime::FindComponents(bool includeInactive) const {
  std::vector<T*> result;
  ForEachNode(
      [&](Node& node) {
        if (includeInactive || node.ActiveInHierarchy()) {
          for (T* t : node.GetComponents<T>()) result.push_back(t);
        }
      },
      true);
  return result;
}

}  // namespace Engine
