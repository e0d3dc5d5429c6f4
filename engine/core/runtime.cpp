/*
 * Advances an app one frame at a time, and copies and destroys its nodes. RunFrame moves the
 * clocks, calls phase hooks, component callbacks and routines in a fixed order, and ends with
 * destroys, the scene switch and freeing what was destroyed. Starts, wakes and destroys asked for
 * in between go into queues of Refs, which are looked up again when the queue is worked off.
 * Callbacks find their runtime through the global `current`, which the constructor and RunFrame
 * set and which is put back afterwards.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"

namespace Engine {

namespace detail {
thread_local CloneRemap* activeCloneRemap = nullptr;
}

namespace {
Runtime* current = nullptr;
std::uint64_t generation = 0;
constexpr int kMaxFixedStepsPerFrame = 8;
constexpr int kMaxDestroyPasses = 16;

// Collects old-to-new pairs and the Refs to fix while a tree is copied, then fixes the Refs in one
// go, since a Ref may point to an object that is copied later than its holder.
class CloneRemapTable final : public detail::CloneRemap {
 public:
  void Register(void* ref, void (*fix)(void*, CloneRemap&)) override { fixups[ref] = fix; }
  void Forget(void* ref) override { fixups.erase(ref); }
  Object* Lookup(const Object* original) const override {
    auto it = copies.find(original);
    return it == copies.end() ? nullptr : it->second;
  }
  void Map(const Object* original, Object* copy) { copies[original] = copy; }
  void Apply() {
    // Fixing a Ref assigns it, which does not register again.
    auto pending = std::move(fixups);
    fixups.clear();
    for (auto& [ref, fix] : pending) fix(ref, *this);
  }

 private:
  std::unordered_map<const Object*, Object*> copies;
  std::unordered_map<void*, void (*)(void*, CloneRemap&)> fixups;
};

// `copyRoot` is skipped: a copy made under its own source (or under a node of the source tree)
// is already a child there, and copying it would never end.
void CloneNodes(const Node& source, Node& copy, const Node* copyRoot, CloneRemapTable& table,
                std::vector<std::pair<const Node*, Node*>>& pairs) {
  // Copies nodes without their components; pairs lists each node with its copy, parents first, for
  // Instantiate to fill afterwards.
  table.Map(&source, &copy);
  pairs.emplace_back(&source, &copy);
  for (int i = 0; i < source.ChildCount(); ++i) {
    const Node* child = source.Child(i);
    if (child->IsDestroyed() || child == copyRoot) continue;
    Node* childCopy = Node::Create(child->Name(), &copy);
    childCopy->SetTag(child->Tag());
    childCopy->SetLayer(child->Layer());
    childCopy->Transform().CopyPlacementFrom(child->Transform());
    if (!child->ActiveSelf()) childCopy->SetActive(false);
    CloneNodes(*child, *childCopy, copyRoot, table, pairs);
  }
}
}  // namespace

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options opts) : options(opts) {
  previous = current;
  // Set before the members below are built, so anything they call already finds this runtime.
  current = this;
  ++generation;
  time.fixedDeltaTime = options.fixedDeltaTime;
  time.clock = options.clock;
  time.clockStart = options.clock ? options.clock->Now() : 0;
  routines = std::make_unique<RoutineScheduler>(time);
  scenes = std::make_unique<SceneManager>();
}

Runtime::~Runtime() {
  // Unloading comes while the scheduler still exists, because component teardown may reach it
  // through Current(). Routines left over after that are stopped next, and the graveyards are
  // emptied before the managers go.
  scenes->UnloadAll();
  routines->StopEverything();
  graveyardComponents.clear();
  graveyardNodes.clear();
  scenes.reset();
  routines.reset();
  if (current == this) current = previous;
}

Runtime* Runtime::Current() { return current; }

std::uint64_t Runtime::Generation() { return generation; }

int Runtime::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  int id = nextHookId++;
  phaseHooks.emplace(id, std::make_pair(phase, std::move(hook)));
  return id;
}

void Runtime::RemovePhaseHook(int id) { phaseHooks.erase(id); }

void Runtime::RunPhaseHooks(FramePhase phase) {
  // Works on a list of ids, so a hook may add or remove others: one removed before its turn is
  // skipped, one added waits for the phase's next run. Within a phase, hooks run in the order they
  // were added.
  std::vector<int> ids;
  for (auto& [id, entry] : phaseHooks) {
    if (entry.first == phase) ids.push_back(id);
  }
  for (int id : ids) {
    auto it = phaseHooks.find(id);
    if (it != phaseHooks.end()) it->second.second();
  }
}

void Runtime::QueueStart(Component* component) { pendingStarts.emplace_back(component); }

void Runtime::QueueWake(Node* node) { pendingWakes.emplace_back(node); }

void Runtime::RunStarts() {
  // Index loop: a Start may enable further components, which start in the same pass.
  for (std::size_t i = 0; i < pendingStarts.size(); ++i) {
    Component* c = pendingStarts[i].Get();
    if (!c || c->started || !c->enableNotified || !c->IsActiveAndEnabled()) continue;
    c->started = true;
    c->Start();
  }
  // A component that is notified but not active right now stays queued for a later pass; one whose
  // enableNotified was cleared is dropped and has to be queued anew.
  std::erase_if(pendingStarts, [](const Ref<Component>& ref) {
    Component* c = ref.Get();
    return !c || c->started || !c->enableNotified;
  });
}

void Runtime::CollectBehaviours() {
  behaviours.clear();
  ForEachNode(
      [this](Node& node) {
        for (auto& c : node.components) {
          if (c->started && c->enableNotified && !c->IsDestroyed()) behaviours.push_back(c.get());
        }
      },
      false);
}

void Runtime::ForEachNode(const std::function<void(Node&)>& visit, bool includeInactive) const {
  std::vector<Node*> stack;
  for (Scene* scene : {scenes->ActiveScene(), scenes->PersistentScene()}) {
    if (!scene) continue;
    // Pushed in reverse, so the roots pop in their own order; the children below are handled the
    // same way.
    for (auto it = scene->roots.rbegin(); it != scene->roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      Node* node = stack.back();
      stack.pop_back();
      if (node->IsDestroyed()) continue;
      if (!includeInactive && !node->ActiveInHierarchy()) continue;
      visit(node[0]);
      for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) stack.push_back(it->get());
    }
  }
}

void Runtime::RunFrame(float deltaSeconds) {
  Runtime* saved = current;
  current = this;
  // With the default limit, a 2 s hitch counts as a third of a second.
  float dt = std::clamp(deltaSeconds, 0.0f, options.maximumDeltaTime);
  time.unscaledDeltaTime = dt;
  time.deltaTime = dt * time.timeScale;
  time.time += time.deltaTime;
  time.unscaledTime += dt;
  ++time.frameCount;
  // Wake requests from before this frame are dropped here; those made during it stay for the host
  // to read afterwards.
  awake = false;
  wakeWithin = std::numeric_limits<double>::infinity();

  RunPhaseHooks(FramePhase::Input);

  fixedAccumulator += time.deltaTime;
  int steps = 0;
  float frameDelta = time.deltaTime;
  // With a 0.02 step, 0.05 of scaled time gives two steps and carries 0.01 over. The small
  // tolerance keeps a step that rounding left a hair short.
  while (fixedAccumulator >= time.fixedDeltaTime - 1e-7 && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator -= time.fixedDeltaTime;
    ++steps;
    time.deltaTime = time.fixedDeltaTime;
    RunStarts();
    CollectBehaviours();
    for (Component* c : behaviours) {
      if (!c->IsDestroyed() && c->enableNotified) c->FixedUpdate();
    }
    RunPhaseHooks(FramePhase::FixedStep);
  }
  // Drops the backlog, or one slow frame would load the next ones too: at the defaults a full 1/3
  // s asks for 16 steps, 8 run and about 0.17 s is given up.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator = 0;
  time.deltaTime = frameDelta;

  RunStarts();
  CollectBehaviours();
  for (Component* c : behaviours) {
    if (!c->IsDestroyed() && c->enableNotified) c->Update();
  }
  routines->Resume(RoutineScheduler::Phase::Update);
  RunPhaseHooks(FramePhase::Animate);
  // Gathered anew because updates, routines and animators may have changed what is enabled; a
  // component that is not started yet is left out.
  CollectBehaviours();
  for (Component* c : behaviours) {
    if (!c->IsDestroyed() && c->enableNotified) c->LateUpdate();
  }
  RunPhaseHooks(FramePhase::Render);
  RunPhaseHooks(FramePhase::AfterRender);
  routines->Resume(RoutineScheduler::Phase::EndOfFrame);
  RunPhaseHooks(FramePhase::EndOfFrame);
  ProcessDestroys(true);
  scenes->ProcessPendingSwitch();
  // Cleared before the graveyards, as it holds bare pointers to components that may be freed
  // there.
  behaviours.clear();
  graveyardComponents.clear();
  graveyardNodes.clear();
  current = saved;
}

void Runtime::KeepCurrentAwake() {
  if (current) current->KeepAwake();
}

void Runtime::WakeWithin(double realSeconds) {
  if (realSeconds <= 0) {
    awake = true;
  } else {
    wakeWithin = std::min(wakeWithin, realSeconds);
  }
}

void Runtime::WakeCurrentWithin(double realSeconds) {
  if (current) current->WakeWithin(realSeconds);
}

double Runtime::SecondsUntilNextWake() const {
  if (awake || !pendingStarts.empty() || scenes->Busy()) return 0;
  double soonest = std::min(routines->SecondsUntilDue(), wakeWithin);
  for (const PendingDestroy& pending : pendingDestroys) {
    // A destroy due in 1 s of game time is 0.5 real seconds away at a time scale of 2; at 0 it is
    // not counted, since game time stands still.
    if (time.timeScale > 0) soonest = std::min(soonest, (pending.when - time.time) / time.timeScale);
  }
  return std::max(0.0, soonest);
}

// Just queues the object: with a delay of 0 or less it goes when ProcessDestroys next runs, at the
// end of the frame. The delay is game time, so it stretches with the time scale.
void Runtime::Destroy(Object* object, float delay) {
  if (!object || object->IsDestroyed()) return;
  pendingDestroys.push_back({Ref<Object>(object), time.time + std::max(0.0f, delay)});
}

void Runtime::DestroyImmediate(Object* object) {
  if (!object || object->IsDestroyed()) return;
  if (auto* node = dynamic_cast<Node*>(object)) {
    Lifecycle::DestroyNode(*node);
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    Lifecycle::DestroyComponent(*component);
  }
}

void Runtime::ProcessDestroys(bool dueOnly) {
  // Repeated: a release hook that asks for another destroy still gets it done this frame. The
  // bound keeps a hook that keeps asking from hanging the frame; the rest waits a frame.
  for (int pass = 0; pass < kMaxDestroyPasses; ++pass) {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& pending : pendingDestroys) {
      // The same tolerance as timed waits: a float delay must not slip a frame.
      if (!dueOnly || pending.when <= time.time + 1e-6) {
        due.push_back(std::move(pending));
      } else {
        later.push_back(std::move(pending));
      }
    }
    // The rest goes back before the due ones are destroyed, so requests made by release hooks land
    // in this list for the next pass.
    pendingDestroys = std::move(later);
    if (due.empty()) return;
    for (auto& pending : due) {
      if (Object* object = pending.object.Get()) DestroyImmediate(object);
    }
  }
}

void Runtime::EndDeferredHooks() {
  if (deferredHooks == 0) return;
  if (--deferredHooks > 0) return;
  // Taken out first: a hook that instantiates wakes its own copy inside that call and must not
  // wake the rest of this batch early.
  std::vector<Ref<Node>> batch;
  batch.swap(pendingWakes);
  for (Ref<Node>& ref : batch) {
    Node* node = ref.Get();
    if (node && node->ActiveInHierarchy()) Lifecycle::WakeComponents(*node);
  }
}

void Runtime::WakeNow(Node* node) {
  if (node && !node->IsDestroyed() && node->ActiveInHierarchy()) Lifecycle::WakeComponents(*node);
}

void Runtime::MoveRootToScene(Node* root, Scene* scene) {
  Scene* from = root->scene;
  auto it = std::find_if(from->roots.begin(), from->roots.end(),
                         [&](const std::unique_ptr<Node>& n) { return n.get() == root; });
  if (it == from->roots.end()) return;
  // Ownership is taken out before the erase, so the node outlives its slot in the old list.
  std::unique_ptr<Node> held = std::move(*it);
  from->roots.erase(it);
  scene->roots.push_back(std::move(held));
  std::vector<Node*> stack{root};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    n->scene = scene;
    n->persistent = scene == scenes->PersistentScene();
    for (auto& c : n->children) stack.push_back(c.get());
  }
}

Node* Runtime::Instantiate(const Node* source, Node* parent, bool worldPositionStays) {
  if (!source || source->IsDestroyed()) {
    Log::Warning("Instantiate: the source node is gone");
    return nullptr;
  }
  // Holds back the wake-ups until the components are attached and their Refs point into the copy.
  // Inside an outer deferral, the copy is returned still unwoken.
  BeginDeferredHooks();
  CloneRemapTable table;
  Node* copy = Node::Create(source->Name(), parent);
  copy->SetTag(source->Tag());
  copy->SetLayer(source->Layer());
  copy->Transform().CopyPlacementFrom(source->Transform());
  // Overrides the local placement just copied, so the copy stays where the source is even under
  // another parent.
  if (worldPositionStays) copy->Transform().SetWorldMatrix(source->Transform().WorldMatrix());
  if (!source->ActiveSelf()) copy->SetActive(false);
  std::vector<std::pair<const Node*, Node*>> pairs;
  CloneNodes(*source, *copy, copy, table, pairs);

  for (auto& [from, to] : pairs) {
    for (auto& component : from->components) {
      if (component->IsDestroyed()) continue;
      if (!component->cloner) {
        Log::Warning("Instantiate: " + component->TypeName() + " cannot be copied; left out");
        continue;
      }
      // Only the copy constructor runs with the remap active: any other Ref copied or moved
      // meanwhile (the runtime's own queues growing) would be registered and remapped too.
      detail::activeCloneRemap = &table;
      std::unique_ptr<Component> clone = component->cloner(*component);
      detail::activeCloneRemap = nullptr;
      table.Map(component.get(), clone.get());
      to->Attach(std::move(clone));
    }
  }
  // Has to follow the whole loop, as a Ref in the first component may point to the last, and
  // precede the wake-up below, whose hooks may use it.
  table.Apply();
  EndDeferredHooks();
  return copy;
}

void Runtime::SetPaused(bool value) {
  if (paused == value) return;
  paused = value;
  // Refs, since a hook may destroy components further down the list. RunFrame itself does not
  // check paused.
  std::vector<Ref<Component>> targets;
  ForEachNode([&](Node& node) {
    for (auto& c : node.components) {
      if (c->awoken && !c->IsDestroyed()) targets.emplace_back(c.get());
    }
  });
  for (auto& ref : targets) {
    if (Component* c = ref.Get()) c->OnApplicationPause(value);
  }
}

void Runtime::Quit() {
  quitRequested = true;
  if (quitHooksRan) return;
  // Set before the hooks run, so a hook that calls Quit does not start them again. RequestQuit
  // leaves this unset, so a later Quit still runs them.
  quitHooksRan = true;
  std::vector<Ref<Component>> targets;
  ForEachNode([&](Node& node) {
    for (auto& c : node.components) {
      if (c->awoken && !c->IsDestroyed()) targets.emplace_back(c.get());
    }
  });
  for (auto& ref : targets) {
    if (Component* c = ref.Get()) c->OnApplicationQuit();
  }
}

}  // namespace Engine
