/*
 * Converts a distance along joined Bézier segments into a segment and its t. Build() adds up
 * straight chords between even steps of t, and Locate() searches those sums and interpolates
 * inside the chord it finds.
 */
#include "engine/curves/arc_length_table.h"

#include <algorithm>

namespace Engine {

void ArcLengthTable::Build(const std::vector<CubicBezier>& segments, int samplesPerSegment) {
  perSegment = std::max(samplesPerSegment, 1);
  segmentCount = static_cast<int>(segments.size());
  cumulative.clear();
  points.clear();
  if (segments.empty()) return;
  double total = 0;
  // Stored once: each segment adds samples from i = 1, relying on its start being the previous
  // segment's end.
  points.push_back(segments.front().p0);
  cumulative.push_back(0);
  for (const CubicBezier& segment : segments) {
    for (int i = 1; i <= perSegment; ++i) {
      Vec2 p = segment.Point(static_cast<float>(i) / perSegment);
      total += Vec2::Distance(points.back(), p);
      points.push_back(p);
      cumulative.push_back(static_cast<float>(total));
    }
  }
}

ArcLengthTable::Location ArcLengthTable::Locate(float distance) const {
  if (cumulative.size() < 2) return {};
  float d = std::clamp(distance, 0.0f, Length());
  auto it = std::upper_bound(cumulative.begin(), cumulative.end(), d);
  // At the full length upper_bound finds nothing, and the last chord is used.
  std::size_t chord = it == cumulative.end() ? cumulative.size() - 2
                                             : static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - cumulative.begin() - 1, 0));
  chord = std::min(chord, cumulative.size() - 2);
  float span = cumulative[chord + 1] - cumulative[chord];
  float within = span > 0 ? (d - cumulative[chord]) / span : 0;
  int segment = std::min(static_cast<int>(chord) / perSegment, segmentCount - 1);
  // With 4 samples per segment, halfway along chord 6 is segment 1 at t = (6 - 4 + 0.5) / 4 =
  // 0.625.
  float t = (static_cast<float>(chord - static_cast<std::size_t>(segment * perSegment)) + within) / perSegment;
  return {segment, std::clamp(t, 0.0f, 1.0f)};
}

}  // namespace Engine
