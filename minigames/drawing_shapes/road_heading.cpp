/*
 * Finds the travel angle from two points: where the thing is drawn and a spot slightly further
 * along the road.
 */
#include "minigames/drawing_shapes/road_heading.h"

#include <cmath>

#include "engine/curves/curve.h"
#include "minigames/base/trail_follow.h"

namespace Pebblix::Minigames::DrawingShapes {

bool HeadingAt(const Engine::Curve& road, float progress, Engine::Vec2 position, Heading& heading) {
  constexpr float kNoDirection = 1e-4f;
  const Engine::Vec2 ahead = road.PositionAt(TrailFollow::AheadOf(road, progress, kHeadingAhead));
  // Backward along the road, from the point ahead to the thing.
  const Engine::Vec2 back = position - ahead;
  const float length = back.Length();
  if (!(length > kNoDirection)) return false;
  const Engine::Vec2 d = back / length;
  // The vector points against the travel, so half a turn is added: running left gives d {1, 0},
  // 180 degrees and mirrored.
  heading.degrees = (std::atan2(d.y, d.x) + static_cast<float>(M_PI)) * kRadiansToDegrees;
  heading.mirrored = d.x > 0;
  return true;
}

}  // namespace Pebblix::Minigames::DrawingShapes
