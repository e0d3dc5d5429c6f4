/*
 * Computes the outlines of partly filled rectangles from plain numbers, with no state kept between
 * calls. FilledStrip shortens one side; RadialFillFan walks the border from a start angle, adding
 * each corner it passes, and BorderPoint turns those angles into points. Angles are in degrees
 * with y up, so 0 is right and 90 is top.
 */
#include "engine/ui/image_fill.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {
namespace {

// The point of the unit square's border in direction `degrees`, mapped onto `rect`.
Vec2 BorderPoint(const Rect& rect, float degrees) {
  float a = degrees * kDegToRad;
  Vec2 dir{std::cos(a), std::sin(a)};
  // Stretches the direction until its larger component is 1: 45° lands on the corner (1, 1), 30°
  // on about (1, 0.577). The larger component is at least 0.707, so the division is sound.
  float k = 1.0f / std::max(std::fabs(dir.x), std::fabs(dir.y));
  Vec2 unit{Mathf::Clamp(dir.x * k, -1, 1), Mathf::Clamp(dir.y * k, -1, 1)};
  Vec2 c = rect.Center();
  return {c.x + unit.x * rect.width * 0.5f, c.y + unit.y * rect.height * 0.5f};
}

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

}  // namespace

Rect FilledStrip(const Rect& rect, bool horizontal, int origin, float amount) {
  float t = Mathf::Clamp01(amount);
  Rect r = rect;
  if (horizontal) {
    r.width = rect.width * t;
    // The far end stays put: a width of 200 at 0.25 becomes 50 and x moves by 150.
    if (origin == 1) r.x = rect.XMax() - r.width;
  } else {
    r.height = rect.height * t;
    if (origin == 1) r.y = rect.YMax() - r.height;
  }
  return r;
}

RadialFill RadialFillFan(const Rect& rect, int origin, bool clockwise, float amount) {
  RadialFill fan;
  float t = Mathf::Clamp01(amount);
  if (t <= 0) return fan;
  // 270° is the bottom; each step of origin adds a quarter turn, giving 360 (right), 450 (top) and
  // 540 (left).
  float start = 270.0f + 90.0f * static_cast<float>(std::clamp(origin, 0, 3));
  float sweep = 360.0f * t;
  float sign = clockwise ? -1.0f : 1.0f;  // y up: clockwise on the screen turns the angle down
  fan.points[fan.count++] = rect.Center();
  fan.points[fan.count++] = BorderPoint(rect, start);
  std::array<float, 4> corners{};
  int cornerCount = 0;
  for (float c : {45.0f, 135.0f, 225.0f, 315.0f}) {
    float along = Wrap360((c - start) * sign);
    // Strict on both sides, so a corner that coincides with the start or the end is not added
    // twice. Half a clockwise turn from the bottom keeps 135 and 45 and drops 225 and 315. At most
    // four corners pass, which with centre, start and end fills the seven points.
    if (along > 0 && along < sweep) corners[cornerCount++] = along;
  }
  // Already in order but for a wrap past 0; at most four entries.
  for (int i = 1; i < cornerCount; ++i) {
    for (int j = i; j > 0 && corners[j - 1] > corners[j]; --j) std::swap(corners[j - 1], corners[j]);
  }
  for (int i = 0; i < cornerCount; ++i) fan.points[fan.count++] = BorderPoint(rect, start + sign * corners[i]);
  fan.points[fan.count++] = BorderPoint(rect, start + sign * sweep);
  return fan;
}

}  // namespace Engine
