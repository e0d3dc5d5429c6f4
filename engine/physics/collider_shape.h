// ColliderShape: a collider's geometry in its node's local space, in canvas units, before the
// node's scale and rotation. Colliders describe themselves with it; only the physics world turns
// it into Box2D shapes.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace Engine {

struct ColliderShape {
  enum class Kind { Circle, Polygon, Polyline };

  Kind kind = Kind::Circle;
  Vec2 center;
  float radius = 0;
  // Polygon: a simple outline, convex or not, either winding. Polyline: an open chain of segments.
  std::vector<Vec2> points;

  static ColliderShape Circle(Vec2 center, float radius) { return {Kind::Circle, center, radius, {}}; }
  static ColliderShape Polygon(std::vector<Vec2> outline) { return {Kind::Polygon, {}, 0, std::move(outline)}; }
  static ColliderShape Polyline(std::vector<Vec2> chain) { return {Kind::Polyline, {}, 0, std::move(chain)}; }
};

}  // namespace Engine
