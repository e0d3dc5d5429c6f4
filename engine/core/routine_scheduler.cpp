/*
 * Runs coroutine bodies piece by piece, from one wait to the next. Launch stores a routine under a
 * fresh id and steps it at once; a co_await in the body then comes back through an awaiter into
 * SetWait or StartChild, which record the wait. Resume steps the routines that IsDue finds ready,
 * and Finish removes an ended one and continues its waiters. Ids are passed around rather than
 * entries, because a resumed body may start, stop or finish other routines and so change the map.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace Engine {

namespace detail {
namespace {
std::map<std::uint64_t, std::function<bool()>>& ParkedConditions() {
  thread_local std::map<std::uint64_t, std::function<bool()>> parked;
  return parked;
}
thread_local std::uint64_t nextConditionId = 1;
}  // namespace

std::uint64_t ParkCondition(std::function<bool()> condition) {
  std::uint64_t id = nextConditionId++;
  ParkedConditions().emplace(id, std::move(condition));
  return id;
}

// Removes what it returns, so a second take of the same id yields an empty function, which IsDue
// treats as a wait that is over.
std::function<bool()> TakeCondition(std::uint64_t id) {
  auto& parked = ParkedConditions();
  auto it = parked.find(id);
  if (it == parked.end()) return {};
  std::function<bool()> condition = std::move(it->second);
  parked.erase(it);
  return condition;
}
}  // namespace detail

bool RoutineHandle::IsRunning() const {
  RoutineScheduler* scheduler = RoutineScheduler::Current();
  return scheduler && id != 0 && scheduler->IsRunning(id);
}

// The coroutine then goes to its final suspend point, so Step sees done() and ends it like a
// normal return; its waiters continue.
void Routine::promise_type::unhandled_exception() noexcept {
  Log::Error("Routine ended by an exception");
}

void Routine::WaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
  if (promise->scheduler) promise->scheduler->SetWait(promise->id, std::move(request));
}

// Returning false lets the parent go on without suspending, as when an empty Routine is awaited.
// The child's handle was already released by its Routine, so this path has to destroy it.
bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
  if (!promise->scheduler || !child) {
    if (child) child.destroy();
    return false;
  }
  return promise->scheduler->StartChild(promise->id, child);
}

RoutineScheduler::RoutineScheduler(const Time::State& t) : time(t) {}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineScheduler* RoutineScheduler::Current() {
  Runtime* runtime = Runtime::Current();
  return runtime ? &runtime->Routines() : nullptr;
}

std::uint64_t RoutineScheduler::Launch(Routine::Handle handle, Component* owner) {
  std::uint64_t id = nextId++;
  auto entry = std::make_unique<Entry>();
  entry->handle = handle;
  entry->owner = owner;
  if (owner) {
    entry->hasOwner = true;
    entry->ownerAlive = owner->AliveToken();
  }
  // The promise needs its scheduler and id, and the map its entry, before the first Step: the body
  // may reach a co_await there, and SetWait finds the entry by id.
  handle.promise().scheduler = this;
  handle.promise().id = id;
  entries.emplace(id, std::move(entry));
  Step(id);
  return id;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  return RoutineHandle(Launch(handle, owner));
}

bool RoutineScheduler::StartChild(std::uint64_t parentId, Routine::Handle child) {
  auto parent = entries.find(parentId);
  if (parent != entries.end() && parent->second->stopped) {
    // Stopped while running (it deactivated its own node): the child must not start, and the
    // parent suspends here so that its step ends it.
    child.destroy();
    return true;
  }
  // The child takes over the parent's owner, so StopAll for that component reaches both.
  Component* owner = parent != entries.end() ? parent->second->owner : nullptr;
  std::uint64_t childId = Launch(child, owner);
  // A child that ended in its first step needs no wait: Finish skipped the parent as still
  // running, and the parent just carries on.
  if (!IsRunning(childId)) return false;
  SetWait(parentId, {detail::WaitKind::Routine, 0, {}, childId});
  return true;
}

void RoutineScheduler::SetWait(std::uint64_t id, detail::WaitRequest request) {
  auto it = entries.find(id);
  if (it == entries.end()) return;
  Entry& e = *it->second;
  e.wait = std::move(request);
  e.waitStartTime = time.time;
  e.waitStartRealtime = time.Realtime();
  e.waitFrame = time.frameCount;
  e.waitPhase = inEndOfFrame ? Phase::EndOfFrame : Phase::Update;
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
  auto it = entries.find(id);
  return it != entries.end() && !it->second->stopped;
}

void RoutineScheduler::Step(std::uint64_t id) {
  auto it = entries.find(id);
  if (it == entries.end()) return;
  Entry* e = it->second.get();
  e->wait = {};
  // While this is set, Stop only marks the entry, as a coroutine frame must not be destroyed while
  // it executes.
  e->running = true;
  e->handle.resume();
  // The entry may have been looked at (not erased) during the resume; erasing is deferred while running.
  e->running = false;
  if (e->handle.done() || e->stopped) {
    Finish(id);
  }
}

void RoutineScheduler::Finish(std::uint64_t id) {
  auto it = entries.find(id);
  if (it == entries.end()) return;
  Routine::Handle handle = it->second->handle;
  // An Entry holds a bare handle, so erasing it leaves the coroutine frame to be destroyed by
  // hand. The id goes first, so destructors of the body's locals already see the routine as ended.
  entries.erase(it);
  handle.destroy();
  // Whoever waits on this routine continues at once, as if the child were a call: every waiter,
  // or the ones already looked at this frame would lag a frame behind the others.
  std::vector<std::uint64_t> waiters;
  for (auto& [pid, entry] : entries) {
    if (entry->wait.kind == detail::WaitKind::Routine && entry->wait.routineId == id && !entry->running &&
        !entry->stopped) {
      waiters.push_back(pid);
    }
  }
  for (std::uint64_t waiter : waiters) {
    auto w = entries.find(waiter);
    if (w != entries.end() && !w->second->stopped && !w->second->running &&
        w->second->wait.kind == detail::WaitKind::Routine && w->second->wait.routineId == id) {
      Step(waiter);
    }
  }
}

// Also stops the routine this one waits on, and so on down the chain. Unlike Finish, it does not
// step the waiters of a stopped routine; they come due through IsDue in a later update phase.
void RoutineScheduler::Stop(std::uint64_t id) {
  auto it = entries.find(id);
  if (it == entries.end()) return;
  Entry& e = *it->second;
  if (e.stopped) return;
  e.stopped = true;
  std::uint64_t child = e.wait.kind == detail::WaitKind::Routine ? e.wait.routineId : 0;
  if (child) Stop(child);
  if (!e.running) {
    Routine::Handle handle = e.handle;
    entries.erase(id);
    handle.destroy();
  }
}

void RoutineScheduler::StopAll(const Component* owner) {
  std::vector<std::uint64_t> ids;
  for (auto& [id, e] : entries) {
    if (e->owner == owner) ids.push_back(id);
  }
  for (std::uint64_t id : ids) Stop(id);
}

void RoutineScheduler::StopEverything() {
  std::vector<std::uint64_t> ids;
  for (auto& [id, e] : entries) ids.push_back(id);
  for (std::uint64_t id : ids) Stop(id);
}

bool RoutineScheduler::IsDue(const Entry& e, Phase phase) const {
  using detail::WaitKind;
  if (e.wait.kind == WaitKind::EndOfFrame) {
    if (phase != Phase::EndOfFrame) return false;
    // A wait begun during the updates of frame 10 is due at the end of frame 10; one begun in the
    // end-of-frame phase of frame 10 is due at the end of frame 11.
    return !(e.waitFrame == time.frameCount && e.waitPhase == Phase::EndOfFrame);
  }
  if (phase != Phase::Update) return false;
  if (e.waitFrame >= time.frameCount) return false;
  switch (e.wait.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    // 0.1f is about 0.1000000015 as a double, so without the tolerance an elapsed 0.1 would just
    // miss it and cost another frame.
    case WaitKind::Seconds: return time.time - e.waitStartTime >= e.wait.seconds - 1e-6;
    case WaitKind::RealSeconds: return time.Realtime() - e.waitStartRealtime >= e.wait.seconds - 1e-6;
    case WaitKind::Until: return !e.wait.condition || e.wait.condition();
    case WaitKind::While: return !e.wait.condition || !e.wait.condition();
    case WaitKind::Routine: return !IsRunning(e.wait.routineId);
    case WaitKind::EndOfFrame: return false;
  }
  return false;
}

double RoutineScheduler::SecondsUntilDue() const {
  using detail::WaitKind;
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& [id, e] : entries) {
    if (e->stopped) continue;
    switch (e->wait.kind) {
      case WaitKind::Seconds:
        // Game time stands still at a time scale of 0: such a wait is due only once it moves.
        if (time.timeScale > 0) {
          // A 2 s wait begun at game time 10 has 1 s left at 11, which takes 2 real seconds at a
          // time scale of 0.5.
          soonest = std::min(soonest, (e->waitStartTime + e->wait.seconds - time.time) / time.timeScale);
        }
        break;
      case WaitKind::RealSeconds:
        soonest = std::min(soonest, e->waitStartRealtime + e->wait.seconds - time.Realtime());
        break;
      case WaitKind::Routine: break;  // the child routine has its own wait
      default: return 0;
    }
  }
  return std::max(0.0, soonest);
}

void RoutineScheduler::Resume(Phase phase) {
  inEndOfFrame = phase == Phase::EndOfFrame;
  snapshot.clear();
  for (auto& [id, e] : entries) snapshot.push_back(id);
  for (std::uint64_t id : snapshot) {
    auto it = entries.find(id);
    if (it == entries.end()) continue;
    Entry& e = *it->second;
    if (e.stopped || e.running) continue;
    // The weak token tells that the owner is gone without touching the owner pointer.
    if (e.hasOwner && e.ownerAlive.expired()) {
      Stop(id);
      continue;
    }
    if (IsDue(e, phase)) Step(id);
  }
  inEndOfFrame = false;
}

}  // namespace Engine
