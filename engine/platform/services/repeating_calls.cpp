/*
 * Runs named timers as routines on the owning component. Both Start overloads wrap their work in a
 * function returning whether to go on, and Launch hands it to the Repeat coroutine and files the
 * handle under the name.
 */
#include "engine/platform/services/repeating_calls.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace Engine::Platform {
namespace {

double GameTime() {
  Runtime* runtime = Runtime::Current();
  return runtime ? runtime->TimeState().time : 0.0;
}

// Due times are absolute, so the period does not drift by a frame each time; after a long frame
// missed calls are skipped rather than made up in a burst.
Routine Repeat(Component* owner, std::function<bool()> call, double firstDelay, double interval) {
  // With a start at 10, a delay of 0.3 and an interval of 4, calls fall due at 10.3, 14.3 and so
  // on. If a frame then ends at 23, one call runs and the next is due at 26.3.
  double due = GameTime() + firstDelay;
  while (true) {
    co_await WaitUntil{[&due] { return GameTime() >= due; }};
    // A disabled owner misses this call but keeps its timer; a call returning false ends it.
    if (owner->IsActiveAndEnabled() && !call()) co_return;
    if (interval <= 0) co_return;
    double now = GameTime();
    while (due <= now) due += interval;
  }
}

}  // namespace

void RepeatingCalls::Start(Component& owner, const std::string& name, float firstDelay,
                           float interval) {
  Component* target = &owner;
  Launch(owner, name, firstDelay, interval, [target, name] {
    if (target->InvokeOperation(name)) return true;
    Log::Warning("RepeatingCalls: " + target->TypeName() + " has no operation \"" + name + "\"");
    return false;
  });
}

void RepeatingCalls::Start(Component& owner, const std::string& name, float firstDelay,
                           float interval, std::function<void()> call) {
  if (!call) return;
  Launch(owner, name, firstDelay, interval, [call = std::move(call)] {
    call();
    return true;
  });
}

void RepeatingCalls::Launch(Component& owner, const std::string& name, float firstDelay,
                            float interval, std::function<bool()> call) {
  // The old routine must be stopped before its handle is overwritten, or nothing here could stop
  // it any more.
  Stop(name);
  RoutineHandle handle =
      owner.StartRoutine(Repeat(&owner, std::move(call), firstDelay < 0 ? 0.0 : firstDelay, interval));
  if (handle) running[name] = handle;
}

void RepeatingCalls::Stop(const std::string& name) {
  auto it = running.find(name);
  if (it == running.end()) return;
  if (Runtime* runtime = Runtime::Current()) runtime->Routines().Stop(it->second.Id());
  running.erase(it);
}

void RepeatingCalls::StopAll() {
  if (Runtime* runtime = Runtime::Current()) {
    for (const auto& [name, handle] : running) runtime->Routines().Stop(handle.Id());
  }
  running.clear();
}

bool RepeatingCalls::IsRunning(const std::string& name) const {
  auto it = running.find(name);
  // A timer that ended by itself keeps its map entry, so the handle must be asked as well.
  return it != running.end() && it->second.IsRunning();
}

}  // namespace Engine::Platform
