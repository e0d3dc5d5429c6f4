/*
 * Answers time queries from the state of the current Runtime, looked up anew on each call. Without
 * a runtime the fixed step reads 0.02 and the scale 1, while the other values read 0.
 */
#include "engine/core/time.h"

#include <chrono>

#include "engine/core/runtime.h"

namespace Engine {

// The epoch of steady_clock is arbitrary, so only differences mean anything; State::Realtime()
// subtracts clockStart.
double SteadyClock::Now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

namespace {
const Time::State* CurrentState() {
  Runtime* runtime = Runtime::Current();
  return runtime ? &runtime->TimeState() : nullptr;
}
}  // namespace

float Time::DeltaTime() { auto* s = CurrentState(); return s ? s->deltaTime : 0.0f; }
float Time::UnscaledDeltaTime() { auto* s = CurrentState(); return s ? s->unscaledDeltaTime : 0.0f; }
float Time::FixedDeltaTime() { auto* s = CurrentState(); return s ? s->fixedDeltaTime : 0.02f; }
float Time::TimeSinceStartup() { auto* s = CurrentState(); return s ? static_cast<float>(s->time) : 0.0f; }
float Time::RealtimeSinceStartup() { auto* s = CurrentState(); return s ? static_cast<float>(s->Realtime()) : 0.0f; }
float Time::TimeSinceLevelLoad() {
  auto* s = CurrentState();
  // Subtracted in double before narrowing, which keeps small differences exact late in a long run.
  return s ? static_cast<float>(s->time - s->levelLoadTime) : 0.0f;
}
std::uint64_t Time::FrameCount() { auto* s = CurrentState(); return s ? s->frameCount : 0; }
float Time::TimeScale() { auto* s = CurrentState(); return s ? s->timeScale : 1.0f; }
void Time::SetTimeScale(float scale) {
  // Negative scales are stored as 0.
  if (Runtime* runtime = Runtime::Current()) runtime->TimeState().timeScale = scale < 0 ? 0 : scale;
}

}  // namespace Engine
