#include "minigames/drawing_shapes/drawing_shapes_tables.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Pebblix::Minigames::DrawingShapes {
namespace {

using Engine::Vec2;

// Road points are this far apart along straight sides, so the spline keeps the sides straight.
constexpr float kSpacing = 70;
constexpr float kCornerRadius = 60;
// The last mark stands just before the start it closes on, where the car can still reach it.
constexpr float kLastMark = 0.97f;
constexpr float kPi = 3.14159265f;

// A closed polygon from its corners, the corners rounded (a spline through a sharp corner bulges
// out), with a mark at each corner after the first and one where it closes.
RoadLayout Polygon(std::string name, std::vector<Vec2> corners, std::string car) {
  RoadLayout road{std::move(name), {}, true, {}, std::move(car)};
  const std::size_t n = corners.size();
  std::vector<std::size_t> cornerPoints;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 c = corners[i];
    const Vec2 back = (corners[(i + n - 1) % n] - c).Normalized();
    const Vec2 ahead = (corners[(i + 1) % n] - c).Normalized();
    const Vec2 in = c + back * kCornerRadius;
    const Vec2 out = c + ahead * kCornerRadius;
    // The corner as a quadratic curve from `in` to `out`; its middle is where the mark stands.
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f}) {
      if (t == 0.5f) cornerPoints.push_back(road.points.size());
      road.points.push_back(in * ((1 - t) * (1 - t)) + c * (2 * t * (1 - t)) + out * (t * t));
    }
    const Vec2 next = corners[(i + 1) % n] - ahead * kCornerRadius;
    const int pieces = std::max(1, static_cast<int>(std::round(Vec2::Distance(out, next) / kSpacing)));
    for (int k = 0; k < pieces; ++k) road.points.push_back(Vec2::Lerp(out, next, static_cast<float>(k) / pieces));
  }
  // Road parameters by length along the points, from the middle of the first corner.
  std::rotate(road.points.begin(), road.points.begin() + static_cast<std::ptrdiff_t>(cornerPoints[0]), road.points.end());
  const std::size_t shift = cornerPoints[0];
  std::vector<float> along(road.points.size() + 1, 0);
  for (std::size_t i = 1; i <= road.points.size(); ++i) {
    along[i] = along[i - 1] + Vec2::Distance(road.points[i - 1], road.points[i % road.points.size()]);
  }
  for (std::size_t i = 1; i <= n; ++i) {
    const std::size_t at = i < n ? cornerPoints[i] - shift : road.points.size();
    road.marks.push_back(std::min(along[at] / along.back(), kLastMark));
  }
  return road;
}

// A closed smooth shape from its outline at t in [0, 1), with `marks` evenly along it.
RoadLayout Smooth(std::string name, const std::function<Vec2(float)>& outline, int points, int marks, std::string car) {
  RoadLayout road{std::move(name), {}, true, {}, std::move(car)};
  for (int i = 0; i < points; ++i) road.points.push_back(outline(static_cast<float>(i) / points));
  for (int m = 1; m <= marks; ++m) road.marks.push_back(std::min(static_cast<float>(m) / marks, kLastMark));
  return road;
}

std::vector<Vec2> Regular(int sides, float radius, float turn, Vec2 centre = {0, -40}) {
  std::vector<Vec2> corners;
  for (int i = 0; i < sides; ++i) {
    const float a = turn + 2 * kPi * static_cast<float>(i) / sides;
    corners.push_back(centre + Vec2{radius * std::cos(a), radius * std::sin(a)});
  }
  return corners;
}

std::vector<Vec2> StarCorners() {
  std::vector<Vec2> corners;
  for (int i = 0; i < 10; ++i) {
    const float a = kPi / 2 + kPi * static_cast<float>(i) / 5;
    const float r = i % 2 ? 160.0f : 380.0f;
    corners.push_back(Vec2{0, -50} + Vec2{r * std::cos(a), r * std::sin(a)});
  }
  return corners;
}

Vec2 Heart(float t) {
  const float a = 2 * kPi * t;
  const float s = std::sin(a);
  const float x = 16 * s * s * s;
  const float y = 13 * std::cos(a) - 5 * std::cos(2 * a) - 2 * std::cos(3 * a) - std::cos(4 * a);
  return Vec2{x * 23, y * 23 - 10};
}

std::vector<RoadLayout> Make() {
  std::vector<RoadLayout> roads;
  roads.push_back(Smooth("circle", [](float t) { return Vec2{-360 * std::sin(2 * kPi * t), 360 * std::cos(2 * kPi * t) - 40}; }, 24, 4,
                         "automobile"));
  roads.push_back(Polygon("square", {{-330, 290}, {330, 290}, {330, -370}, {-330, -370}}, "taxi"));
  roads.push_back(Polygon("triangle", {{0, 320}, {420, -380}, {-420, -380}}, "racing-car"));
  roads.push_back(Polygon("rectangle", {{-560, 260}, {560, 260}, {560, -340}, {-560, -340}}, "bus"));
  {
    RoadLayout star = Polygon("star", StarCorners(), "police-car");
    // A mark at every outer point is enough for small hands.
    std::vector<float> outer;
    for (std::size_t i = 1; i < star.marks.size(); i += 2) outer.push_back(star.marks[i]);
    star.marks = outer;
    roads.push_back(std::move(star));
  }
  roads.push_back(Smooth("heart", [](float t) { return Heart(t); }, 32, 5, "fire-engine"));
  roads.push_back(Smooth("oval", [](float t) { return Vec2{-560 * std::sin(2 * kPi * t), 330 * std::cos(2 * kPi * t) - 40}; }, 28, 4,
                         "tractor"));
  roads.push_back(Polygon("diamond", {{0, 330}, {360, -40}, {0, -410}, {-360, -40}}, "ambulance"));
  roads.push_back(Polygon("pentagon", Regular(5, 380, kPi / 2), "delivery-truck"));
  roads.push_back(Polygon("house", {{-320, 100}, {0, 340}, {320, 100}, {320, -380}, {-320, -380}}, "pickup-truck"));
  return roads;
}

}  // namespace

const std::vector<RoadLayout>& RoadLayouts() {
  static const std::vector<RoadLayout> roads = Make();
  return roads;
}

std::vector<std::string> CarNames() {
  std::vector<std::string> names;
  for (const RoadLayout& road : RoadLayouts()) {
    if (std::find(names.begin(), names.end(), road.car) == names.end()) names.push_back(road.car);
  }
  return names;
}

}  // namespace Pebblix::Minigames::DrawingShapes
