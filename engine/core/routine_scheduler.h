// RoutineScheduler: owns every running routine and resumes each when its wait is over.
// Owned by the runtime; components reach it through StartRoutine. A routine stopped while it
// runs keeps going until its next wait and is then destroyed.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace Engine {

class Component;

class RoutineScheduler {
 public:
  enum class Phase { Update, EndOfFrame };

  explicit RoutineScheduler(const Time::State& time);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Routine routine, Component* owner);
  void Stop(std::uint64_t id);
  void StopAll(const Component* owner);
  void StopEverything();
  bool IsRunning(std::uint64_t id) const;
  std::size_t Count() const { return entries.size(); }

  // Resumes every routine whose wait is over in this phase of the frame.
  void Resume(Phase phase);

  // Real seconds until the first routine is due to resume: 0 when one waits for a frame or a
  // condition (checked every frame), infinity when none waits at all.
  double SecondsUntilDue() const;

  // For the awaiters: the routine being suspended records what it waits for.
  void SetWait(std::uint64_t id, detail::WaitRequest request);
  // Starts `child` for the routine `parentId`; false when the child ended at once.
  bool StartChild(std::uint64_t parentId, Routine::Handle child);

  static RoutineScheduler* Current();

 private:
  struct Entry {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::weak_ptr<const void> ownerAlive;
    bool hasOwner = false;
    detail::WaitRequest wait;
    double waitStartTime = 0;
    double waitStartRealtime = 0;
    std::uint64_t waitFrame = 0;
    Phase waitPhase = Phase::Update;
    bool running = false;
    bool stopped = false;
  };

  std::uint64_t Launch(Routine::Handle handle, Component* owner);
  void Step(std::uint64_t id);
  bool IsDue(const Entry& e, Phase phase) const;
  void Finish(std::uint64_t id);

  const Time::State& time;
  std::map<std::uint64_t, std::unique_ptr<Entry>> entries;
  std::uint64_t nextId = 1;
  Phase currentPhase = Phase::Update;
  bool inEndOfFrame = false;
  std::vector<std::uint64_t> snapshot;
};

}  // namespace Engine
