// DebugConsole: named developer commands, reachable from the in-app overlay and the command line.
// A command gets its arguments (split on blanks; "double" or 'single' quotes keep blanks) and
// returns the reply text. Main thread only; a command may register or remove commands while it runs.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Platform {

struct ConsoleCall {
  std::string command;
  std::vector<std::string> args;
  std::string argsText;  // the arguments as typed, blanks around them trimmed
};

using ConsoleHandler = std::function<std::string(const ConsoleCall&)>;

class DebugConsole {
 public:
  static constexpr const char* kHelp = "help";

  // The app's console; tests make their own.
  static DebugConsole& Shared();

  // False (and a warning) when the name is taken, empty or contains blanks.
  bool Register(const std::string& name, const std::string& description, ConsoleHandler handler);
  void Unregister(const std::string& name);
  bool Has(const std::string& name) const { return commands.count(name) > 0; }

  // Runs one line and returns the reply; unknown commands get a reply that points at "help".
  std::string Execute(std::string_view line);

  // Splits like a shell without any expansion; a backslash escapes the next character outside
  // single quotes; an unclosed quote runs to the end of the line.
  static std::vector<std::string> SplitArguments(std::string_view text);

 private:
  struct Command {
    std::string description;
    ConsoleHandler handler;
  };
  std::string Help() const;

  std::map<std::string, Command> commands;
};

}  // namespace Engine::Platform
