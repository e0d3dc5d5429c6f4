// FrameStats: wall-clock cost of each frame, for the run report and the monkey's slow-frame check.
#pragma once
#include <cstddef>
#include <vector>

namespace Engine {

class FrameStats {
 public:
  void Add(double milliseconds);
  std::size_t Count() const { return samples.size(); }
  double Median() const { return Percentile(0.5); }
  double P99() const { return Percentile(0.99); }
  double Max() const;
  // Nearest-rank percentile, 0 when empty.
  double Percentile(double fraction) const;

 private:
  std::vector<double> samples;
};

// Peak resident set size of this process in KiB.
long PeakResidentKiB();

}  // namespace Engine
