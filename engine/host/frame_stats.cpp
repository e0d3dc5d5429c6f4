#include "engine/host/frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

namespace Engine {

void FrameStats::Add(double milliseconds) { samples.push_back(milliseconds); }

double FrameStats::Max() const { return samples.empty() ? 0.0 : *std::max_element(samples.begin(), samples.end()); }

double FrameStats::Percentile(double fraction) const {
  if (samples.empty()) return 0.0;
  std::vector<double> sorted = samples;
  std::sort(sorted.begin(), sorted.end());
  std::size_t rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
  rank = std::clamp<std::size_t>(rank, 1, sorted.size());
  return sorted[rank - 1];
}

long PeakResidentKiB() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return usage.ru_maxrss;  // KiB on Linux
}

}  // namespace Engine
