// Component: behaviour attached to a node, owned by it. The hooks run in the engine's fixed
// order (see runtime.h): Awake when the node is first active in the hierarchy (also for a
// disabled component), OnEnable/OnDisable synchronously with SetActive/SetEnabled, Start before
// the first update, then Update/LateUpdate/FixedUpdate each frame, OnDestroy when destroyed.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Engine {

class Node;
class RectTransform;

class Component : public Object {
 public:
  Component() = default;
  // A copy belongs to no node until it is attached; only its own state is copied.
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  Node* GetNode() const { return node; }
  RectTransform& Transform() const;

  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);
  bool IsActiveAndEnabled() const;

  // Runs the routine at once up to its first wait; it belongs to this component and stops
  // when the node is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Animation events and timed calls reach components by operation name. Components list their
  // operations here; the default offers none.
  virtual bool InvokeOperation(const std::string& name);

  // Float fields an animator may drive by name; the default exposes none.
  virtual float* FloatField(const std::string& name);

  // Type name shown by tree dumps; the default is the demangled class name.
  virtual std::string TypeName() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Node;
  friend class Runtime;
  friend class Lifecycle;

  Node* node = nullptr;
  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool enableNotified = false;  // OnEnable ran and OnDisable has not since
  std::function<std::unique_ptr<Component>(const Component&)> cloner;
};

}  // namespace Engine
