/*
 * Checks a component's state and hands the work on: hook calls go to Lifecycle, routines to the
 * current Runtime. The enabled flag alone runs no hook, because the node must be active in the
 * hierarchy too. Without a runtime no routine starts, and stopping one does nothing.
 */
#include "engine/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"

namespace Engine {

// The node pointer and the awoken, started and enableNotified flags keep their defaults, so a copy
// counts as never woken.
Component::Component(const Component& other) : Object(other), enabled(other.enabled), cloner(other.cloner) {}

Component::~Component() = default;

RectTransform& Component::Transform() const { return node->Transform(); }

void Component::SetEnabled(bool value) {
  if (enabled == value || IsDestroyed()) return;
  enabled = value;
  // On an inactive node only the flag changes; WakeComponents reads it when the node becomes
  // active.
  if (!node || !node->ActiveInHierarchy()) return;
  if (value) {
    Runtime* runtime = Runtime::Current();
    // While hooks are deferred, a component that has not woken yet is queued through its node, so
    // neither Awake nor OnEnable runs inside this call.
    if (!awoken && runtime && runtime->HooksDeferred()) {
      runtime->QueueWake(node);
      return;
    }
    Lifecycle::Wake(*this);
    Lifecycle::Enable(*this);
  } else {
    Lifecycle::Disable(*this);
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled && node && node->ActiveInHierarchy() && !IsDestroyed();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  Runtime* runtime = Runtime::Current();
  if (!runtime || !node || !node->ActiveInHierarchy() || IsDestroyed()) {
    Log::Warning("StartRoutine: " + TypeName() + " cannot start a routine while its node is inactive");
    return {};
  }
  return runtime->Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (Runtime* runtime = Runtime::Current()) runtime->Routines().Stop(handle.Id());
}

void Component::StopAllRoutines() {
  if (Runtime* runtime = Runtime::Current()) runtime->Routines().StopAll(this);
}

bool Component::InvokeOperation(const std::string&) { return false; }

float* Component::FloatField(const std::string&) { return nullptr; }

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  // Keeps what follows the last "::", so "Engine::ConsoleOverlay" becomes "ConsoleOverlay".
  std::size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace Engine
