// RunApp: turns a parsed command line into a configured platform and a running app.
#pragma once
#include "app/command_line.h"

namespace Pebblix {

int RunApp(const CommandLine& commandLine);

// A given --seed fixes the shuffles too, so a run (a script, the monkey) can be replayed; without
// one they keep their own seeds and a child sees new orders each time.
void SeedShuffles(const CommandLine& commandLine);

}  // namespace Pebblix
