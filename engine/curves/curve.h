// Curve: a spline through control nodes (its children, or a given list): cubic Bézier with handles
// or centripetal Catmull–Rom, open or closed, parameters 0..1 by arc length. Cached in the curve
// node's space and rebuilt when a control point moves there (found by comparing positions).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/curves/arc_length_table.h"

namespace Engine {

class Node;

enum class CurveType { Bezier, CatmullRom };
enum class CurveSpace { World, Local };  // Local: the curve node's own space

class Curve : public Component {
 public:
  static constexpr int kDefaultSamplesPerSegment = 64;
  static constexpr float kDefaultSearchStep = 0.01f;

  CurveType Type() const { return type; }
  void SetType(CurveType value);
  bool Closed() const { return closed; }
  void SetClosed(bool value);
  // Empty: the curve node's children are the control nodes.
  void SetControlNodes(std::vector<Ref<Node>> nodes);
  const std::vector<Ref<Node>>& ControlNodes() const { return controlNodes; }
  int ControlPointCount() const;
  void SetSamplesPerSegment(int samples);

  // Open curves clamp t to 0..1; closed ones wrap it.
  Vec2 PositionAt(float t, CurveSpace space = CurveSpace::World) const;
  // Unit direction of travel at t.
  Vec2 TangentAt(float t, CurveSpace space = CurveSpace::World) const;
  float Length(CurveSpace space = CurveSpace::World) const;
  // Points on the curve, `perSegment` even parameter steps through each segment between control
  // points and the very end: what a polyline draws to show the curve, not its control polygon.
  std::vector<Vec2> SamplePoints(int perSegment, CurveSpace space = CurveSpace::Local) const;
  // The parameter in [from, to] whose point is nearest `point`, searched every `step` and refined
  // between the neighbouring steps. Open curves clamp the bounds to 0..1. Closed curves go from
  // `from` forwards to `to` around the loop, wrapping past 1 (0.9 → 1.1, or 0.9 → 0.1, covers
  // 0.9..1 and 0..0.1; at most one whole turn) and answer in 0..1.
  float ClosestParameter(Vec2 point, float from = 0, float to = 1, float step = kDefaultSearchStep,
                         CurveSpace space = CurveSpace::World) const;

  // Changes whenever the cached shape is rebuilt.
  std::uint64_t Version() const;

 private:
  struct ControlPoint {
    Vec2 position;
    Vec2 handleIn;
    Vec2 handleOut;
    bool operator==(const ControlPoint&) const = default;
  };

  void Refresh() const;
  std::vector<ControlPoint> GatherPoints() const;
  void BuildSegments(const std::vector<ControlPoint>& points) const;
  Vec2 LocalPosition(float t) const;
  Vec2 LocalTangent(float t) const;
  float Wrap(float t) const;

  CurveType type = CurveType::Bezier;
  bool closed = false;
  int samplesPerSegment = kDefaultSamplesPerSegment;
  std::vector<Ref<Node>> controlNodes;
  std::uint64_t settingsVersion = 1;

  // The cache; a copy rebuilds its own.
  struct Cache {
    std::vector<ControlPoint> points;
    std::uint64_t settingsVersion = 0;
    std::vector<CubicBezier> segments;
    ArcLengthTable table;
    std::uint64_t version = 0;
    Cache() = default;
    Cache(const Cache&) {}
    Cache& operator=(const Cache&) { return *this; }
  };
  mutable Cache cache;
};

}  // namespace Engine
