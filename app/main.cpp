// The pebblix executable: parses the command line, sets up the platform and runs the app.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/app_setup.h"
#include "app/command_line.h"

// Hands the arguments after the program name to ParseCommandLine and returns what RunApp returns
// as the exit code. A refused command line prints its reason and the usage text to stderr and ends
// with 2 before RunApp is called.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto commandLine = Pebblix::ParseCommandLine(args, error);
  if (!commandLine) {
    std::fprintf(stderr, "pebblix: %s\n", error.c_str());
    std::fprintf(stderr,
                 "usage: pebblix [--headless] [--size WxH] [--fullscreen] [--data-dir DIR] [--assets DIR]\n"
                 "               [--lang CODE] [--scene NAME] [--seconds S] [--seed N] [--script FILE]\n"
                 "               [--report FILE] [--monkey] [--console \"cmd args\"]\n");
    return 2;
  }
  return Pebblix::RunApp(*commandLine);
}
