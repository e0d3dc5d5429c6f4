// RepeatingCalls: timed repeating calls by name ("call UpdateOffset after 0.3 s, then every 4 s"),
// on scaled game time, for one component. Hold one as a member and call StopAll() from OnDisable:
// the calls then stop the moment the component is disabled. Even without that, a disabled
// component is never called, and deactivating or destroying its node ends the calls.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/routine.h"

namespace Engine {
class Component;
}

namespace Engine::Platform {

class RepeatingCalls {
 public:
  RepeatingCalls() = default;
  // A copied component starts without timers: they belong to the original.
  RepeatingCalls(const RepeatingCalls&) {}
  RepeatingCalls& operator=(const RepeatingCalls&) = delete;

  // Calls owner.InvokeOperation(name) after firstDelay seconds, then every interval seconds
  // (interval <= 0: once). Starting a name that runs replaces it, so a timer never doubles.
  void Start(Component& owner, const std::string& name, float firstDelay, float interval);
  // The same timing for a function; the name only identifies the timer.
  void Start(Component& owner, const std::string& name, float firstDelay, float interval,
             std::function<void()> call);
  void Stop(const std::string& name);
  void StopAll();
  bool IsRunning(const std::string& name) const;

 private:
  void Launch(Component& owner, const std::string& name, float firstDelay, float interval,
              std::function<bool()> call);

  std::map<std::string, RoutineHandle> running;
};

}  // namespace Engine::Platform
