// RunApp: turns a parsed command line into a configured platform and a running app.
#pragma once
#include <cstdint>

#include "app/command_line.h"

namespace Pebblix {

int RunApp(const CommandLine& commandLine);

// A given --seed fixes the shuffles too, so a run (a script, the monkey) can be replayed; without
// one they keep their own seeds and a child sees new orders each time.
void SeedShuffles(const CommandLine& commandLine);

// The seed of the app's own random generator: a given --seed; a headless run without one keeps
// the documented default so that it can be replayed; a window a child plays in draws a fresh seed
// each launch, or every launch would deal the same first cards.
std::uint64_t RunSeed(const CommandLine& commandLine);

}  // namespace Pebblix
