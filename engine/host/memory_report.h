// Where the resident memory goes, from MemoryAccounts: decoded textures, font files, audio, and
// the rest of the resident set. For the run report and the "memory" console command.
#pragma once
#include <string>

namespace Engine {

struct MemoryUsage {
  long texturesKiB = 0;
  long fontsKiB = 0;
  long audioKiB = 0;
  long restKiB = 0;  // resident set less the three above, never below 0
};

MemoryUsage MeasureMemory();
// Several lines: the kinds, then the textures by size (count and total per size class, the
// largest by name).
std::string DescribeMemory();
// Adds "memory" to the shared debug console (once).
void RegisterMemoryCommand();

}  // namespace Engine
