// ArcLengthTable: maps a distance along a chain of cubic segments to a segment and its own
// parameter, from chords sampled on each segment. Built once per shape of the curve.
#pragma once
#include <vector>

#include "engine/curves/cubic_bezier.h"

namespace Engine {

class ArcLengthTable {
 public:
  struct Location {
    int segment = 0;
    float t = 0;  // the segment's own parameter
  };

  void Build(const std::vector<CubicBezier>& segments, int samplesPerSegment);
  float Length() const { return cumulative.empty() ? 0.0f : cumulative.back(); }
  // `distance` is clamped to 0..Length().
  Location Locate(float distance) const;
  // Every sample point, in order (the chord polyline).
  const std::vector<Vec2>& Samples() const { return points; }
  int SamplesPerSegment() const { return perSegment; }

 private:
  std::vector<float> cumulative;  // length up to each sample; one more sample than chords
  std::vector<Vec2> points;
  int perSegment = 1;
  int segmentCount = 0;
};

}  // namespace Engine
