// CommandLine: the executable's stable contract.
//   pebblix [--headless] [--size WxH] [--fullscreen] [--data-dir DIR] [--assets DIR] [--lang CODE]
//           [--scene NAME] [--seconds S] [--seed N] [--script FILE] [--report FILE] [--monkey]
//           [--console "cmd args"]...
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Pebblix {

struct CommandLine {
  static constexpr std::size_t kMaxLanguageCode = 35;
  bool headless = false;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string dataDir;
  std::string assetsDir;
  std::string lang;
  std::string scene;
  float seconds = -1;
  std::uint64_t seed = 1;
  bool seedGiven = false;
  std::string script;
  std::string report;
  bool monkey = false;
  std::vector<std::string> consoleCommands;
};

// Nullopt with `error` set for an unknown flag, a missing value, a malformed number or a --lang
// that is not a language code. A negative --seed stands for its two's complement.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

}  // namespace Pebblix
