/*
 * Maps names to shared pools in one static map that the methods reach through Pools(). That
 * function compares the runtime's generation with the one last seen and empties the map when they
 * differ, so pools of an earlier app are dropped on the next access.
 */
#include "engine/pool/pool_registry.h"

#include <cstdint>
#include <map>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/pool/object_pool.h"

namespace Engine {
namespace {
struct Registry {
  std::uint64_t generation = 0;
  std::map<std::string, std::shared_ptr<ObjectPool>> pools;
};

// Pools of an app that has ended hold nothing alive; a new app starts with none.
std::map<std::string, std::shared_ptr<ObjectPool>>& Pools() {
  static Registry registry;
  if (registry.generation != Runtime::Generation()) {
    registry.generation = Runtime::Generation();
    registry.pools.clear();
  }
  return registry.pools;
}
}  // namespace

std::shared_ptr<ObjectPool> PoolRegistry::Create(const std::string& name) {
  auto& pools = Pools();
  if (pools.count(name)) Log::Warning("PoolRegistry: a pool named " + name + " exists already; it is replaced");
  auto pool = ObjectPool::Make(name);
  // Releases the registry's share of an older pool; if nobody else holds it, its destructor
  // destroys its instances here.
  pools[name] = pool;
  return pool;
}

std::shared_ptr<ObjectPool> PoolRegistry::Get(const std::string& name) {
  auto& pools = Pools();
  auto it = pools.find(name);
  return it == pools.end() ? nullptr : it->second;
}

void PoolRegistry::Destroy(const std::shared_ptr<ObjectPool>& pool) {
  if (!pool) return;
  pool->DestroyAll();
  auto& pools = Pools();
  auto it = pools.find(pool->Name());
  if (it != pools.end() && it->second == pool) pools.erase(it);
}

bool PoolRegistry::Destroy(const std::string& name) {
  // This shared_ptr keeps the pool alive through Destroy after its map entry is erased.
  auto pool = Get(name);
  if (!pool) return false;
  Destroy(pool);
  return true;
}

std::size_t PoolRegistry::Count() { return Pools().size(); }

}  // namespace Engine
