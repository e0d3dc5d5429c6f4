// PathBuilder: turns drawing commands (move, line, quadratic, cubic, elliptical arc, close) and
// basic shapes into cubic contours. Arcs follow the SVG endpoint rules (radii grown to fit,
// zero radii become lines). Commands before the first MoveTo start at the origin.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/vector/contour.h"

namespace Engine::Vector {

class PathBuilder {
 public:
  void MoveTo(Vec2 p);
  void LineTo(Vec2 p);
  void QuadTo(Vec2 control, Vec2 p);
  void CubicTo(Vec2 control1, Vec2 control2, Vec2 p);
  void ArcTo(Vec2 radii, float xAxisRotationDegrees, bool largeArc, bool sweep, Vec2 p);
  void Close();

  // Closed shapes, drawn in the positive-angle direction (clockwise on a y-down screen).
  void AddRect(const Rect& rect, Vec2 cornerRadii);
  void AddEllipse(Vec2 centre, Vec2 radii);

  Vec2 CurrentPoint() const { return currentPoint; }
  // Ends the open subpath and hands out every contour that has at least one segment.
  std::vector<Contour> Finish();

 private:
  void EnsureOpen();
  void Flush();

  std::vector<Contour> contours;
  Contour current;
  bool open = false;
  Vec2 currentPoint;
};

}  // namespace Engine::Vector
