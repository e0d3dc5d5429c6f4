// ResourceLoaderPooled: a ResourceLoader of node templates that also makes their instances —
// from its object pool for names registered as pooled, else by plain instantiation. The pool is
// made at construction under the given name in the PoolRegistry and destroyed by Clear or with
// the loader. Delete hands an instance back to the pool or destroys it, whichever made it.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "common/resources/resource_loader.h"
#include "engine/core/math.h"
#include "engine/pool/node_template.h"

namespace Engine {
class Node;
class ObjectPool;
}  // namespace Engine

namespace Common {

template <>
struct ResourceTraits<Engine::NodeTemplate> {
  static std::shared_ptr<Engine::NodeTemplate> Load(const std::string& path) {
    return Engine::NodeTemplate::FromCatalog(path);
  }
};

class ResourceLoaderPooled : public ResourceLoader<Engine::NodeTemplate> {
 public:
  explicit ResourceLoaderPooled(std::string poolName);
  ~ResourceLoaderPooled() override;
  ResourceLoaderPooled(const ResourceLoaderPooled&) = delete;
  ResourceLoaderPooled& operator=(const ResourceLoaderPooled&) = delete;

  using ResourceLoader::Add;
  // With `pooled`, instances of the name come from the pool (made on first use, none ahead).
  bool Add(const std::string& name, const std::string& path, bool pooled);

  // An instance at `position` (world) with `rotation` (degrees); under `parent` when given, else
  // a root of the active scene or the pool's root. nullptr for an unknown name or template.
  Engine::Node* Create(const std::string& name, Engine::Vec2 position, float rotation, Engine::Node* parent = nullptr);
  // Nothing for nullptr; negative times count as 0. Pooled instances go back to the pool, others
  // are destroyed — after `time` seconds of game time when above 0.
  void Delete(Engine::Node* instance, float time = 0);

  bool IsPooled(const std::string& name) const { return _pooled.count(name) > 0; }
  const std::shared_ptr<Engine::ObjectPool>& Pool() const { return _pool; }

  void Clear() override;

 private:
  std::string poolName;
  std::map<std::string, bool> _pooled;  // true once the pool has the name's template
  std::shared_ptr<Engine::ObjectPool> _pool;
};

}  // namespace Common
