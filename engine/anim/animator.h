// Animator: plays an AnimatorController on its node. Clips drive properties of the nodes below
// by relative path; clip events call InvokeOperation(name) on every component of this node.
// Animators are evaluated once per frame in the Animate phase (after routines, before late
// updates), enabled ones only, parents before children.
//
// The contract the games rely on:
//  - parameters keep their values while the animator is disabled; a trigger stays set until a
//    transition consumes it;
//  - enabling starts every layer at its default state, normalised time 0; disabling freezes the
//    pose where it is;
//  - an event fires once each time playback passes its time (a frame that jumps over several
//    fires them all, in order; a looping clip fires them every loop);
//  - Rebind puts every property the clips drive back to the value it had when first bound.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_bindings.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"

namespace Engine {

namespace detail {
class AnimatorRegistry;
}

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<AnimatorController> controller);
  // A copy keeps the controller, parameters and captured defaults, and binds its own tree.
  Animator(const Animator& other);
  ~Animator() override;

  void SetController(std::shared_ptr<AnimatorController> value);
  const std::shared_ptr<AnimatorController>& Controller() const { return controller; }

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  int LayerCount() const { return static_cast<int>(layers.size()); }
  int LayerIndex(std::string_view name) const;
  // The base layer always plays at full weight.
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;

  // Jumps to a state at once, cancelling a transition in progress.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  void CrossFade(std::string_view state, float seconds, int layer = 0);
  // The state playing (during a transition, its source).
  bool IsInState(int layer, std::string_view state) const;
  const std::string& CurrentStateName(int layer) const;
  bool IsInTransition(int layer) const;
  const std::string& NextStateName(int layer) const;  // empty outside a transition
  // Time in the current state over its clip length; counts on past 1 and across loops.
  float NormalizedTime(int layer) const;

  float Speed() const { return speed; }
  void SetSpeed(float value);
  // Plays on real time, e.g. for popups shown while the game time is stopped.
  void SetUnscaledTime(bool value) { unscaledTime = value; }
  bool UnscaledTime() const { return unscaledTime; }

  // Restores the default pose, finds the targets again and restarts at the default states.
  void Rebind();
  // One evaluation step; the Animate phase calls it with the frame delta.
  void Evaluate(float deltaSeconds);
  // A clip, a cross-fade or a state's length is still running: the next frame may differ.
  bool Moving() const;
  // Real seconds until the pose or an event can next change: 0 for the next frame, infinity at rest.
  double SecondsUntilChange() const;
  float FrameDelta() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Cursor {
    int state = -1;
    double time = 0;          // seconds in the state, not wrapped
    double previousTime = 0;  // before the last step, for exit times passed over
    bool entering = true;     // the next step also fires events at its very start
  };
  struct LayerPlayback {
    Cursor current;
    Cursor next;
    bool inTransition = false;
    float progress = 0;
    float duration = 0;
    float weight = 1;
    unsigned generation = 0;  // changes whenever the state is switched
  };
  struct PendingEvent {
    int layer;
    unsigned generation;
    std::string operation;
  };

  void SyncParameters();
  void SyncBindings();
  void ResetLayers();
  void ResetLayer(int layer);
  int ParameterFor(std::string_view name, AnimatorParameterType type, const char* operation) const;
  double Value(int parameter) const;
  void CheckTransitions(int layer);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void StartTransition(int layer, int to, float duration, float offset, const AnimatorTransition* consumed);
  void Advance(int layer, double delta);
  void Step(int layer, Cursor& cursor, double delta);
  double StateLength(int state, int layer) const;
  void ApplyPose();
  void Sample(int layer, const Cursor& cursor, std::vector<float>& values, std::vector<char>& has);
  void FireEvents(const std::shared_ptr<AnimatorController>& playing, bool wasPlaying);
  void WarnOnce(const std::string& key, const std::string& message) const;

  std::shared_ptr<AnimatorController> controller;
  // The controller revision each part was last adapted to.
  unsigned parametersRevision = 0;
  bool parametersSynced = false;
  unsigned bindingsRevision = 0;
  bool bindingsSynced = false;
  unsigned bindingsBuild = 0;  // counts rebuilds, so a pose write notices one made by a hook
  std::vector<double> parameters;
  std::vector<LayerPlayback> layers;
  AnimatorBindings bindings;
  float speed = 1;
  bool unscaledTime = false;
  std::vector<PendingEvent> pendingEvents;
  // Scratch space for the pose, kept to avoid allocating each frame.
  std::vector<float> poseValues, sourceValues, targetValues;
  std::vector<char> poseHas, sourceHas, targetHas;
  mutable std::set<std::string> warned;
  std::weak_ptr<detail::AnimatorRegistry> registry;
};

}  // namespace Engine
