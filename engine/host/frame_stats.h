// FrameStats: wall-clock cost of each frame, for the run report and the monkey's slow-frame check.
#pragma once
#include <cstddef>
#include <deque>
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

// CPU time of this process against wall time, sampled once a frame, over a recent span.
class CpuMeter {
 public:
  static constexpr double kKeptSeconds = 10;
  void Sample();
  // Per cent of one core over the last `seconds` sampled (up to kKeptSeconds); negative with
  // fewer than two samples.
  double PercentOver(double seconds) const;

 private:
  struct Point {
    double wall;
    double cpu;
  };
  std::deque<Point> points;
};

// CPU seconds this process has used.
double ProcessCpuSeconds();

// Peak resident set size of this process in KiB.
long PeakResidentKiB();

}  // namespace Engine
