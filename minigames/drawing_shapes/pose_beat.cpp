/*
 * Numbers the poses of the game clock and turns the time left until the next one into a wake-up
 * request.
 */
#include "minigames/drawing_shapes/pose_beat.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace Pebblix::Minigames::DrawingShapes {

std::int64_t CurrentPose() {
  return static_cast<std::int64_t>(std::floor(static_cast<double>(Engine::Time::TimeSinceStartup()) * kPosesPerSecond));
}

void WakeForNextPose() {
  const double scale = Engine::Time::TimeScale();
  if (scale <= 0) return;
  const double next = static_cast<double>(CurrentPose() + 1) / kPosesPerSecond;
  // Dividing by the scale turns game seconds into real ones: at half speed 0.03 becomes 0.06.
  Engine::Runtime::WakeCurrentWithin((next - Engine::Time::TimeSinceStartup()) / scale);
}

}  // namespace Pebblix::Minigames::DrawingShapes
