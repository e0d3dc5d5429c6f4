// PoolRegistry: the app's object pools by name, one registry per running app. Creating a pool
// under a name that is taken replaces the registry entry (with a warning); the older pool keeps
// working for whoever holds it, and destroying it never removes its successor. Main thread only.
#pragma once
#include <memory>
#include <string>

namespace Engine {

class ObjectPool;

class PoolRegistry {
 public:
  static std::shared_ptr<ObjectPool> Create(const std::string& name);
  // nullptr when no pool has the name.
  static std::shared_ptr<ObjectPool> Get(const std::string& name);
  // Destroys the pool's instances and drops it from the registry when it is the one registered.
  static void Destroy(const std::shared_ptr<ObjectPool>& pool);
  static bool Destroy(const std::string& name);
  static std::size_t Count();
};

}  // namespace Engine
