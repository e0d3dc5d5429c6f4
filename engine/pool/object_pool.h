// ObjectPool: reusable instances of node templates. Spawn takes an idle instance of the template
// (or makes one) and places it at a world position and rotation before its hooks run; Despawn
// deactivates it and keeps it for the next Spawn, at once or after a delay of game time.
// Instances live under the pool's root node in the active scene: a scene load destroys them with
// the scene and the pool starts over. Hold spawned instances as Ref<Node>. Main thread only.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Engine {

class Node;
class NodeTemplate;

class ObjectPool : public std::enable_shared_from_this<ObjectPool> {
 public:
  static std::shared_ptr<ObjectPool> Make(std::string name);
  ~ObjectPool();  // destroys every instance it made
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  const std::string& Name() const { return name; }

  // Makes the template's entry and tops its idle instances up to `count` (made inactive, so
  // their create hooks wait for their first spawn).
  void Prepare(const std::shared_ptr<NodeTemplate>& source, int count = 0);
  bool IsPrepared(const NodeTemplate* source) const;

  // An active instance at `position` (world) with `rotation` (world degrees), under `parent` or
  // else under the pool's root. Prepares the template on first use; nullptr when it makes nothing.
  Node* Spawn(const std::shared_ptr<NodeTemplate>& source, Vec2 position, float rotation, Node* parent = nullptr);

  // Made by this pool (spawned or idle).
  bool Owns(const Node* instance) const;
  // Made by this pool and out, not yet despawned (a delayed despawn still counts as out).
  bool IsSpawned(const Node* instance) const;

  // Back to the idle list, after `delay` seconds of game time when above 0. Despawning an idle
  // instance does nothing; a node the pool did not make is refused with a warning. A delayed
  // despawn is dropped when the instance was despawned and spawned again meanwhile.
  void Despawn(Node* instance, float delay = 0);
  void DespawnAll();

  int SpawnedCount(const NodeTemplate* source) const;
  int IdleCount(const NodeTemplate* source) const;
  // Destroys every instance and the root; the pool stays usable and starts over.
  void DestroyAll();

  // The pool's root node, made on first need; nullptr before that.
  Node* Root() const { return root.Get(); }

 private:
  friend class PoolClock;
  struct Key {};

 public:
  ObjectPool(Key, std::string name);

 private:
  struct Instance {
    Ref<Node> node;
    const NodeTemplate* source = nullptr;
    bool spawned = false;
    std::uint32_t generation = 0;  // counts spawns, so a stale delayed despawn is recognised
  };
  struct Entry {
    std::shared_ptr<NodeTemplate> source;
    std::vector<Ref<Node>> idle;
  };
  struct DelayedDespawn {
    Ref<Node> node;
    std::uint32_t generation;
    double due;
  };

  Node* EnsureRoot();
  Entry& EntryFor(const std::shared_ptr<NodeTemplate>& source);
  const Entry* FindEntry(const NodeTemplate* source) const;
  Node* MakeInstance(Entry& entry);
  void ReturnToIdle(Instance& instance);
  void Prune();
  void DespawnDue(double now);

  std::string name;
  Ref<Node> root;
  std::vector<Entry> entries;
  std::map<std::uint64_t, Instance> instances;  // by the node's instance id
  std::vector<DelayedDespawn> delayed;
};

}  // namespace Engine
