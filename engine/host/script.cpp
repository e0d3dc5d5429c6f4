/*
 * Turns script text into a list of timed commands, or into an error that names the line.
 * ParseScript reads line by line and checks each command's arguments, then sorts by time and has
 * FingerOrderError walk the sorted list, since whether a finger is down depends on time and not on
 * the order in the file. The first error ends the parse with no commands returned.
 */
#include "engine/host/script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Engine {
namespace {

// The whole word must be a number: 1.5x fails, and so do nan, inf and 1e99, which overflows a
// float.
bool ReadFloat(std::istringstream& in, float& out) {
  std::string word;
  if (!(in >> word)) return false;
  char* end = nullptr;
  out = std::strtof(word.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

// Takes a single digit from 1 to kMaxFinger, so 0, 01 and 1.0 fail.
bool ReadFinger(std::istringstream& in, int& out) {
  std::string word;
  if (!(in >> word) || word.size() != 1 || word[0] < '1' || word[0] > '0' + ScriptCommand::kMaxFinger) return false;
  out = word[0] - '0';
  return true;
}

// In time order, a finger is down for a move or an up, and up before it goes down again.
std::string FingerOrderError(const std::vector<ScriptCommand>& commands, int& line) {
  // Fingers count from 1, hence the extra slot.
  bool down[ScriptCommand::kMaxFinger + 1] = {};
  for (const ScriptCommand& c : commands) {
    // Set before the checks, so on an error it names the command that broke the order.
    line = c.line;
    std::string finger = "finger " + std::to_string(c.finger);
    if (c.kind == ScriptCommand::Kind::Down) {
      if (down[c.finger]) return finger + " is already down";
      down[c.finger] = true;
    } else if (c.kind == ScriptCommand::Kind::Move || c.kind == ScriptCommand::Kind::Up) {
      if (!down[c.finger]) return finger + " is not down";
      down[c.finger] = c.kind == ScriptCommand::Kind::Move;
    }
  }
  return {};
}

}  // namespace

std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error) {
  std::vector<ScriptCommand> commands;
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  while (std::getline(lines, raw)) {
    ++number;
    // Without a # the find gives npos and the whole line is kept. Blank and comment lines are
    // skipped below but still counted, so the numbers match the file.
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
    } else if (verb == "down" || verb == "move") {
      c.kind = verb == "down" ? ScriptCommand::Kind::Down : ScriptCommand::Kind::Move;
      if (!ReadFinger(in, c.finger) || !ReadFloat(in, c.from.x) || !ReadFloat(in, c.from.y))
        return fail(verb + " wants a finger 1 to " + std::to_string(ScriptCommand::kMaxFinger) + ", x and y");
      c.to = c.from;
    } else if (verb == "up") {
      c.kind = ScriptCommand::Kind::Up;
      if (!ReadFinger(in, c.finger)) return fail("up wants a finger 1 to " + std::to_string(ScriptCommand::kMaxFinger));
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
    // Leftover words are an error, so 1 tap 10 20 30 is refused rather than cut short.
    if (in >> extra) return fail("unexpected '" + extra + "'");
    commands.push_back(c);
  }
  // Stable, so commands with equal times keep the file's order: a down and then an up, both at 2
  // s, stay that way round.
  std::stable_sort(commands.begin(), commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
  int line = 0;
  if (std::string why = FingerOrderError(commands, line); !why.empty()) {
    // A command holds its line number and not its text, so the script is read again up to that
    // line for the message.
    std::istringstream again(text);
    std::string raw;
    for (int i = 0; i < line; ++i) std::getline(again, raw);
    error = "line " + std::to_string(line) + ": " + why + ": " + raw;
    return std::nullopt;
  }
  return commands;
}

}  // namespace Engine
