// Time: the clocks every hook reads. Game time is scaled and advances by the frame delta;
// real time comes from an injectable clock (simulated in headless runs and tests).
#pragma once
#include <cstdint>
#include <memory>

namespace Engine {

// Source of real time in seconds. The headless app and tests use a manual clock.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;
};

class SteadyClock final : public Clock {
 public:
  double Now() const override;
};

class ManualClock final : public Clock {
 public:
  double Now() const override { return now; }
  void Advance(double seconds) { now += seconds; }
  void Set(double seconds) { now = seconds; }

 private:
  double now = 0;
};

class Time {
 public:
  // Static accessors read the running app's time; outside an app they are all zero.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static float TimeSinceStartup();  // scaled game time
  static float RealtimeSinceStartup();
  static float TimeSinceLevelLoad();
  static std::uint64_t FrameCount();
  static float TimeScale();
  static void SetTimeScale(float scale);

  // The state behind the accessors; owned by the runtime.
  struct State {
    double time = 0;
    double unscaledTime = 0;
    double levelLoadTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
    const Clock* clock = nullptr;
    double clockStart = 0;
    double Realtime() const { return clock ? clock->Now() - clockStart : unscaledTime; }
  };
};

}  // namespace Engine
