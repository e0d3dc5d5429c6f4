#include "app/command_line.h"

#include <charconv>
#include <cmath>

namespace Pebblix {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width >= 64 &&
         height >= 64 && width <= 16384 && height <= 16384;
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = flag + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (flag == "--headless") {
      cl.headless = true;
    } else if (flag == "--fullscreen") {
      cl.fullscreen = true;
    } else if (flag == "--monkey") {
      cl.monkey = true;
    } else if (flag == "--size") {
      if (!value(v)) return std::nullopt;
      if (!ParseSize(v, cl.width, cl.height)) {
        error = "--size wants WxH, for example 1280x720, not '" + v + "'";
        return std::nullopt;
      }
    } else if (flag == "--seconds") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, cl.seconds) || !std::isfinite(cl.seconds) || cl.seconds < 0) {
        error = "--seconds wants a number of seconds, not '" + v + "'";
        return std::nullopt;
      }
    } else if (flag == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, cl.seed)) {
        error = "--seed wants a whole number, not '" + v + "'";
        return std::nullopt;
      }
      cl.seedGiven = true;
    } else if (flag == "--data-dir") {
      if (!value(cl.dataDir)) return std::nullopt;
    } else if (flag == "--assets") {
      if (!value(cl.assetsDir)) return std::nullopt;
    } else if (flag == "--lang") {
      if (!value(cl.lang)) return std::nullopt;
    } else if (flag == "--scene") {
      if (!value(cl.scene)) return std::nullopt;
    } else if (flag == "--script") {
      if (!value(cl.script)) return std::nullopt;
    } else if (flag == "--report") {
      if (!value(cl.report)) return std::nullopt;
    } else if (flag == "--console") {
      if (!value(v)) return std::nullopt;
      cl.consoleCommands.push_back(v);
    } else {
      error = "unknown option '" + flag + "'";
      return std::nullopt;
    }
  }
  return cl;
}

}  // namespace Pebblix
