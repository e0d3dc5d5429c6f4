/*
 * Creates node instances by name, from an object pool or as plain copies, and takes them back.
 * _pooled remembers which names use the pool and whether it already has their template, which
 * Create supplies on first use. Delete asks the pool whether it owns the instance, so callers need
 * not know how it was made.
 */
#include "common/resources/resource_loader_pooled.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/pool/object_pool.h"
#include "engine/pool/pool_registry.h"

namespace Common {

// poolName is declared before _pool, so it is already set when PoolRegistry::Create reads it.
ResourceLoaderPooled::ResourceLoaderPooled(std::string name)
    : poolName(std::move(name)), _pool(Engine::PoolRegistry::Create(poolName)) {}

ResourceLoaderPooled::~ResourceLoaderPooled() { Engine::PoolRegistry::Destroy(_pool); }

bool ResourceLoaderPooled::Add(const std::string& name, const std::string& path, bool pooled) {
  // A refused duplicate leaves the pooling choice of the first registration unchanged.
  if (!Add(name, path)) return false;
  if (pooled) _pooled[name] = false;
  return true;
}

Engine::Node* ResourceLoaderPooled::Create(const std::string& name, Engine::Vec2 position, float rotation,
                                           Engine::Node* parent) {
  std::shared_ptr<Engine::NodeTemplate> source = GetObjectByName(name);
  if (!source) return nullptr;
  auto pooled = _pooled.find(name);
  if (pooled != _pooled.end()) {
    // After a Clear the loader is still usable; its pool comes back under the same name.
    if (!_pool) _pool = Engine::PoolRegistry::Create(poolName);
    if (!pooled->second) {
      _pool->Prepare(source, 0);
      pooled->second = true;
    }
    return _pool->Spawn(source, position, rotation, parent);
  }
  // The copy's hooks wait until it stands where it was asked for, as pooled instances do.
  Engine::Runtime* runtime = Engine::Runtime::Current();
  if (runtime) runtime->BeginDeferredHooks();
  Engine::Node* node = source->Instantiate(parent);
  if (node) {
    node->Transform().SetPosition(position);
    node->Transform().SetRotation(rotation);
  }
  if (runtime) runtime->EndDeferredHooks();
  return node;
}

void ResourceLoaderPooled::Delete(Engine::Node* instance, float time) {
  if (!instance) return;
  time = std::max(0.0f, time);
  if (_pool && _pool->Owns(instance)) {
    _pool->Despawn(instance, time);
    return;
  }
  Engine::Destroy(instance, time);
}

// The names go too and must be added again before Create can find them. The flags are dropped with
// the pool because a new pool has none of the templates.
void ResourceLoaderPooled::Clear() {
  Engine::PoolRegistry::Destroy(_pool);
  _pool.reset();
  _pooled.clear();
  ResourceLoader::Clear();
}

}  // namespace Common
