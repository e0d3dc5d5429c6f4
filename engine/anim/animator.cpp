/*
 * Keeps one animator's own state for a controller: parameter values, a playback record per layer
 * and the bindings to nodes. Setters and play calls first bring that state in line with the
 * controller's revision, then look up names in it; a failed lookup warns once and changes nothing.
 * Getters do not synchronise, so they check their indices against the controller instead. Enabling
 * restarts the layers, resolves the bindings and joins the current runtime's registry, which
 * disabling or destruction leaves again.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/anim/animator_registry.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"

namespace Engine {

namespace {
// Normalised time of a pose clip (no length) and of a state without a clip.
constexpr double kMinClipLength = 1.0 / 60.0;
constexpr double kEmptyStateLength = 1.0;
// The name getters return references, so their empty result needs a string that outlives the call.
const std::string kNoName;
}  // namespace

Animator::Animator(std::shared_ptr<AnimatorController> value) : controller(std::move(value)) {}

// The copy takes over parameter values, layer positions and sync marks, but not the registry link
// or the record of given warnings. It therefore joins a registry through its own OnEnable and may
// repeat a warning.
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
  // Targets resolved for the source belong to its nodes; the copy has to find those of its own
  // tree, which OnEnable does.
  bindings.ForgetTargets();
}

// The registry is held weakly and may already be gone, in which case lock gives null. After
// OnDisable the link is empty, so the animator is not removed twice.
Animator::~Animator() {
  if (auto r = registry.lock()) r->Remove(this);
}

// Emptying both lists makes the sync treat each parameter and layer as new, so nothing carries
// over from the old controller. The bindings are only marked stale here and are rebuilt by the
// next SyncBindings.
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
  // Starts behind the values already held, so those survive when the controller gains parameters:
  // with 2 held and 5 declared, indices 2 to 4 receive defaults.
  for (std::size_t i = parameters.size(); i < declared.size(); ++i) parameters.push_back(declared[i].defaultValue);
  std::size_t known = layers.size();
  layers.resize(controller->LayerCount());
  for (std::size_t l = 0; l < layers.size(); ++l) {
    const AnimatorLayer& data = controller->Layer(static_cast<int>(l));
    int stateCount = static_cast<int>(data.States().size());
    // Only new layers take the declared weight; one set through SetLayerWeight survives a
    // controller change.
    if (l >= known) layers[l].weight = data.Weight();
    // A layer restarts if it is new, has no current state, or points at a state index past the end
    // of the list. Other layers keep their position through the change.
    if (l >= known || layers[l].current.state >= stateCount || layers[l].next.state >= stateCount ||
        layers[l].current.state < 0) {
      ResetLayer(static_cast<int>(l));
    }
  }
  parametersSynced = true;
  parametersRevision = controller->Revision();
}

// Gives -1 for an unknown name or a wrong type, on which setters write nothing and getters read 0
// or false. The warning key joins operation and name, so SetBool and GetBool on the same bad name
// each warn once.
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
  // Reached from const getters that cannot synchronise: a parameter declared since the last sync
  // has no value here yet, so its declared default stands in.
  if (p < static_cast<int>(parameters.size())) return parameters[p];
  return controller ? controller->Parameters()[p].defaultValue : 0;
}

// The sync has to come first, because ParameterFor returns an index into the controller's current
// list and the write below needs a slot for it. The other setters depend on the same order.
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
  // The first layer reports full weight whatever SetLayerWeight stored for it.
  return layer == 0 ? 1.0f : layers[layer].weight;
}

void Animator::ResetLayers() {
  for (int l = 0; l < LayerCount(); ++l) ResetLayer(l);
}

// Puts the layer at the start of its default state and drops a running transition, but leaves its
// weight alone. The generation grows here and in Play, so a number noted before a restart no
// longer matches. The controller must be set.
void Animator::ResetLayer(int l) {
  LayerPlayback& lp = layers[l];
  lp.current = Cursor{controller->Layer(l).DefaultState(), 0, 0, true};
  lp.next = Cursor{};
  lp.inTransition = false;
  lp.progress = 0;
  ++lp.generation;
}

// The result is above zero in each case, which NormalizedTime needs for its division. The caller
// must pass a valid state and layer, since neither is checked here.
double Animator::StateLength(int state, int layer) const {
  const AnimationClip* clip = controller->Layer(layer).States()[state].clip.get();
  if (!clip) return kEmptyStateLength;
  return std::max<double>(clip->Length(), kMinClipLength);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  SyncParameters();
  // The layer is checked before the controller is asked, so a bad layer ends in the same warning
  // as an unknown state and playback goes on unchanged.
  int index = layer >= 0 && layer < LayerCount() ? controller->Layer(layer).StateIndex(state) : -1;
  if (index < 0) {
    WarnOnce("Play\n" + std::string(state), "Animator.Play: no state '" + std::string(state) + "' in layer " +
                                                std::to_string(layer));
    return;
  }
  LayerPlayback& lp = layers[layer];
  // Turns the normalised start into clip time: 0.5 in a 2-second clip starts at 1. Negative values
  // start at 0, and values above 1 are not wrapped here.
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

// Looks at the current state, not at the target of a running transition, which NextStateName
// gives. Where there is no current state, an empty name matches.
bool Animator::IsInState(int layer, std::string_view state) const { return CurrentStateName(layer) == state; }

const std::string& Animator::CurrentStateName(int layer) const {
  // The playback list and the controller can differ in length until the next sync, so the layer is
  // checked against both and the state index against the current list.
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
  // With a clip of 2 seconds, a time of 1.5 gives 0.75.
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
    // Enabling starts each layer over, while parameter values set earlier are kept.
    ResetLayers();
    SyncBindings();
    bindings.ResolveAll(*GetNode());
  }
  // Without a current runtime the animator stays unregistered, and the later removals find nothing
  // to do.
  if (auto r = detail::AnimatorRegistry::ForCurrentRuntime()) {
    r->Add(this);
    registry = r;
  }
}

void Animator::OnDisable() {
  if (auto r = registry.lock()) r->Remove(this);
  registry.reset();
}

// A matching revision is not enough: a state's clip without a curve map also forces a rebuild. The
// controller must be set, which both callers check.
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

// Both syncs come first because the steps after them need layers and bindings that match the
// controller. The targets are then looked up afresh, defaults restored and layers restarted;
// parameter values stay as they are.
void Animator::Rebind() {
  if (!controller || !GetNode()) return;
  SyncParameters();
  SyncBindings();
  bindings.ResolveAllFresh(*GetNode());
  bindings.RestoreDefaults();
  ResetLayers();
}

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
  // The insert succeeds only for a new key, which limits each key to one message per animator.
  // Const getters report through here too, so the set must stay mutable.
  if (warned.insert(key).second) Log::Warning(message);
}

}  // namespace Engine
