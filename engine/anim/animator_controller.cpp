/*
 * Builds the data of a state machine through chained calls that turn names into indices at once,
 * which is why parameters and states must exist before a transition names them. The builders hold
 * a layer and an index, and look their state or transition up again on each call. Mistakes are
 * logged rather than thrown: a duplicate is refused, while a transition or condition with an
 * unknown name is stored in a form that never fires. Successful changes raise the controller's
 * revision, directly or through Touch.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Engine {

namespace {

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger: return "trigger";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Float: return "float";
  }
  return "?";
}

// Add uses this to reject a test that does not suit the parameter's type. Floats can be compared
// with Greater and Less but not for equality.
bool Accepts(ConditionMode mode, AnimatorParameterType type) {
  switch (mode) {
    case ConditionMode::TriggerSet: return type == AnimatorParameterType::Trigger;
    case ConditionMode::IsTrue:
    case ConditionMode::IsFalse: return type == AnimatorParameterType::Bool;
    case ConditionMode::Equals:
    case ConditionMode::NotEquals: return type == AnimatorParameterType::Int;
    case ConditionMode::Greater:
    case ConditionMode::Less: return type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
  }
  return false;
}

}  // namespace

// --- states ---------------------------------------------------------------------------------

AnimatorState* AnimatorLayer::StateBuilder::State() const {
  // Looked up by index each time because adding a state can move the vector's elements. Index -1,
  // from a refused AddState, gives nullptr and turns the chained calls into no-ops.
  return index >= 0 && index < static_cast<int>(layer->states.size()) ? &layer->states[index] : nullptr;
}

AnimatorLayer::StateBuilder& AnimatorLayer::StateBuilder::Speed(float speed) {
  if (AnimatorState* s = State()) {
    if (speed < 0) Log::Warning("AnimatorController: state " + s->name + " cannot play backwards; speed 0 used");
    // Speed(-2) warns and stores 0.
    s->speed = std::max(0.0f, speed);
    layer->Touch();
  }
  return *this;
}

AnimatorLayer::StateBuilder& AnimatorLayer::StateBuilder::WriteDefaults(bool value) {
  if (AnimatorState* s = State()) {
    s->writeDefaults = value;
    layer->Touch();
  }
  return *this;
}

AnimatorLayer::StateBuilder& AnimatorLayer::StateBuilder::AsDefault() {
  if (State()) {
    layer->defaultState = index;
    layer->Touch();
  }
  return *this;
}

// --- transitions ----------------------------------------------------------------------------

AnimatorTransition* AnimatorLayer::TransitionBuilder::Transition() const {
  // Both lists count from 0, so the index means nothing without the flag that picks the list.
  auto& list = anyState ? layer->anyStateTransitions : layer->transitions;
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

// Shared by all the If... calls; each call appends one more condition to the transition.
AnimatorLayer::TransitionBuilder& AnimatorLayer::TransitionBuilder::Add(std::string_view parameter, ConditionMode mode,
                                                                        double threshold) {
  AnimatorTransition* t = Transition();
  if (!t) return *this;
  int p = layer->owner->ParameterIndex(parameter);
  if (p < 0) {
    Log::Warning("AnimatorController: layer " + layer->name + " names no parameter " + std::string(parameter));
  } else if (!Accepts(mode, layer->owner->parameters[p].type)) {
    Log::Warning("AnimatorController: parameter " + std::string(parameter) + " is a " +
                 TypeName(layer->owner->parameters[p].type) + " and cannot be tested that way");
    p = -1;
  }
  // Added even when p is -1. Dropping it would loosen the transition: IfTrigger("Start") with a
  // misspelt IfTrue would be left with the trigger as its only condition.
  t->conditions.push_back({p, mode, threshold});
  layer->Touch();
  return *this;
}

AnimatorLayer::TransitionBuilder& AnimatorLayer::TransitionBuilder::IfTrigger(std::string_view parameter) {
  return Add(parameter, ConditionMode::TriggerSet, 0);
}
AnimatorLayer::TransitionBuilder& AnimatorLayer::TransitionBuilder::IfTrue(std::string_view parameter) {
  return Add(parameter, ConditionMode::IsTrue, 0);
}
AnimatorLayer::TransitionBuilder& AnimatorLayer::TransitionBuilder::IfFalse(std::string_view parameter) {
  return Add(parameter, ConditionMode::IsFalse, 0);
}
AnimatorLayer::TransitionBuilder& AnimatorLayer::TransitionBuilder::IfEquals(std::string_view parameter, int value) {
  // A double holds every 32-bit int exactly, so the threshold loses nothing.
  return Add(parameter, ConditionMode::Equals, value);
}
AnimatorLayer::TransitionBuilder& AnimatorLayer::TransitionBuilder::IfNotEquals(std::string_view parameter, int value) {
  return Add(parameter, ConditionMode::NotEquals, value);
}
AnimatorLayer::TransitionBuilder& AnimatorLayer::TransitionBuilder::IfGreater(std::string_view parameter, double value) {
  return Add(parameter, ConditionMode::Greater, value);
}
AnimatorLayer::TransitionBuilder& AnimatorLayer::TransitionBuilder::IfLess(std::string_view parameter, double value) {
  return Add(parameter, ConditionMode::Less, value);
}

// Only negative values are clamped. Since normalised time counts on across loops, 2.5 means
// halfway through the third pass.
AnimatorLayer::TransitionBuilder& AnimatorLayer::TransitionBuilder::ExitTime(float normalizedTime) {
  if (AnimatorTransition* t = Transition()) {
    t->hasExitTime = true;
    t->exitTime = std::max(0.0f, normalizedTime);
    layer->Touch();
  }
  return *this;
}

AnimatorLayer::TransitionBuilder& AnimatorLayer::TransitionBuilder::Duration(float seconds) {
  if (AnimatorTransition* t = Transition()) {
    t->duration = std::max(0.0f, seconds);
    layer->Touch();
  }
  return *this;
}

// An offset of 0.25 starts the destination a quarter of the way in; negative values become 0.
AnimatorLayer::TransitionBuilder& AnimatorLayer::TransitionBuilder::Offset(float normalizedTime) {
  if (AnimatorTransition* t = Transition()) {
    t->offset = std::max(0.0f, normalizedTime);
    layer->Touch();
  }
  return *this;
}

AnimatorLayer::TransitionBuilder& AnimatorLayer::TransitionBuilder::CanTransitionToSelf(bool value) {
  if (AnimatorTransition* t = Transition()) {
    t->canTransitionToSelf = value;
    layer->Touch();
  }
  return *this;
}

// --- layer ----------------------------------------------------------------------------------

AnimatorLayer::AnimatorLayer(AnimatorController* controller, std::string layerName, float layerWeight)
    : owner(controller), name(std::move(layerName)), weight(Mathf::Clamp01(layerWeight)) {}

// The revision belongs to the controller, so a change in one layer marks the whole controller as
// changed.
void AnimatorLayer::Touch() { ++owner->revision; }

// A duplicate name leaves the existing state as it was, and the returned builder ignores whatever
// is chained to it.
AnimatorLayer::StateBuilder AnimatorLayer::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip) {
  if (StateIndex(stateName) >= 0) {
    Log::Warning("AnimatorController: layer " + name + " already has a state " + stateName);
    return {this, -1};
  }
  states.push_back({std::move(stateName), std::move(clip), 1, false});
  // The default is negative only until the first state is added, so index 0 is that state.
  if (defaultState < 0) defaultState = 0;
  Touch();
  return {this, static_cast<int>(states.size()) - 1};
}

// A transition with an unknown name is still stored, so that the chained calls have something to
// act on. If both names are unknown, the warning gives only the source.
AnimatorLayer::TransitionBuilder AnimatorLayer::AddTransition(std::string_view from, std::string_view to) {
  AnimatorTransition t;
  t.from = StateIndex(from);
  t.to = StateIndex(to);
  if (t.from < 0 || t.to < 0) {
    Log::Warning("AnimatorController: layer " + name + " has no state " + std::string(t.from < 0 ? from : to) +
                 " for a transition");
    // A missing source leaves `from` at -1, which equals kAnyState, so this flag is what marks the
    // transition as unusable.
    t.valid = false;
  }
  transitions.push_back(std::move(t));
  Touch();
  return {this, false, static_cast<int>(transitions.size()) - 1};
}

// `from` keeps its initial kAnyState; only the destination has to exist.
AnimatorLayer::TransitionBuilder AnimatorLayer::AddAnyStateTransition(std::string_view to) {
  AnimatorTransition t;
  t.to = StateIndex(to);
  if (t.to < 0) {
    Log::Warning("AnimatorController: layer " + name + " has no state " + std::string(to) + " for a transition");
    t.valid = false;
  }
  anyStateTransitions.push_back(std::move(t));
  Touch();
  return {this, true, static_cast<int>(anyStateTransitions.size()) - 1};
}

// An unknown name keeps the previous default and does not raise the revision.
AnimatorLayer& AnimatorLayer::SetDefaultState(std::string_view stateName) {
  int index = StateIndex(stateName);
  if (index < 0) {
    Log::Warning("AnimatorController: layer " + name + " has no state " + std::string(stateName));
  } else {
    defaultState = index;
    Touch();
  }
  return *this;
}

AnimatorLayer& AnimatorLayer::SetWeight(float value) {
  weight = Mathf::Clamp01(value);
  Touch();
  return *this;
}

// AddState refuses duplicates, so the first match is the only one.
int AnimatorLayer::StateIndex(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

// --- controller -----------------------------------------------------------------------------

std::shared_ptr<AnimatorController> AnimatorController::Make() { return std::make_shared<AnimatorController>(); }

// Base() takes the front of the list, so this layer must exist from the start and stay first. It
// is pushed directly, which leaves a new controller at revision 0.
AnimatorController::AnimatorController() {
  layers.push_back(std::make_unique<AnimatorLayer>(this, "Base Layer", 1.0f));
}

// A second declaration is ignored, so the first type and default stay in force.
AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type, double value) {
  if (parameterIndex.count(name)) {
    Log::Warning("AnimatorController: parameter " + name + " is declared twice");
    return *this;
  }
  // The name is copied into the index before it is moved into the list; the other order would
  // index a moved-from string. The third parameter gets index 2, the size before the push.
  parameterIndex.emplace(name, static_cast<int>(parameters.size()));
  parameters.push_back({std::move(name), type, value});
  ++revision;
  return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
  return AddParameter(std::move(name), AnimatorParameterType::Trigger, 0);
}
AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
  // All parameter types share one double, so a bool is stored as 1 or 0.
  return AddParameter(std::move(name), AnimatorParameterType::Bool, defaultValue ? 1 : 0);
}
AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
  return AddParameter(std::move(name), AnimatorParameterType::Int, defaultValue);
}
AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
  return AddParameter(std::move(name), AnimatorParameterType::Float, defaultValue);
}

// The list holds pointers, so the returned reference stays valid when more layers are added.
AnimatorLayer& AnimatorController::AddLayer(std::string name, float weight) {
  layers.push_back(std::make_unique<AnimatorLayer>(this, std::move(name), weight));
  ++revision;
  return *layers.back();
}

// If two layers share a name, the one added first is found.
int AnimatorController::LayerIndex(std::string_view name) const {
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (layers[i]->Name() == name) return static_cast<int>(i);
  }
  return -1;
}

// The map's std::less<> comparison lets find take the string_view without building a std::string.
int AnimatorController::ParameterIndex(std::string_view name) const {
  auto it = parameterIndex.find(name);
  return it == parameterIndex.end() ? -1 : it->second;
}

}  // namespace Engine
