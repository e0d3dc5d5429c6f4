// The per-scene benchmarks: frame cost (update, drawing) against a full-screen copy and build time.
#pragma once
#include <string>
#include <vector>

namespace Pebblix::Bench {

void RegisterSceneBenchmarks(const std::vector<std::string>& scenes);

}  // namespace Pebblix::Bench
