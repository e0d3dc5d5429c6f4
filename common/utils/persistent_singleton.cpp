/*
 * Finds or makes the root node that singletons are placed under, and derives the name for a
 * singleton's new node.
 */
#include "common/utils/persistent_singleton.h"

namespace Common::Utils::detail {

Engine::Node* PersistentParentNode(const char* companyName) {
  Engine::Runtime* runtime = Engine::Runtime::Current();
  Engine::Scene* persistent = runtime->Scenes().PersistentScene();
  if (Engine::Node* existing = persistent->FindRoot(companyName)) return existing;
  // A root of that name in the active scene is adopted and made persistent, which avoids a second
  // one.
  if (Engine::Node* inScene = runtime->Scenes().ActiveScene()->FindRoot(companyName)) {
    Engine::DontDestroyOnLoad(inScene);
    return inScene;
  }
  Engine::Node* parent = Engine::Node::Create(companyName);
  Engine::DontDestroyOnLoad(parent);
  return parent;
}

std::string BareClassName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence the free below, which also accepts the
  // null of a failure.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // Common::Utils::CheckInternetService becomes CheckInternetService.
  std::size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace Common::Utils::detail
