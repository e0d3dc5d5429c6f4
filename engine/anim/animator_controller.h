// AnimatorController: the state machine an Animator plays — parameters, layers of states with
// clips, and transitions with conditions, exit times and cross-fade durations. It is data built
// in code and shared by every animator that uses it (shared_ptr); build it completely before
// the animators run, declaring parameters and states before the transitions that name them.
//
//   auto help = AnimatorController::Make();
//   help->AddBool("Locked").AddTrigger("Start").AddTrigger("Stop");
//   AnimatorLayer& base = help->Base();
//   base.AddState("Idle", idleClip);
//   base.AddState("Help", helpClip);
//   base.AddTransition("Idle", "Help").IfTrigger("Start").IfFalse("Locked").Duration(0.2f);
//   base.AddTransition("Help", "Idle").ExitTime(1);
//   base.AddAnyStateTransition("Idle").IfTrigger("Stop");
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <map>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace Engine {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  double defaultValue = 0;  // bools and triggers as 0 or 1
};

enum class ConditionMode { TriggerSet, IsTrue, IsFalse, Equals, NotEquals, Greater, Less };

struct AnimatorCondition {
  int parameter = -1;  // -1: a condition that named no valid parameter; it never holds
  ConditionMode mode = ConditionMode::IsTrue;
  double threshold = 0;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be empty: a state that drives nothing
  float speed = 1;
  // Properties the controller drives but this state's clip does not go back to their defaults.
  bool writeDefaults = false;
};

// A transition needs a condition or an exit time; one with neither never fires.
struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = -1;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;   // normalised time of the source state
  float duration = 0;   // cross-fade, seconds
  float offset = 0;     // normalised start time in the destination
  bool canTransitionToSelf = false;  // any-state transitions only
  bool valid = true;    // false when it named an unknown state; it never fires
};

class AnimatorController;

class AnimatorLayer {
 public:
  class StateBuilder {
   public:
    StateBuilder(AnimatorLayer* layer, int index) : layer(layer), index(index) {}
    StateBuilder& Speed(float speed);
    StateBuilder& WriteDefaults(bool value = true);
    StateBuilder& AsDefault();

   private:
    AnimatorState* State() const;
    AnimatorLayer* layer;
    int index;
  };

  class TransitionBuilder {
   public:
    TransitionBuilder(AnimatorLayer* layer, bool anyState, int index) : layer(layer), anyState(anyState), index(index) {}
    TransitionBuilder& IfTrigger(std::string_view parameter);
    TransitionBuilder& IfTrue(std::string_view parameter);
    TransitionBuilder& IfFalse(std::string_view parameter);
    TransitionBuilder& IfEquals(std::string_view parameter, int value);
    TransitionBuilder& IfNotEquals(std::string_view parameter, int value);
    // For int and float parameters.
    TransitionBuilder& IfGreater(std::string_view parameter, double value);
    TransitionBuilder& IfLess(std::string_view parameter, double value);
    TransitionBuilder& ExitTime(float normalizedTime);
    TransitionBuilder& Duration(float seconds);
    TransitionBuilder& Offset(float normalizedTime);
    TransitionBuilder& CanTransitionToSelf(bool value = true);

   private:
    AnimatorTransition* Transition() const;
    TransitionBuilder& Add(std::string_view parameter, ConditionMode mode, double threshold);
    AnimatorLayer* layer;
    bool anyState;
    int index;
  };

  AnimatorLayer(AnimatorController* owner, std::string name, float weight);
  AnimatorLayer(const AnimatorLayer&) = delete;
  AnimatorLayer& operator=(const AnimatorLayer&) = delete;

  // The first state added is the default one unless another is chosen.
  StateBuilder AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr);
  TransitionBuilder AddTransition(std::string_view from, std::string_view to);
  TransitionBuilder AddAnyStateTransition(std::string_view to);
  AnimatorLayer& SetDefaultState(std::string_view name);
  AnimatorLayer& SetWeight(float weight);

  const std::string& Name() const { return name; }
  float Weight() const { return weight; }
  int DefaultState() const { return defaultState; }
  int StateIndex(std::string_view stateName) const;
  const std::vector<AnimatorState>& States() const { return states; }
  // Transitions from states, in the order they are tried.
  const std::vector<AnimatorTransition>& Transitions() const { return transitions; }
  // Tried before the current state's own transitions.
  const std::vector<AnimatorTransition>& AnyStateTransitions() const { return anyStateTransitions; }

 private:
  void Touch();
  AnimatorController* owner;
  std::string name;
  float weight;
  int defaultState = -1;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::vector<AnimatorTransition> anyStateTransitions;
};

class AnimatorController {
 public:
  // A controller with one layer, "Base Layer", which always plays at full weight.
  static std::shared_ptr<AnimatorController> Make();
  AnimatorController();
  AnimatorController(const AnimatorController&) = delete;
  AnimatorController& operator=(const AnimatorController&) = delete;

  AnimatorController& AddTrigger(std::string name);
  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  AnimatorController& AddInt(std::string name, int defaultValue = 0);
  AnimatorController& AddFloat(std::string name, float defaultValue = 0);

  AnimatorLayer& Base() { return *layers.front(); }
  // Higher layers override lower ones by their weight for the properties they drive.
  AnimatorLayer& AddLayer(std::string name, float weight = 1);
  int LayerCount() const { return static_cast<int>(layers.size()); }
  AnimatorLayer& Layer(int index) { return *layers.at(index); }
  const AnimatorLayer& Layer(int index) const { return *layers.at(index); }
  int LayerIndex(std::string_view name) const;

  const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
  int ParameterIndex(std::string_view name) const;  // -1 when absent

  // Grows with every change, so animators know to adopt new parameters, layers and clips.
  unsigned Revision() const { return revision; }

 private:
  friend class AnimatorLayer;
  AnimatorController& AddParameter(std::string name, AnimatorParameterType type, double value);
  std::vector<AnimatorParameter> parameters;
  std::map<std::string, int, std::less<>> parameterIndex;
  std::vector<std::unique_ptr<AnimatorLayer>> layers;
  unsigned revision = 0;
};

}  // namespace Engine
