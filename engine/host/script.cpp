#include "engine/host/script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Engine {
namespace {

bool ReadFloat(std::istringstream& in, float& out) {
  std::string word;
  if (!(in >> word)) return false;
  char* end = nullptr;
  out = std::strtof(word.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

}  // namespace

std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error) {
  std::vector<ScriptCommand> commands;
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  while (std::getline(lines, raw)) {
    ++number;
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream in(line);
    std::string first;
    if (!(in >> first)) continue;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why + ": " + raw;
      return std::nullopt;
    };
    ScriptCommand c;
    c.line = number;
    std::istringstream timeIn(first);
    if (!ReadFloat(timeIn, c.time) || c.time < 0) return fail("a line starts with its time in seconds");
    std::string verb;
    if (!(in >> verb)) return fail("a command is missing");
    if (verb == "tap") {
      c.kind = ScriptCommand::Kind::Tap;
      if (!ReadFloat(in, c.from.x) || !ReadFloat(in, c.from.y)) return fail("tap wants x y");
      c.to = c.from;
    } else if (verb == "drag") {
      c.kind = ScriptCommand::Kind::Drag;
      if (!ReadFloat(in, c.from.x) || !ReadFloat(in, c.from.y) || !ReadFloat(in, c.to.x) || !ReadFloat(in, c.to.y) ||
          !ReadFloat(in, c.duration) || c.duration < 0)
        return fail("drag wants x1 y1 x2 y2 seconds");
    } else if (verb == "key") {
      c.kind = ScriptCommand::Kind::Key;
      if (!(in >> c.argument) || c.argument != "back") return fail("key knows only 'back'");
    } else if (verb == "screenshot" || verb == "dump") {
      c.kind = verb == "screenshot" ? ScriptCommand::Kind::Screenshot : ScriptCommand::Kind::Dump;
      if (!(in >> c.argument)) return fail(verb + " wants a file path");
    } else if (verb == "pause") {
      c.kind = ScriptCommand::Kind::Pause;
    } else if (verb == "resume") {
      c.kind = ScriptCommand::Kind::Resume;
    } else if (verb == "quit") {
      c.kind = ScriptCommand::Kind::Quit;
    } else {
      return fail("unknown command '" + verb + "'");
    }
    std::string extra;
    if (in >> extra) return fail("unexpected '" + extra + "'");
    commands.push_back(c);
  }
  std::stable_sort(commands.begin(), commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
  return commands;
}

}  // namespace Engine
