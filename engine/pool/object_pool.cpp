/*
 * Keeps a record of each made node in one map and a list of idle references for each template.
 * Spawn pops an idle node or makes one and marks it spawned; Despawn puts it back, either at once
 * or through the delayed list that the PoolClock on the root drains from its Update. Nodes can
 * vanish with their scene, so Prepare, Spawn and DespawnAll prune dead references before they use
 * the lists.
 */
#include "engine/pool/object_pool.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/pool/node_template.h"

namespace Engine {

// Lives on the pool's root and runs the delayed despawns; it outlives neither the root nor the
// pool, which it only reaches through a weak pointer.
class PoolClock : public Component {
 public:
  explicit PoolClock(std::weak_ptr<ObjectPool> pool) : pool(std::move(pool)) {}

 protected:
  void Update() override {
    if (auto owner = pool.lock()) owner->DespawnDue(Time::TimeSinceStartup());
  }

 private:
  std::weak_ptr<ObjectPool> pool;
};

namespace {
// Hooks of new or reactivated instances wait until the instance is placed.
class DeferHooks {
 public:
  // Remembered so that the end call goes to the same runtime that got the begin call.
  DeferHooks() : runtime(Runtime::Current()) {
    if (runtime) runtime->BeginDeferredHooks();
  }
  ~DeferHooks() {
    if (runtime) runtime->EndDeferredHooks();
  }
  DeferHooks(const DeferHooks&) = delete;
  DeferHooks& operator=(const DeferHooks&) = delete;

 private:
  Runtime* runtime;
};

// Slack in seconds, so that rounding in start time plus delay does not push a despawn to the next
// update.
constexpr double kDueEpsilon = 1e-6;
}  // namespace

std::shared_ptr<ObjectPool> ObjectPool::Make(std::string name) { return std::make_shared<ObjectPool>(Key{}, std::move(name)); }

ObjectPool::ObjectPool(Key, std::string poolName) : name(std::move(poolName)) {}

ObjectPool::~ObjectPool() { DestroyAll(); }

Node* ObjectPool::EnsureRoot() {
  if (Node* existing = root.Get()) return existing;
  if (!Runtime::Current()) return nullptr;
  // The old root went with its scene, and the idle instances with it.
  Prune();
  Node* made = Node::Create(name);
  // weak_from_this gives a usable pointer here only because Make puts the pool in a shared_ptr.
  made->AddComponent<PoolClock>(weak_from_this());
  root = made;
  return made;
}

// Templates match by pointer, so two handles made from one path get separate entries. The returned
// reference lasts only until another entry is added, since push_back can move the vector.
ObjectPool::Entry& ObjectPool::EntryFor(const std::shared_ptr<NodeTemplate>& source) {
  for (Entry& entry : entries) {
    if (entry.source == source) return entry;
  }
  entries.push_back(Entry{source, {}});
  return entries.back();
}

const ObjectPool::Entry* ObjectPool::FindEntry(const NodeTemplate* source) const {
  for (const Entry& entry : entries) {
    if (entry.source.get() == source) return &entry;
  }
  return nullptr;
}

bool ObjectPool::IsPrepared(const NodeTemplate* source) const { return FindEntry(source) != nullptr; }

// Removes dead nodes but no entries, so the Entry reference held by Prepare or Spawn stays valid
// when EnsureRoot prunes during MakeInstance.
void ObjectPool::Prune() {
  std::erase_if(instances, [](const auto& item) { return !item.second.node.Get(); });
  for (Entry& entry : entries) {
    std::erase_if(entry.idle, [](const Ref<Node>& node) { return !node.Get(); });
  }
}

Node* ObjectPool::MakeInstance(Entry& entry) {
  Node* parent = EnsureRoot();
  if (!parent) return nullptr;
  Node* node = entry.source->Instantiate(parent);
  if (!node) return nullptr;
  // The raw source pointer stays valid because the entry owns the template and entries are not
  // removed while the pool lives.
  instances[node->InstanceId()] = Instance{node, entry.source.get(), false, 0};
  return node;
}

void ObjectPool::Prepare(const std::shared_ptr<NodeTemplate>& source, int count) {
  if (!source) return;
  Prune();
  Entry& entry = EntryFor(source);
  // A copy may come out active; with hooks deferred it is switched off before they can run.
  DeferHooks defer;
  // Only idle instances count: with 2 idle and 3 spawned, a count of 5 makes 3 more.
  while (static_cast<int>(entry.idle.size()) < count) {
    Node* node = MakeInstance(entry);
    if (!node) return;
    node->SetActive(false);
    entry.idle.emplace_back(node);
  }
}

Node* ObjectPool::Spawn(const std::shared_ptr<NodeTemplate>& source, Vec2 position, float rotation, Node* parent) {
  if (!source) return nullptr;
  Prune();
  Entry& entry = EntryFor(source);
  DeferHooks defer;
  Node* node = nullptr;
  if (!entry.idle.empty()) {
    // Prune ran above, so the last idle reference is live.
    node = entry.idle.back().Get();
    entry.idle.pop_back();
  } else {
    node = MakeInstance(entry);
  }
  if (!node) return nullptr;
  Instance& instance = instances[node->InstanceId()];
  instance.spawned = true;
  // A delayed despawn queued at generation 1 no longer matches once this makes it 2.
  ++instance.generation;
  if (parent && node->Parent() != parent) node->SetParent(parent, false);
  // The parent is set first, so the world position and rotation apply under the final parent;
  // activation comes last, so the hooks see the node in place.
  node->Transform().SetPosition(position);
  node->Transform().SetRotation(rotation);
  node->SetActive(true);
  return node;
}

bool ObjectPool::Owns(const Node* instance) const {
  if (!instance) return false;
  auto it = instances.find(instance->InstanceId());
  return it != instances.end() && it->second.node.Get() == instance;
}

bool ObjectPool::IsSpawned(const Node* instance) const {
  return Owns(instance) && instances.at(instance->InstanceId()).spawned;
}

void ObjectPool::ReturnToIdle(Instance& instance) {
  Node* node = instance.node.Get();
  if (!node || !instance.spawned) return;
  // Cleared before SetActive, so a second Despawn of the node during its deactivation stops at the
  // check above and cannot list it as idle twice.
  instance.spawned = false;
  node->SetActive(false);
  Node* home = EnsureRoot();
  if (home && node->Parent() != home) node->SetParent(home, false);
  for (Entry& entry : entries) {
    if (entry.source.get() == instance.source) entry.idle.emplace_back(node);
  }
}

void ObjectPool::Despawn(Node* instanceNode, float delay) {
  if (!instanceNode) return;
  if (!Owns(instanceNode)) {
    Log::Warning("ObjectPool " + name + ": " + instanceNode->Name() + " was not spawned by this pool");
    return;
  }
  Instance& instance = instances.at(instanceNode->InstanceId());
  if (!instance.spawned) return;
  if (delay > 0) {
    // The node stays active and spawned until then. Several delays may be queued; the first to
    // fall due returns it and the others find it idle.
    delayed.push_back({instanceNode, instance.generation, Time::TimeSinceStartup() + static_cast<double>(delay)});
    return;
  }
  ReturnToIdle(instance);
}

void ObjectPool::DespawnDue(double now) {
  if (delayed.empty()) return;
  std::vector<DelayedDespawn> due;
  std::vector<DelayedDespawn> later;
  for (DelayedDespawn& item : delayed) (item.due <= now + kDueEpsilon ? due : later).push_back(std::move(item));
  // Stored before the due items run, so a delayed despawn queued by a hook in the loop below joins
  // this list and is not lost.
  delayed = std::move(later);
  for (DelayedDespawn& item : due) {
    Node* node = item.node.Get();
    if (!node || !Owns(node)) continue;
    Instance& instance = instances.at(node->InstanceId());
    if (instance.generation == item.generation) ReturnToIdle(instance);
  }
}

void ObjectPool::DespawnAll() {
  // Done before the loop because ReturnToIdle calls EnsureRoot too, and a root missing there would
  // prune the map while it is being iterated.
  EnsureRoot();
  Prune();
  delayed.clear();
  for (auto& [id, instance] : instances) ReturnToIdle(instance);
}

int ObjectPool::SpawnedCount(const NodeTemplate* source) const {
  return static_cast<int>(std::count_if(instances.begin(), instances.end(), [&](const auto& item) {
    return item.second.source == source && item.second.spawned && item.second.node.Get();
  }));
}

int ObjectPool::IdleCount(const NodeTemplate* source) const {
  const Entry* entry = FindEntry(source);
  if (!entry) return 0;
  // Counts live references, not the list's size, since dead ones stay listed until the next Prune.
  return static_cast<int>(
      std::count_if(entry->idle.begin(), entry->idle.end(), [](const Ref<Node>& node) { return node.Get(); }));
}

void ObjectPool::DestroyAll() {
  // Spawned nodes can sit under a caller's parent, so destroying the root alone would miss them.
  for (auto& [id, instance] : instances) {
    if (Node* node = instance.node.Get()) Destroy(node);
  }
  if (Node* node = root.Get()) Destroy(node);
  instances.clear();
  delayed.clear();
  // The entries themselves stay, so the templates still count as prepared.
  for (Entry& entry : entries) entry.idle.clear();
  root.Reset();
}

}  // namespace Engine
