/*
 * A stroke is assembled from simple overlapping polygons: a quad for each segment, plus pieces for
 * joins and caps. StrokePieces gathers them in double precision, and Clipper's union then melts
 * them into outlines, so the pieces may overlap freely on the inner side of a turn. OutlineStroke
 * first drops points that nearly coincide, because the pieces depend on every segment having a
 * direction. It then scales the pieces to the integer grid, gives them one winding, runs the union
 * and scales the result back.
 */
#include "engine/vector/stroke_outliner.h"

#include <polyclipping/clipper.hpp>

#include <cmath>

namespace Engine::Vector {
namespace {

// Clipper works on an integer grid: this many grid steps per tolerance keeps the rounding far
// below what the flattening already allows.
constexpr double kGridPerTolerance = 64;
// Keeps grid coordinates well inside Clipper's range (it throws beyond about 4.6e18).
constexpr double kMaxGridCoordinate = 1e15;
constexpr double kPi = 3.14159265358979323846;
// Turns smaller than this need no join piece at all.
constexpr double kMinTurn = 1e-9;

struct D {
  double x = 0, y = 0;
  D operator+(D o) const { return {x + o.x, y + o.y}; }
  D operator-(D o) const { return {x - o.x, y - o.y}; }
  D operator*(double s) const { return {x * s, y * s}; }
  double Length() const { return std::sqrt(x * x + y * y); }
  // A zero vector stays zero here, avoiding a division by zero.
  D Unit() const {
    double l = Length();
    return l > 0 ? D{x / l, y / l} : D{};
  }
  D Left() const { return {-y, x}; }
  static double Cross(D a, D b) { return a.x * b.y - a.y * b.x; }
  static double Dot(D a, D b) { return a.x * b.x + a.y * b.y; }
};

class StrokePieces {
 public:
  // Half the width is a divisor here and must be above zero; OutlineStroke returns early for other
  // widths.
  StrokePieces(const StrokeStyle& style, double tolerance) : style(style), half(style.width / 2.0) {
    // The angle step whose chord stays within the tolerance of the circle.
    double ratio = 1 - std::min(tolerance, half) / half;
    // A chord over angle a strays half * (1 - cos(a / 2)) from the circle, solved here for a. A
    // half width of 10 with tolerance 0.1 gives about 0.283 radians, or 23 steps for a full
    // circle. The clamp keeps a circle between 8 and 315 steps.
    arcStep = std::clamp(2 * std::acos(ratio), 0.02, kPi / 4);
  }

  // Needs at least two points, with neighbours apart. A closed line wraps round and gets a join at
  // every point; an open one gets joins at its inner points and caps at its ends.
  void AddLine(const std::vector<D>& p, bool closed) {
    std::size_t n = p.size();
    std::size_t segments = closed ? n : n - 1;
    auto direction = [&](std::size_t i) { return (p[(i + 1) % n] - p[i]).Unit(); };
    for (std::size_t i = 0; i < segments; ++i) {
      D a = p[i], b = p[(i + 1) % n], side = direction(i).Left() * half;
      pieces.push_back({a + side, b + side, b - side, a - side});
    }
    if (closed) {
      for (std::size_t i = 0; i < n; ++i) Join(p[i], direction((i + n - 1) % n), direction(i));
      return;
    }
    for (std::size_t i = 1; i + 1 < n; ++i) Join(p[i], direction(i - 1), direction(i));
    Cap(p[n - 1], direction(n - 2));
    // A cap faces away from the line, so the first one uses the reversed direction.
    Cap(p[0], direction(0) * -1);
  }

  const std::vector<std::vector<D>>& Pieces() const { return pieces; }

 private:
  // Both ends of the arc are included. Only the angle of from matters, as the radius is half the
  // stroke width.
  void Arc(D centre, D from, double sweep, std::vector<D>& out) const {
    int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / arcStep)));
    double start = std::atan2(from.y, from.x);
    for (int i = 0; i <= steps; ++i) {
      double t = start + sweep * i / steps;
      out.push_back(centre + D{std::cos(t), std::sin(t)} * half);
    }
  }

  void Join(D p, D in, D out) {
    double cross = D::Cross(in, out), dot = D::Dot(in, out);
    double turn = std::atan2(cross, dot);
    if (std::fabs(turn) < kMinTurn) return;
    // The join fills the outer side of the turn; a full reversal counts as a right-hand outside.
    double outer = cross > 0 ? -1 : 1;
    // A positive cross product turns towards Left, so the outer side is the opposite one and both
    // offsets are flipped to it.
    D na = in.Left() * (outer * half), nb = out.Left() * (outer * half);
    LineJoin join = style.join;
    double halfTurn = std::fabs(turn) / 2;
    if (join == LineJoin::Miter) {
      // SVG's miter ratio is 1 / sin(interior angle / 2), and the interior angle is pi - turn.
      double cosHalf = std::cos(halfTurn);
      // A right-angle turn has ratio 1.414 and puts the tip 1.414 half widths from p. A limit of 4
      // admits turns up to about 151 degrees; sharper ones become bevels. The first test keeps a
      // full reversal, where the cosine nears zero, from dividing by it.
      if (cosHalf > 1e-9 && 1 / cosHalf <= style.miterLimit) {
        D tip = p + (na + nb).Unit() * (half / cosHalf);
        pieces.push_back({p, p + na, tip, p + nb});
        return;
      }
      join = LineJoin::Bevel;
    }
    if (join == LineJoin::Bevel) {
      pieces.push_back({p, p + na, p + nb});
      return;
    }
    double sweep = std::atan2(D::Cross(na, nb), D::Dot(na, nb));
    // On a full reversal the offsets are opposite and rounding could send the arc either way. This
    // sign makes it pass through the incoming direction, beyond the end of the segment.
    if (std::fabs(D::Cross(na, nb)) < 1e-12 && D::Dot(na, nb) < 0) sweep = -outer * kPi;
    std::vector<D> fan{p};
    Arc(p, na, sweep, fan);
    pieces.push_back(std::move(fan));
  }

  void Cap(D end, D forward) {
    if (style.cap == LineCap::Butt) return;
    D side = forward.Left() * half;
    if (style.cap == LineCap::Square) {
      D ahead = forward * half;
      pieces.push_back({end + side, end + side + ahead, end - side + ahead, end - side});
      return;
    }
    // A whole circle is enough: the half lying over the segment disappears in the union.
    std::vector<D> circle;
    Arc(end, {1, 0}, 2 * kPi, circle);
    // A full sweep ends on its first point, which the polygon must not repeat.
    circle.pop_back();
    pieces.push_back(std::move(circle));
  }

  const StrokeStyle& style;
  double half;
  double arcStep = kPi / 8;
  std::vector<std::vector<D>> pieces;
};

}  // namespace

bool OutlineStroke(const std::vector<Polyline>& lines, const StrokeStyle& style, float tolerance,
                   std::vector<Polyline>& outline) {
  // Written as a negation so that a NaN width is caught too. Nothing to draw counts as success.
  if (!(style.width > 0) || !std::isfinite(style.width)) return true;
  double half = style.width / 2.0;
  double tol = tolerance > 0 ? tolerance : half * 1e-3;
  double extent = 0;
  StrokePieces pieces(style, tol);
  for (const Polyline& line : lines) {
    std::vector<D> p;
    for (Vec2 v : line.points) {
      D d{v.x, v.y};
      // Compared with the last point kept, so a run of tiny steps still yields a point once it has
      // moved far enough.
      if (!p.empty() && (d - p.back()).Length() <= tol * 1e-3) continue;
      p.push_back(d);
      extent = std::max({extent, std::fabs(d.x), std::fabs(d.y)});
    }
    if (line.closed && p.size() > 2 && (p.front() - p.back()).Length() <= tol * 1e-3) p.pop_back();
    // A line reduced to a single point draws nothing, whatever its cap.
    if (p.size() >= 2) pieces.AddLine(p, line.closed);
  }
  if (pieces.Pieces().empty()) return true;
  // A tolerance of 0.25 asks for 256 grid steps per unit; large coordinates or widths lower that
  // through the second term.
  double scale = std::min(kGridPerTolerance / tol, kMaxGridCoordinate / (extent + 2 * half + 1));
  // An infinite coordinate brings the scale down to zero and ends here.
  if (!std::isfinite(scale) || scale <= 0) return false;
  try {
    ClipperLib::Paths subject;
    subject.reserve(pieces.Pieces().size());
    for (const auto& piece : pieces.Pieces()) {
      ClipperLib::Path path;
      path.reserve(piece.size());
      for (D d : piece) path.emplace_back(std::llround(d.x * scale), std::llround(d.y * scale));
      // A piece that rounds to no area covers nothing and has no winding to correct.
      if (ClipperLib::Area(path) == 0) continue;
      // The union counts windings, so every piece must wind the same way.
      if (!ClipperLib::Orientation(path)) ClipperLib::ReversePath(path);
      subject.push_back(std::move(path));
    }
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    ClipperLib::Paths solution;
    if (!clipper.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero)) return false;
    for (const ClipperLib::Path& path : solution) {
      Polyline poly;
      poly.closed = true;
      poly.points.reserve(path.size());
      for (const ClipperLib::IntPoint& q : path) {
        poly.points.push_back({static_cast<float>(q.X / scale), static_cast<float>(q.Y / scale)});
      }
      // Results are appended, so polygons already in outline stay.
      outline.push_back(std::move(poly));
    }
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace Engine::Vector
