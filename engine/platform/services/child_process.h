// Runs a helper program directly from an argument vector (posix_spawn, never a shell), so text
// passed as arguments cannot become commands. Blocking: call it from a worker thread.
#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace Engine::Platform {

struct ProcessResult {
  bool started = false;
  bool timedOut = false;
  int exitCode = -1;   // -1 unless the program exited normally
  std::string output;  // standard output, capped
};

// argv[0] is looked up in PATH. A program still running at the timeout is killed.
ProcessResult RunProcess(const std::vector<std::string>& argv, std::chrono::milliseconds timeout);

// The full path of an executable found in PATH, or empty.
std::string FindProgram(const std::string& name);

}  // namespace Engine::Platform
