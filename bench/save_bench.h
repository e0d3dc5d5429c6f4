// The save-file benchmarks: saving and loading a full file with every game's progress.
#pragma once

namespace Pebblix::Bench {

void RegisterSaveBenchmarks();

}  // namespace Pebblix::Bench
