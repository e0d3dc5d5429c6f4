// Start-up and memory, each measured in a fresh child process of the bench (the bench's own
// memory and warm caches would hide both):
//   start-up: process start → first frame presented, and → main menu interactive (its fade-in
//   done), in real time on SDL's dummy video driver, with the time beyond the launch scene's 2 s
//   minimum;
//   memory: peak resident set over a tour of every registered scene on the dummy video driver.
#pragma once

namespace Pebblix::Bench {

void RegisterStartupBenchmarks();
// The child's side: true when argv asked for a child run (it then wrote its result to stdout).
bool RunChildIfAsked(int argc, char** argv, int& exitCode);

}  // namespace Pebblix::Bench
