// ResourceLoader<T>: a keyed, lazily filled cache of packaged assets. Names are registered with
// asset paths once; the asset is loaded on the first request for its name and kept — a failed
// load is kept as nullptr and never retried. A name registers once: a second Add of it is
// refused with an error and the first path stays. Main thread only.
// Loading goes through ResourceTraits<T>::Load, which asks the AssetCatalog unless a kind of
// asset specialises it.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/core/asset_catalog.h"

namespace Common {

template <class T>
struct ResourceTraits {
  static std::shared_ptr<T> Load(const std::string& path) { return Engine::AssetCatalog::Instance().Load<T>(path); }
};

template <class T>
class ResourceLoader {
 public:
  using Pointer = std::shared_ptr<T>;

  ResourceLoader() = default;
  virtual ~ResourceLoader() = default;
  ResourceLoader(const ResourceLoader&) = default;
  ResourceLoader& operator=(const ResourceLoader&) = default;

  // False (and the error) when the name is registered already.
  bool Add(const std::string& name, const std::string& path) {
    if (!_stringResourcesPath.emplace(name, path).second) {
      Engine::Log::Error("ResourceLoader already has string key " + name);
      return false;
    }
    return true;
  }
  // Every pair of an ordered map, in its order; a duplicate is refused on its own and the rest still register.
  bool Add(const std::vector<std::pair<std::string, std::string>>& resourcesPath) {
    bool all = true;
    for (const auto& [name, path] : resourcesPath) all = Add(name, path) && all;
    return all;
  }

  bool Contains(const std::string& name) const { return _stringResourcesPath.count(name) > 0; }
  // The registered path, "" for an unknown name.
  std::string PathOf(const std::string& name) const {
    auto it = _stringResourcesPath.find(name);
    return it == _stringResourcesPath.end() ? std::string() : it->second;
  }

  // nullptr and the warning "ResourceLoader does not have string key {0}" for an unknown name.
  Pointer GetObjectByName(const std::string& name) {
    auto path = _stringResourcesPath.find(name);
    if (path == _stringResourcesPath.end()) {
      Engine::Log::Warning("ResourceLoader does not have string key " + name);
      return nullptr;
    }
    auto loaded = _loadedObjects.find(name);
    if (loaded != _loadedObjects.end()) return loaded->second;
    Pointer asset = ResourceTraits<T>::Load(path->second);
    _loadedObjects.emplace(name, asset);
    return asset;
  }
  Pointer operator[](const std::string& name) { return GetObjectByName(name); }

  std::size_t Count() const { return _stringResourcesPath.size(); }

  virtual void Clear() {
    _stringResourcesPath.clear();
    _loadedObjects.clear();
  }

 protected:
  std::map<std::string, std::string> _stringResourcesPath;
  std::map<std::string, Pointer> _loadedObjects;
};

}  // namespace Common
