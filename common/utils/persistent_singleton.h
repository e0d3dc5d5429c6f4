// PersistentSingleton<T>: the base of the app-wide services. Instance() finds the live T or
// makes a node named after T under the persistent root node "Brindle"; after the instance was
// destroyed (the app is closing) it returns nullptr and makes nothing, so release hooks test
// IsAlive() first. A T placed under another node in a scene stays where it is.
#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace Common::Utils {

namespace detail {
Engine::Node* PersistentParentNode(const char* companyName);
std::string BareClassName(const std::type_info& type);
}  // namespace detail

template <class T>
class PersistentSingleton : public Engine::Component {
 public:
  static constexpr const char* COMPANY_NAME = "Brindle";

  static T* Instance() {
    ResetForNewApp();
    if (!lockAlive) return nullptr;
    std::lock_guard lock(Mutex());
    if (!_instance.Get()) {
      Engine::Runtime* runtime = Engine::Runtime::Current();
      if (!runtime) return nullptr;
      if (T* found = runtime->FindComponent<T>()) {
        _instance = found;
      } else {
        Engine::Node* node = Engine::Node::Create(detail::BareClassName(typeid(T)));
        node->AddComponent<T>();
        // Inside a scene build the hooks wait for the whole tree; a service asked for must work now.
        runtime->WakeNow(node);
      }
    }
    return _instance.Get();
  }
  static bool IsAlive() {
    ResetForNewApp();
    return _instance.Get() != nullptr;
  }

 protected:
  virtual void OnCreate() {}
  virtual void OnReleaseResource() {}

  void Awake() override {
    ResetForNewApp();
    _instance = static_cast<T*>(this);
    Engine::Node* node = GetNode();
    if (!node->Parent()) node->SetParent(detail::PersistentParentNode(COMPANY_NAME), false);
    OnCreate();
  }
  void OnDestroy() override {
    // An instance of an app that is already gone must not close the next app's singleton.
    if (_instance.Get() == this && generation == Engine::Runtime::Generation()) {
      lockAlive = false;
      _instance.Reset();
    }
    OnReleaseResource();
  }

 private:
  // Recursive: a singleton's OnCreate may ask for its own Instance().
  static std::recursive_mutex& Mutex() {
    static std::recursive_mutex mutex;
    return mutex;
  }
  static void ResetForNewApp() {
    std::uint64_t now = Engine::Runtime::Generation();
    if (generation != now) {
      generation = now;
      lockAlive = true;
      _instance.Reset();
    }
  }

  static inline Engine::Ref<T> _instance;
  static inline bool lockAlive = true;  // false once the instance was destroyed
  static inline std::uint64_t generation = 0;
};

}  // namespace Common::Utils
