/*
 * Each drawing command becomes cubic segments appended to the contour being built, and a segment
 * stores just its handles and end because it starts where the previous one stopped. EnsureOpen
 * begins a contour at the current point, and Flush moves it to the finished list; MoveTo, Close
 * and Finish go through Flush. The current point ties the commands together, so it changes only
 * after the old value has been used. The basic shapes are built from the same public commands, so
 * adding one also ends whatever subpath was open.
 */
#include "engine/vector/path_builder.h"

#include <cmath>
#include <utility>

namespace Engine::Vector {
namespace {

// Handle length of a cubic that follows a quarter circle of radius 1.
constexpr double kQuarterKappa = 0.5522847498307936;
constexpr double kTwoPi = 6.283185307179586;

struct DVec {
  double x, y;
};

}  // namespace

// The start is copied from the current point, so a drawing command has to call this before it
// moves that point. After Close the next command lands here and begins a new contour at the closed
// one's start.
void PathBuilder::EnsureOpen() {
  if (open) return;
  current = Contour{};
  current.start = currentPoint;
  open = true;
}

// A contour without segments is dropped, so two moves in a row leave nothing behind for the first.
// The reset is needed because a moved-from contour has no dependable content.
void PathBuilder::Flush() {
  if (open && !current.segments.empty()) contours.push_back(std::move(current));
  current = Contour{};
  open = false;
}

void PathBuilder::MoveTo(Vec2 p) {
  Flush();
  currentPoint = p;
  EnsureOpen();
}

void PathBuilder::LineTo(Vec2 p) {
  EnsureOpen();
  Vec2 from = currentPoint;
  // Handles at one and two thirds make the cubic a straight line with even parameter speed: from
  // (0,0) to (9,0) they are (3,0) and (6,0).
  current.segments.push_back({Vec2::Lerp(from, p, 1.0f / 3.0f), Vec2::Lerp(from, p, 2.0f / 3.0f), p});
  currentPoint = p;
}

void PathBuilder::QuadTo(Vec2 control, Vec2 p) {
  EnsureOpen();
  Vec2 from = currentPoint;
  // Raising the degree keeps the curve's shape: each handle lies two thirds of the way from an end
  // to the quadratic control. From (0,0) by (3,6) to (6,0) the handles are (2,4) and (4,4).
  current.segments.push_back({from + (control - from) * (2.0f / 3.0f), p + (control - p) * (2.0f / 3.0f), p});
  currentPoint = p;
}

void PathBuilder::CubicTo(Vec2 control1, Vec2 control2, Vec2 p) {
  EnsureOpen();
  current.segments.push_back({control1, control2, p});
  currentPoint = p;
}

void PathBuilder::ArcTo(Vec2 radii, float xAxisRotationDegrees, bool largeArc, bool sweep, Vec2 p) {
  Vec2 from = currentPoint;
  if (from == p) return;  // an arc to its own start draws nothing
  double rx = std::fabs(static_cast<double>(radii.x));
  double ry = std::fabs(static_cast<double>(radii.y));
  if (rx < 1e-12 || ry < 1e-12) {
    LineTo(p);
    return;
  }
  // Endpoint to centre parameterisation, as the SVG implementation notes give it.
  double phi = std::fmod(static_cast<double>(xAxisRotationDegrees), 360.0) * kTwoPi / 360.0;
  double cs = std::cos(phi), sn = std::sin(phi);
  // Half the chord, turned into the ellipse's own axes. With the chord's midpoint as origin the
  // arc starts at (x1,y1) and ends at (-x1,-y1).
  double hx = (static_cast<double>(from.x) - p.x) / 2, hy = (static_cast<double>(from.y) - p.y) / 2;
  double x1 = cs * hx + sn * hy, y1 = -sn * hx + cs * hy;
  double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
  // Above 1 the ellipse is too small to reach both ends. Radii of 1 over a chord of 4 give lambda
  // 4, so both grow by 2 and the centre falls on the midpoint.
  if (lambda > 1) {
    double s = std::sqrt(lambda);
    rx *= s;
    ry *= s;
  }
  double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  // After the radii have grown, num should be zero but can round below it; the clamp keeps the
  // square root from giving NaN.
  double k = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0.0;
  // Two ellipses of this size pass through both ends; the sign of k picks the centre that matches
  // the flags.
  if (largeArc == sweep) k = -k;
  double cxp = k * rx * y1 / ry, cyp = -k * ry * x1 / rx;
  double cx = cs * cxp - sn * cyp + (static_cast<double>(from.x) + p.x) / 2;
  double cy = sn * cxp + cs * cyp + (static_cast<double>(from.y) + p.y) / 2;
  auto angle = [](double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  };
  double theta1 = angle(1, 0, (x1 - cxp) / rx, (y1 - cyp) / ry);
  double delta = angle((x1 - cxp) / rx, (y1 - cyp) / ry, (-x1 - cxp) / rx, (-y1 - cyp) / ry);
  // The angle comes back between minus and plus half a turn. A full turn is added or taken away to
  // match the sweep direction, so -90 degrees with sweep set becomes 270.
  if (!sweep && delta > 0) delta -= kTwoPi;
  if (sweep && delta < 0) delta += kTwoPi;

  // Pieces of at most a quarter turn keep the cubic within 0.03% of the ellipse.
  int pieces = static_cast<int>(std::ceil(std::fabs(delta) / (kTwoPi / 4) - 1e-9));
  pieces = std::max(pieces, 1);
  double step = delta / pieces;
  // Handle length as a fraction of the derivative; a quarter turn gives about 0.5523, the same as
  // kQuarterKappa. It takes the sign of step, so arcs in either direction work.
  double handle = 4.0 / 3.0 * std::tan(step / 4);
  auto pointAt = [&](double t) {
    double ex = rx * std::cos(t), ey = ry * std::sin(t);
    return DVec{cs * ex - sn * ey + cx, sn * ex + cs * ey + cy};
  };
  auto derivativeAt = [&](double t) {
    double ex = -rx * std::sin(t), ey = ry * std::cos(t);
    return DVec{cs * ex - sn * ey, sn * ex + cs * ey};
  };
  EnsureOpen();
  double t0 = theta1;
  for (int i = 0; i < pieces; ++i) {
    double t1 = t0 + step;
    DVec p0 = pointAt(t0), d0 = derivativeAt(t0), p1 = pointAt(t1), d1 = derivativeAt(t1);
    Vec2 c1{static_cast<float>(p0.x + handle * d0.x), static_cast<float>(p0.y + handle * d0.y)};
    Vec2 c2{static_cast<float>(p1.x - handle * d1.x), static_cast<float>(p1.y - handle * d1.y)};
    // The last piece lands exactly on the requested point, not on its rounded copy.
    Vec2 end = i + 1 == pieces ? p : Vec2{static_cast<float>(p1.x), static_cast<float>(p1.y)};
    current.segments.push_back({c1, c2, end});
    t0 = t1;
  }
  currentPoint = p;
}

void PathBuilder::Close() {
  if (!open) return;
  if (!current.segments.empty() && currentPoint != current.start) LineTo(current.start);
  current.closed = true;
  // Copied before Flush, which resets the contour it is read from.
  Vec2 start = current.start;
  Flush();
  currentPoint = start;
}

void PathBuilder::AddRect(const Rect& rect, Vec2 cornerRadii) {
  // Radii stop at half a side, so a radius of 8 on a width of 10 becomes 5 and the two corners
  // meet. If either radius ends up zero, the corners are square.
  float rx = std::min(std::fabs(cornerRadii.x), rect.width / 2);
  float ry = std::min(std::fabs(cornerRadii.y), rect.height / 2);
  float x0 = rect.XMin(), y0 = rect.YMin(), x1 = rect.XMax(), y1 = rect.YMax();
  if (rx <= 0 || ry <= 0) {
    MoveTo({x0, y0});
    LineTo({x1, y0});
    LineTo({x1, y1});
    LineTo({x0, y1});
    Close();
    return;
  }
  float kx = static_cast<float>(kQuarterKappa) * rx, ky = static_cast<float>(kQuarterKappa) * ry;
  MoveTo({x0 + rx, y0});
  LineTo({x1 - rx, y0});
  CubicTo({x1 - rx + kx, y0}, {x1, y0 + ry - ky}, {x1, y0 + ry});
  LineTo({x1, y1 - ry});
  CubicTo({x1, y1 - ry + ky}, {x1 - rx + kx, y1}, {x1 - rx, y1});
  LineTo({x0 + rx, y1});
  CubicTo({x0 + rx - kx, y1}, {x0, y1 - ry + ky}, {x0, y1 - ry});
  LineTo({x0, y0 + ry});
  CubicTo({x0, y0 + ry - ky}, {x0 + rx - kx, y0}, {x0 + rx, y0});
  Close();
}

// Four quarter arcs, beginning and ending at the same expression, so Close has no line to add.
void PathBuilder::AddEllipse(Vec2 c, Vec2 r) {
  float kx = static_cast<float>(kQuarterKappa) * r.x, ky = static_cast<float>(kQuarterKappa) * r.y;
  MoveTo({c.x + r.x, c.y});
  CubicTo({c.x + r.x, c.y + ky}, {c.x + kx, c.y + r.y}, {c.x, c.y + r.y});
  CubicTo({c.x - kx, c.y + r.y}, {c.x - r.x, c.y + ky}, {c.x - r.x, c.y});
  CubicTo({c.x - r.x, c.y - ky}, {c.x - kx, c.y - r.y}, {c.x, c.y - r.y});
  CubicTo({c.x + kx, c.y - r.y}, {c.x + r.x, c.y - ky}, {c.x + r.x, c.y});
  Close();
}

std::vector<Contour> PathBuilder::Finish() {
  Flush();
  return std::exchange(contours, {});
}

}  // namespace Engine::Vector
