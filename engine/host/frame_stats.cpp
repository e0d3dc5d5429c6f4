/*
 * Keeps every frame's time for percentiles, and pairs wall time with process CPU time at each
 * sample so that recent load can be read as the difference between two points.
 */
#include "engine/host/frame_stats.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Engine {

void FrameStats::Add(double milliseconds) { samples.push_back(milliseconds); }

double FrameStats::Max() const { return samples.empty() ? 0.0 : *std::max_element(samples.begin(), samples.end()); }

double FrameStats::Percentile(double fraction) const {
  if (samples.empty()) return 0.0;
  std::vector<double> sorted = samples;
  std::sort(sorted.begin(), sorted.end());
  // Ten samples at 0.99 give 9.9, rounded up to rank 10, the last. The clamp turns rank 0, from a
  // fraction of 0, into 1.
  std::size_t rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
  rank = std::clamp<std::size_t>(rank, 1, sorted.size());
  return sorted[rank - 1];
}

double ProcessCpuSeconds() {
  timespec now{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) != 0) return 0;
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void CpuMeter::Sample() {
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  points.push_back({wall, ProcessCpuSeconds()});
  // One point older than the span is kept, so the span is covered whole.
  while (points.size() > 2 && points[1].wall < wall - kKeptSeconds) points.pop_front();
}

double CpuMeter::PercentOver(double seconds) const {
  if (points.size() < 2) return -1;
  const Point& last = points.back();
  // Ends on the newest point at least the asked span old, or on the oldest if the history is
  // shorter. It stops before the last point, so two different ones are compared: 0.5 CPU seconds
  // over 10 s give 5 per cent.
  std::size_t first = 0;
  while (first + 2 < points.size() && points[first + 1].wall <= last.wall - seconds) ++first;
  double wall = last.wall - points[first].wall;
  if (wall <= 0) return -1;
  return 100.0 * (last.cpu - points[first].cpu) / wall;
}

long PeakResidentKiB() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return usage.ru_maxrss;  // KiB on Linux
}

}  // namespace Engine
