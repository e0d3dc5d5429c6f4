// RunApp: turns a parsed command line into a configured platform and a running app.
#pragma once
#include "app/command_line.h"

namespace Pebblix {

int RunApp(const CommandLine& commandLine);

}  // namespace Pebblix
