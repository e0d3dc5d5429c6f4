#include "engine/platform/services/debug_console.h"

#include "engine/core/log.h"

namespace Engine::Platform {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

DebugConsole& DebugConsole::Shared() {
  static DebugConsole console;
  return console;
}

bool DebugConsole::Register(const std::string& name, const std::string& description,
                            ConsoleHandler handler) {
  bool blanks = false;
  for (char c : name) blanks = blanks || Blank(c);
  if (name.empty() || blanks || name == kHelp || commands.count(name) || !handler) {
    Log::Warning("DebugConsole: cannot register command \"" + name + "\"");
    return false;
  }
  commands[name] = {description, std::move(handler)};
  return true;
}

void DebugConsole::Unregister(const std::string& name) { commands.erase(name); }

std::vector<std::string> DebugConsole::SplitArguments(std::string_view text) {
  std::vector<std::string> args;
  std::string current;
  bool inWord = false;
  char quote = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quote == '\'') {
      if (c == '\'') quote = 0; else current += c;
    } else if (c == '\\' && i + 1 < text.size()) {
      current += text[++i];
      inWord = true;
    } else if (quote == '"') {
      if (c == '"') quote = 0; else current += c;
    } else if (c == '"' || c == '\'') {
      quote = c;
      inWord = true;  // "" is an empty argument, not nothing
    } else if (Blank(c)) {
      if (inWord) args.push_back(std::move(current));
      current.clear();
      inWord = false;
    } else {
      current += c;
      inWord = true;
    }
  }
  if (inWord) args.push_back(std::move(current));
  return args;
}

std::string DebugConsole::Execute(std::string_view line) {
  line = Trim(line);
  std::size_t end = 0;
  while (end < line.size() && !Blank(line[end])) ++end;
  ConsoleCall call;
  call.command = std::string(line.substr(0, end));
  call.argsText = std::string(Trim(line.substr(end)));
  call.args = SplitArguments(call.argsText);
  if (call.command.empty()) return Help();
  if (call.command == kHelp) return Help();
  auto it = commands.find(call.command);
  if (it == commands.end()) {
    return "Unknown command \"" + call.command + "\". Type \"help\" for the list.";
  }
  // A copy: the command may unregister itself while it runs.
  ConsoleHandler handler = it->second.handler;
  return handler(call);
}

std::string DebugConsole::Help() const {
  std::string text = "Commands:\n";
  text += std::string("  ") + kHelp + " - List every command\n";
  for (const auto& [name, command] : commands) {
    text += "  " + name + " - " + command.description + "\n";
  }
  text.pop_back();
  return text;
}

}  // namespace Engine::Platform
