#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator_registry.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"

namespace Engine {

namespace {
// Normalised time of a pose clip (no length) and of a state without a clip.
constexpr double kMinClipLength = 1.0 / 60.0;
constexpr double kEmptyStateLength = 1.0;
// Bounds the events one step can fire from a looping clip much shorter than the frame.
constexpr long kMaxLoopsPerStep = 64;
constexpr double kTimeEpsilon = 1e-6;
const std::string kNoName;

bool Holds(const AnimatorCondition& c, double value) {
  switch (c.mode) {
    case ConditionMode::TriggerSet:
    case ConditionMode::IsTrue: return value != 0;
    case ConditionMode::IsFalse: return value == 0;
    case ConditionMode::Equals: return value == c.threshold;
    case ConditionMode::NotEquals: return value != c.threshold;
    case ConditionMode::Greater: return value > c.threshold;
    case ConditionMode::Less: return value < c.threshold;
  }
  return false;
}
}  // namespace

Animator::Animator(std::shared_ptr<AnimatorController> value) : controller(std::move(value)) {}

Animator::Animator(const Animator& other)
    : Component(other),
      controller(other.controller),
      parametersRevision(other.parametersRevision),
      parametersSynced(other.parametersSynced),
      bindingsRevision(other.bindingsRevision),
      bindingsSynced(other.bindingsSynced),
      parameters(other.parameters),
      layers(other.layers),
      bindings(other.bindings),
      speed(other.speed),
      unscaledTime(other.unscaledTime) {
  bindings.ForgetTargets();
}

Animator::~Animator() {
  if (auto r = registry.lock()) r->Remove(this);
}

void Animator::SetController(std::shared_ptr<AnimatorController> value) {
  controller = std::move(value);
  parametersSynced = false;
  bindingsSynced = false;
  parameters.clear();
  layers.clear();
  SyncParameters();
}

// --- parameters -----------------------------------------------------------------------------

void Animator::SyncParameters() {
  if (!controller) return;
  if (parametersSynced && parametersRevision == controller->Revision()) return;
  const auto& declared = controller->Parameters();
  for (std::size_t i = parameters.size(); i < declared.size(); ++i) parameters.push_back(declared[i].defaultValue);
  std::size_t known = layers.size();
  layers.resize(controller->LayerCount());
  for (std::size_t l = 0; l < layers.size(); ++l) {
    const AnimatorLayer& data = controller->Layer(static_cast<int>(l));
    int stateCount = static_cast<int>(data.States().size());
    if (l >= known) layers[l].weight = data.Weight();
    if (l >= known || layers[l].current.state >= stateCount || layers[l].next.state >= stateCount ||
        layers[l].current.state < 0) {
      ResetLayer(static_cast<int>(l));
    }
  }
  parametersSynced = true;
  parametersRevision = controller->Revision();
}

int Animator::ParameterFor(std::string_view name, AnimatorParameterType type, const char* operation) const {
  int p = controller ? controller->ParameterIndex(name) : -1;
  if (p < 0) {
    WarnOnce(std::string(operation) + '\n' + std::string(name),
             "Animator." + std::string(operation) + ": parameter '" + std::string(name) + "' does not exist");
    return -1;
  }
  if (controller->Parameters()[p].type != type) {
    WarnOnce(std::string(operation) + '\n' + std::string(name),
             "Animator." + std::string(operation) + ": parameter '" + std::string(name) + "' has another type");
    return -1;
  }
  return p;
}

double Animator::Value(int p) const {
  if (p < 0) return 0;
  if (p < static_cast<int>(parameters.size())) return parameters[p];
  return controller ? controller->Parameters()[p].defaultValue : 0;
}

void Animator::SetTrigger(std::string_view name) {
  SyncParameters();
  int p = ParameterFor(name, AnimatorParameterType::Trigger, "SetTrigger");
  if (p >= 0) parameters[p] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  SyncParameters();
  int p = ParameterFor(name, AnimatorParameterType::Trigger, "ResetTrigger");
  if (p >= 0) parameters[p] = 0;
}

bool Animator::GetTrigger(std::string_view name) const {
  return Value(ParameterFor(name, AnimatorParameterType::Trigger, "GetTrigger")) != 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  SyncParameters();
  int p = ParameterFor(name, AnimatorParameterType::Bool, "SetBool");
  if (p >= 0) parameters[p] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
  return Value(ParameterFor(name, AnimatorParameterType::Bool, "GetBool")) != 0;
}

void Animator::SetInteger(std::string_view name, int value) {
  SyncParameters();
  int p = ParameterFor(name, AnimatorParameterType::Int, "SetInteger");
  if (p >= 0) parameters[p] = value;
}

int Animator::GetInteger(std::string_view name) const {
  return static_cast<int>(Value(ParameterFor(name, AnimatorParameterType::Int, "GetInteger")));
}

void Animator::SetFloat(std::string_view name, float value) {
  SyncParameters();
  int p = ParameterFor(name, AnimatorParameterType::Float, "SetFloat");
  if (p >= 0) parameters[p] = value;
}

float Animator::GetFloat(std::string_view name) const {
  return static_cast<float>(Value(ParameterFor(name, AnimatorParameterType::Float, "GetFloat")));
}

bool Animator::HasParameter(std::string_view name) const { return controller && controller->ParameterIndex(name) >= 0; }

// --- layers and states ----------------------------------------------------------------------

int Animator::LayerIndex(std::string_view name) const { return controller ? controller->LayerIndex(name) : -1; }

void Animator::SetLayerWeight(int layer, float weight) {
  SyncParameters();
  if (layer < 0 || layer >= LayerCount()) {
    WarnOnce("SetLayerWeight", "Animator.SetLayerWeight: no layer " + std::to_string(layer));
    return;
  }
  layers[layer].weight = Mathf::Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 0;
  return layer == 0 ? 1.0f : layers[layer].weight;
}

void Animator::ResetLayers() {
  for (int l = 0; l < LayerCount(); ++l) ResetLayer(l);
}

void Animator::ResetLayer(int l) {
  LayerPlayback& lp = layers[l];
  lp.current = Cursor{controller->Layer(l).DefaultState(), 0, 0, true};
  lp.next = Cursor{};
  lp.inTransition = false;
  lp.progress = 0;
  ++lp.generation;
}

double Animator::StateLength(int state, int layer) const {
  const AnimationClip* clip = controller->Layer(layer).States()[state].clip.get();
  if (!clip) return kEmptyStateLength;
  return std::max<double>(clip->Length(), kMinClipLength);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  SyncParameters();
  int index = layer >= 0 && layer < LayerCount() ? controller->Layer(layer).StateIndex(state) : -1;
  if (index < 0) {
    WarnOnce("Play\n" + std::string(state), "Animator.Play: no state '" + std::string(state) + "' in layer " +
                                                std::to_string(layer));
    return;
  }
  LayerPlayback& lp = layers[layer];
  double start = std::max(0.0f, normalizedTime) * StateLength(index, layer);
  lp.current = Cursor{index, start, start, true};
  lp.inTransition = false;
  lp.progress = 0;
  ++lp.generation;
}

void Animator::CrossFade(std::string_view state, float seconds, int layer) {
  SyncParameters();
  int index = layer >= 0 && layer < LayerCount() ? controller->Layer(layer).StateIndex(state) : -1;
  if (index < 0) {
    WarnOnce("CrossFade\n" + std::string(state), "Animator.CrossFade: no state '" + std::string(state) +
                                                     "' in layer " + std::to_string(layer));
    return;
  }
  StartTransition(layer, index, seconds, 0, nullptr);
}

bool Animator::IsInState(int layer, std::string_view state) const { return CurrentStateName(layer) == state; }

const std::string& Animator::CurrentStateName(int layer) const {
  if (!controller || layer < 0 || layer >= LayerCount() || layer >= controller->LayerCount()) return kNoName;
  int s = layers[layer].current.state;
  const auto& states = controller->Layer(layer).States();
  return s >= 0 && s < static_cast<int>(states.size()) ? states[s].name : kNoName;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < LayerCount() && layers[layer].inTransition;
}

const std::string& Animator::NextStateName(int layer) const {
  if (!IsInTransition(layer) || layer >= controller->LayerCount()) return kNoName;
  int s = layers[layer].next.state;
  const auto& states = controller->Layer(layer).States();
  return s >= 0 && s < static_cast<int>(states.size()) ? states[s].name : kNoName;
}

float Animator::NormalizedTime(int layer) const {
  if (!controller || layer < 0 || layer >= LayerCount() || layer >= controller->LayerCount()) return 0;
  const Cursor& c = layers[layer].current;
  if (c.state < 0 || c.state >= static_cast<int>(controller->Layer(layer).States().size())) return 0;
  return static_cast<float>(c.time / StateLength(c.state, layer));
}

void Animator::SetSpeed(float value) {
  if (value < 0) WarnOnce("SetSpeed", "Animator.SetSpeed: an animator cannot play backwards; speed 0 used");
  speed = std::max(0.0f, value);
}

float Animator::FrameDelta() const { return unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime(); }

// --- enable, rebind -------------------------------------------------------------------------

void Animator::OnEnable() {
  SyncParameters();
  if (controller) {
    ResetLayers();
    SyncBindings();
    bindings.ResolveAll(*GetNode());
  }
  if (auto r = detail::AnimatorRegistry::ForCurrentRuntime()) {
    r->Add(this);
    registry = r;
  }
}

void Animator::OnDisable() {
  if (auto r = registry.lock()) r->Remove(this);
  registry.reset();
}

void Animator::SyncBindings() {
  bool stale = !bindingsSynced || bindingsRevision != controller->Revision();
  for (int l = 0; !stale && l < controller->LayerCount(); ++l) {
    for (const AnimatorState& s : controller->Layer(l).States()) {
      if (s.clip && !bindings.CurveMap(*s.clip)) stale = true;
    }
  }
  if (!stale) return;
  bindings.Build(*controller);
  ++bindingsBuild;
  bindingsSynced = true;
  bindingsRevision = controller->Revision();
}

void Animator::Rebind() {
  if (!controller || !GetNode()) return;
  SyncParameters();
  SyncBindings();
  bindings.ResolveAllFresh(*GetNode());
  bindings.RestoreDefaults();
  ResetLayers();
}

// --- evaluation -----------------------------------------------------------------------------

void Animator::Evaluate(float deltaSeconds) {
  if (!controller || !GetNode() || IsDestroyed()) return;
  // Held for the whole step: an event may swap the controller.
  std::shared_ptr<AnimatorController> playing = controller;
  bool wasPlaying = IsActiveAndEnabled();
  SyncParameters();
  SyncBindings();
  bindings.ResolveAll(*GetNode());
  double delta = static_cast<double>(std::max(0.0f, deltaSeconds)) * speed;
  pendingEvents.clear();
  for (int l = 0; l < LayerCount(); ++l) {
    CheckTransitions(l);
    Advance(l, delta);
  }
  ApplyPose();
  FireEvents(playing, wasPlaying);
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  if (!t.valid || (t.conditions.empty() && !t.hasExitTime)) return false;
  for (const AnimatorCondition& c : t.conditions) {
    if (c.parameter < 0 || !Holds(c, Value(c.parameter))) return false;
  }
  return true;
}

void Animator::CheckTransitions(int l) {
  LayerPlayback& lp = layers[l];
  if (lp.current.state < 0) return;
  const AnimatorLayer& data = controller->Layer(l);
  const Cursor& latest = lp.inTransition ? lp.next : lp.current;
  auto exitReached = [&](const AnimatorTransition& t, const Cursor& c) {
    if (!t.hasExitTime) return true;
    double length = StateLength(c.state, l);
    double now = c.time / length, before = c.previousTime / length;
    const AnimationClip* clip = data.States()[c.state].clip.get();
    if (clip && clip->Loops() && t.exitTime < 1) {
      // Each loop passes the exit time once; a long step may pass it without stopping there.
      bool passed = std::floor(now - t.exitTime) > std::floor(before - t.exitTime);
      return passed || now - std::floor(now) >= t.exitTime - kTimeEpsilon;
    }
    return now >= t.exitTime - kTimeEpsilon;
  };
  for (const AnimatorTransition& t : data.AnyStateTransitions()) {
    if (!t.canTransitionToSelf && t.to == latest.state) continue;
    if (ConditionsHold(t) && exitReached(t, latest)) {
      StartTransition(l, t.to, t.duration, t.offset, &t);
      return;
    }
  }
  if (lp.inTransition) return;
  for (const AnimatorTransition& t : data.Transitions()) {
    if (t.from != lp.current.state) continue;
    if (ConditionsHold(t) && exitReached(t, lp.current)) {
      StartTransition(l, t.to, t.duration, t.offset, &t);
      return;
    }
  }
}

void Animator::StartTransition(int l, int to, float duration, float offset, const AnimatorTransition* consumed) {
  if (consumed) {
    for (const AnimatorCondition& c : consumed->conditions) {
      if (c.mode == ConditionMode::TriggerSet && c.parameter >= 0 && c.parameter < static_cast<int>(parameters.size())) {
        parameters[c.parameter] = 0;
      }
    }
  }
  LayerPlayback& lp = layers[l];
  ++lp.generation;
  // An interrupted cross-fade continues from its destination.
  if (lp.inTransition) lp.current = lp.next;
  double start = std::max(0.0f, offset) * StateLength(to, l);
  Cursor next{to, start, start, true};
  if (duration <= 0) {
    lp.current = next;
    lp.inTransition = false;
  } else {
    lp.next = next;
    lp.inTransition = true;
    lp.duration = duration;
  }
  lp.progress = 0;
}

void Animator::Advance(int l, double delta) {
  LayerPlayback& lp = layers[l];
  if (lp.current.state < 0) return;
  const auto& states = controller->Layer(l).States();
  Step(l, lp.current, delta * states[lp.current.state].speed);
  if (!lp.inTransition) return;
  Step(l, lp.next, delta * states[lp.next.state].speed);
  lp.progress += static_cast<float>(delta / lp.duration);
  if (lp.progress >= 1) {
    lp.current = lp.next;
    lp.inTransition = false;
    lp.progress = 0;
  }
}

void Animator::Step(int l, Cursor& cursor, double delta) {
  double from = cursor.time, to = cursor.time + delta;
  bool inclusive = cursor.entering;
  cursor.previousTime = from;
  cursor.time = to;
  cursor.entering = false;
  const AnimationClip* clip = controller->Layer(l).States()[cursor.state].clip.get();
  if (!clip || clip->Events().empty()) return;
  double length = StateLength(cursor.state, l);
  auto passes = [&](double at) { return (at > from || (inclusive && at >= from)) && at <= to; };
  long firstLoop = 0, lastLoop = 0;
  if (clip->Loops()) {
    firstLoop = static_cast<long>(std::floor(from / length));
    lastLoop = static_cast<long>(std::floor(to / length));
    firstLoop = std::max(firstLoop, lastLoop - kMaxLoopsPerStep);
  }
  for (long loop = firstLoop; loop <= lastLoop; ++loop) {
    for (const ClipEvent& e : clip->Events()) {
      if (e.time > length + kTimeEpsilon) break;
      if (passes(loop * length + e.time)) pendingEvents.push_back({l, layers[l].generation, e.operation});
    }
  }
}

void Animator::Sample(int l, const Cursor& cursor, std::vector<float>& values, std::vector<char>& has) {
  std::fill(has.begin(), has.end(), 0);
  const AnimatorState& state = controller->Layer(l).States()[cursor.state];
  if (state.writeDefaults) {
    for (int b = 0; b < bindings.Count(); ++b) {
      if (bindings.HasDefault(b)) {
        values[b] = bindings.Default(b);
        has[b] = 1;
      }
    }
  }
  const AnimationClip* clip = state.clip.get();
  const std::vector<int>* map = clip ? bindings.CurveMap(*clip) : nullptr;
  if (!map) return;
  double length = StateLength(cursor.state, l);
  double t = clip->Loops() ? std::fmod(cursor.time, length) : std::min(cursor.time, length);
  const auto& curves = clip->Curves();
  for (std::size_t i = 0; i < curves.size(); ++i) {
    int b = (*map)[i];
    if (!bindings.IsBound(b)) continue;
    values[b] = curves[i].curve.Evaluate(static_cast<float>(t));
    has[b] = 1;
  }
}

void Animator::ApplyPose() {
  const int n = bindings.Count();
  if (n == 0) return;
  for (auto* v : {&poseValues, &sourceValues, &targetValues}) v->assign(n, 0);
  for (auto* h : {&poseHas, &sourceHas, &targetHas}) h->assign(n, 0);
  for (int l = 0; l < LayerCount(); ++l) {
    const LayerPlayback& lp = layers[l];
    if (lp.current.state < 0) continue;
    float weight = l == 0 ? 1.0f : lp.weight;
    if (weight <= 0) continue;
    Sample(l, lp.current, sourceValues, sourceHas);
    if (lp.inTransition) Sample(l, lp.next, targetValues, targetHas);
    float fade = Mathf::Clamp01(lp.progress);
    for (int b = 0; b < n; ++b) {
      bool fromSource = sourceHas[b];
      bool fromTarget = lp.inTransition && targetHas[b];
      if (!fromSource && !fromTarget) continue;
      // What this layer blends over: the layers below, or the value as it stands.
      float below = poseHas[b] ? poseValues[b] : bindings.Read(b);
      float value = sourceValues[b];
      if (lp.inTransition) {
        value = Mathf::LerpUnclamped(fromSource ? sourceValues[b] : below, fromTarget ? targetValues[b] : below, fade);
      }
      poseValues[b] = l == 0 ? value : Mathf::LerpUnclamped(below, value, weight);
      poseHas[b] = 1;
    }
  }
  // A written active flag runs enable hooks, which may rebuild or destroy this animator.
  const unsigned build = bindingsBuild;
  for (int rank = 0; rank <= 2; ++rank) {
    for (int b = 0; b < n; ++b) {
      if (IsDestroyed() || build != bindingsBuild || b >= bindings.Count()) return;
      if (poseHas[b] && AnimatorBindings::WriteRank(bindings.Property(b)) == rank && bindings.IsBound(b)) {
        bindings.Write(b, poseValues[b]);
      }
    }
  }
}

void Animator::FireEvents(const std::shared_ptr<AnimatorController>& playing, bool wasPlaying) {
  if (pendingEvents.empty()) return;
  std::vector<PendingEvent> events = std::move(pendingEvents);
  pendingEvents.clear();
  std::vector<Ref<Component>> receivers;
  for (const PendingEvent& e : events) {
    // A handler may have destroyed, stopped or re-targeted this animator.
    if (IsDestroyed() || !GetNode() || controller != playing) return;
    if (wasPlaying && !IsActiveAndEnabled()) return;
    if (e.layer >= LayerCount() || layers[e.layer].generation != e.generation) continue;
    receivers.clear();
    for (const auto& c : GetNode()->Components()) {
      if (!c->IsDestroyed()) receivers.emplace_back(c.get());
    }
    bool handled = false;
    for (const Ref<Component>& r : receivers) {
      if (Component* c = r.Get()) handled = c->InvokeOperation(e.operation) || handled;
    }
#ifndef NDEBUG
    if (!handled) {
      WarnOnce("event\n" + e.operation,
               "Animator: no component of " + GetNode()->Name() + " handles the event " + e.operation);
    }
#endif
  }
}

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
  if (warned.insert(key).second) Log::Warning(message);
}

}  // namespace Engine
