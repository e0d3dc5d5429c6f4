#include "engine/vector/path_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Engine::Vector {
namespace {

constexpr float kTolerance = 1e-3f;

void ExpectNear(Vec2 actual, Vec2 expected, const std::string& where) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << where;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << where;
}

// Every contour as its start point followed by its segment end points.
std::vector<std::vector<Vec2>> EndPoints(const PathData& data) {
  std::vector<std::vector<Vec2>> result;
  for (const Contour& c : data.contours) {
    std::vector<Vec2> points{c.start};
    for (const CubicSegment& s : c.segments) points.push_back(s.end);
    result.push_back(points);
  }
  return result;
}

TEST(PathDataTest, CommandsGiveTheExpectedEndPoints) {
  struct Case {
    const char* d;
    std::vector<std::vector<Vec2>> contours;
    std::vector<bool> closed;
  };
  const Case cases[] = {
      {"M10 20 L30 40", {{{10, 20}, {30, 40}}}, {false}},
      {"m10 20 l30 40 20 0", {{{10, 20}, {40, 60}, {60, 60}}}, {false}},
      {"M10,20 30,40", {{{10, 20}, {30, 40}}}, {false}},
      {"m10 20 5 5", {{{10, 20}, {15, 25}}}, {false}},
      {"M0 0 H10 V10 h-10 z", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}}, {true}},
      {"M0 0 h10 v10 H0 Z", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}}, {true}},
      {"M1.5.5.5.5", {{{1.5f, 0.5f}, {0.5f, 0.5f}}}, {false}},
      {"M0,0L1e1,1e-1", {{{0, 0}, {10, 0.1f}}}, {false}},
      {"M-1-2L+3-.5E1", {{{-1, -2}, {3, -5}}}, {false}},
      {"M0 0C1 1 2 2 3 3s2 2 3 3", {{{0, 0}, {3, 3}, {6, 6}}}, {false}},
      {"M0 0Q1 1 2 0t2 0 2 0", {{{0, 0}, {2, 0}, {4, 0}, {6, 0}}}, {false}},
      {"M0 0 L10 0 Z L5 5", {{{0, 0}, {10, 0}, {0, 0}}, {{0, 0}, {5, 5}}}, {true, false}},
      {"M0 0 L10 0 M20 0 L30 0", {{{0, 0}, {10, 0}}, {{20, 0}, {30, 0}}}, {false, false}},
      {"M0 0 A10 10 0 0 1 20 0", {{{0, 0}, {10, -10}, {20, 0}}}, {false}},
      {"M0 0 A10 10 0 0 0 20 0", {{{0, 0}, {10, 10}, {20, 0}}}, {false}},
      {"M0 0a10 10 0 0120 0", {{{0, 0}, {10, -10}, {20, 0}}}, {false}},
      // Radii too small to reach are grown until they do.
      {"M0 0 A1 1 0 0 1 20 0", {{{0, 0}, {10, -10}, {20, 0}}}, {false}},
      // Zero radii draw a straight line.
      {"M0 0 A0 5 0 0 1 20 0", {{{0, 0}, {20, 0}}}, {false}},
      // The large arc of a circle through both points goes three quarters round.
      {"M0 0 A10 10 0 1 1 10 10", {{{0, 0}, {10, -10}, {20, 0}, {10, 10}}}, {false}},
      {"M5 5", {}, {}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    PathData data = ParsePathData(c.d);
    EXPECT_TRUE(data.ok) << c.d;
    auto contours = EndPoints(data);
    ASSERT_EQ(contours.size(), c.contours.size()) << c.d;
    for (std::size_t i = 0; i < contours.size(); ++i) {
      EXPECT_EQ(data.contours[i].closed, c.closed[i]) << c.d;
      ASSERT_EQ(contours[i].size(), c.contours[i].size()) << c.d << " contour " << i;
      for (std::size_t j = 0; j < contours[i].size(); ++j) {
        ExpectNear(contours[i][j], c.contours[i][j], std::string(c.d) + " point " + std::to_string(j));
      }
    }
  }
}

TEST(PathDataTest, SmoothAndQuadraticCurvesBecomeTheRightCubics) {
  struct Case {
    const char* d;
    std::size_t segment;
    CubicSegment expected;
  };
  const Case cases[] = {
      // S reflects the previous second handle through the current point.
      {"M0 0 C0 10 10 10 10 0 S20 -10 20 0", 1, {{10, -10}, {20, -10}, {20, 0}}},
      // S after anything but C or S starts its first handle at the current point.
      {"M0 0 L10 0 S20 10 20 0", 1, {{10, 0}, {20, 10}, {20, 0}}},
      // A quadratic's cubic handles lie 2/3 of the way to its control point.
      {"M0 0 Q15 30 30 0", 0, {{10, 20}, {20, 20}, {30, 0}}},
      // T reflects the previous quadratic control point (15,30) to (45,-30).
      {"M0 0 Q15 30 30 0 T60 0", 1, {{40, -20}, {50, -20}, {60, 0}}},
      {"M0 0 l30 0", 0, {{10, 0}, {20, 0}, {30, 0}}},
  };
  for (const Case& c : cases) {
    PathData data = ParsePathData(c.d);
    ASSERT_TRUE(data.ok) << c.d;
    ASSERT_EQ(data.contours.size(), 1u) << c.d;
    ASSERT_GT(data.contours[0].segments.size(), c.segment) << c.d;
    const CubicSegment& s = data.contours[0].segments[c.segment];
    ExpectNear(s.control1, c.expected.control1, std::string(c.d) + " control1");
    ExpectNear(s.control2, c.expected.control2, std::string(c.d) + " control2");
    ExpectNear(s.end, c.expected.end, std::string(c.d) + " end");
  }
}

TEST(PathDataTest, ArcsStayOnTheirEllipse) {
  // Ends picked on a known ellipse centred at the origin (rx 20, ry 10, turned 30°); every piece
  // of the converted arc must stay on it, in the direction the flags ask for.
  const float rotation = 30 * kDegToRad;
  auto onEllipse = [&](float t) {
    Vec2 e{20 * std::cos(t), 10 * std::sin(t)};
    return Vec2{e.x * std::cos(rotation) - e.y * std::sin(rotation), e.x * std::sin(rotation) + e.y * std::cos(rotation)};
  };
  auto ellipseValue = [&](Vec2 p) {
    float x = p.x * std::cos(rotation) + p.y * std::sin(rotation);
    float y = -p.x * std::sin(rotation) + p.y * std::cos(rotation);
    return x * x / 400 + y * y / 100;
  };
  struct Case {
    float from, to;  // ellipse parameters of the ends
    int large, sweep;
    float midParameter;  // a parameter the arc must pass through
  };
  const Case cases[] = {
      {0, 2, 0, 1, 1},         // short way, increasing angle
      {0, 2, 1, 0, -2.14f},    // long way round, decreasing angle
      {0.5f, 4.5f, 1, 1, 2.5f},
  };
  for (const Case& c : cases) {
    Vec2 a = onEllipse(c.from), b = onEllipse(c.to);
    std::string d = "M" + std::to_string(a.x) + " " + std::to_string(a.y) + " A20 10 30 " + std::to_string(c.large) +
                    " " + std::to_string(c.sweep) + " " + std::to_string(b.x) + " " + std::to_string(b.y);
    PathData data = ParsePathData(d);
    ASSERT_TRUE(data.ok) << d;
    ASSERT_EQ(data.contours.size(), 1u) << d;
    const Contour& contour = data.contours[0];
    float closestToMid = 1e9f;
    Vec2 mid = onEllipse(c.midParameter);
    for (std::size_t i = 0; i < contour.segments.size(); ++i) {
      Vec2 p0 = i == 0 ? contour.start : contour.segments[i - 1].end;
      const CubicSegment& s = contour.segments[i];
      for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) {
        float u = 1 - t;
        Vec2 p = p0 * (u * u * u) + s.control1 * (3 * u * u * t) + s.control2 * (3 * u * t * t) + s.end * (t * t * t);
        EXPECT_NEAR(ellipseValue(p), 1, 2e-3f) << d << " piece " << i << " t " << t;
        closestToMid = std::min(closestToMid, Vec2::Distance(p, mid));
      }
    }
    EXPECT_LT(closestToMid, 6.0f) << d;
    ExpectNear(contour.segments.back().end, b, d + " end");
  }
}

TEST(PathDataTest, BadDataKeepsWhatCameBeforeTheFault) {
  struct Case {
    const char* d;
    std::size_t contours;
    std::size_t segmentsInLast;
  };
  const Case cases[] = {
      {"L10 10", 0, 0},                  // must start with a move
      {"10 10", 0, 0},                   // numbers without a command
      {"M0 0 L10 10 L5", 1, 1},          // incomplete pair
      {"M0 0 L10 10 X 5 5", 1, 1},       // unknown command
      {"M0 0 L10 10 Z 5 5", 1, 2},       // numbers after a close
      {"M0 0 A10 10 0 2 1 5 5", 0, 0},   // a flag is 0 or 1
      {"M0 0 L1e999 0", 0, 0},           // overflowing number
      {"M0 0 L10 10 L-", 1, 1},
      {"M 10 10 garbage", 0, 0},
  };
  for (const Case& c : cases) {
    PathData data = ParsePathData(c.d);
    EXPECT_FALSE(data.ok) << c.d;
    ASSERT_EQ(data.contours.size(), c.contours) << c.d;
    if (c.contours > 0) {
      EXPECT_EQ(data.contours.back().segments.size(), c.segmentsInLast) << c.d;
    }
  }
}

}  // namespace
}  // namespace Engine::Vector
