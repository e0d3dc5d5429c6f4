// Routines: resumable procedures on C++20 coroutines, driven once per frame.
//   Routine FadeC() { co_await WaitForSeconds(0.1f); co_await WaitForEndOfFrame(); ... }
//   StartRoutine(FadeC());
// StartRoutine runs the body at once up to its first wait. A wait begun in one frame is first
// checked in the next frame's routine phase, except WaitForEndOfFrame (this frame's end).
// Awaiting another Routine runs it as a child and continues when it ends.
//
// Hard rule (GCC 12): temporaries with destructors inside a co_await expression are destroyed
// twice. Capture by reference in WaitUntil/WaitWhile lambdas ([&], [this]) and pass named
// variables, not temporaries like std::string("x"), to awaited child routines.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace Engine {

class RoutineScheduler;

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};
struct WaitForEndOfFrame {};
namespace detail {
// Conditions are parked here and the wait objects carry only a number. GCC 12 copies the
// temporaries of a co_await operand bitwise and destroys them twice; a wait object that owns
// nothing survives that, one holding a std::function does not.
std::uint64_t ParkCondition(std::function<bool()> condition);
std::function<bool()> TakeCondition(std::uint64_t id);
}  // namespace detail

struct WaitUntil {
  template <class F>
  WaitUntil(F&& condition) : id(detail::ParkCondition(std::function<bool()>(std::forward<F>(condition)))) {}
  std::uint64_t id;
};
struct WaitWhile {
  template <class F>
  WaitWhile(F&& condition) : id(detail::ParkCondition(std::function<bool()>(std::forward<F>(condition)))) {}
  std::uint64_t id;
};

class Routine;

// Identifies a started routine; stays valid (and reads as not running) after it ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::uint64_t id_) : id(id_) {}
  std::uint64_t Id() const { return id; }
  bool IsRunning() const;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  std::uint64_t id = 0;
};

namespace detail {
enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, While, Routine };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  float seconds = 0;
  std::function<bool()> condition;
  std::uint64_t routineId = 0;
};
}  // namespace detail

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct WaitAwaiter {
    promise_type* promise;
    detail::WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}
  };
  struct ChildAwaiter {
    promise_type* promise;
    Handle child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    WaitAwaiter await_transform(WaitForSeconds w) { return {this, {detail::WaitKind::Seconds, w.seconds}}; }
    WaitAwaiter await_transform(WaitForSecondsRealtime w) {
      return {this, {detail::WaitKind::RealSeconds, w.seconds}};
    }
    WaitAwaiter await_transform(NextFrame) { return {this, {detail::WaitKind::NextFrame}}; }
    WaitAwaiter await_transform(WaitForEndOfFrame) { return {this, {detail::WaitKind::EndOfFrame}}; }
    WaitAwaiter await_transform(WaitUntil w) {
      return {this, {detail::WaitKind::Until, 0, detail::TakeCondition(w.id)}};
    }
    WaitAwaiter await_transform(WaitWhile w) {
      return {this, {detail::WaitKind::While, 0, detail::TakeCondition(w.id)}};
    }
    WaitAwaiter await_transform(RoutineHandle h) { return {this, {detail::WaitKind::Routine, 0, {}, h.Id()}}; }
    ChildAwaiter await_transform(Routine child) { return {this, child.Release()}; }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle(h) {}
  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle) handle.destroy();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle) handle.destroy();
  }

  Handle Release() { return std::exchange(handle, {}); }
  explicit operator bool() const { return static_cast<bool>(handle); }

 private:
  Handle handle;
};

}  // namespace Engine
