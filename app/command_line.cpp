/*
 * Turns the argument strings into a CommandLine in one pass from left to right and stops at the
 * first one it cannot accept. ParseCommandLine matches flags exactly, takes the next argument
 * where a flag needs a value, and hands numbers, sizes, seeds and language codes to the strict
 * helpers above it. A failure returns nullopt, so half-filled options never reach the caller. When
 * a flag with a value is repeated the last value wins, except for --console, which collects them
 * in order.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace Pebblix {
namespace {

constexpr int kMinSide = 64;

// The number must span the whole text: for 12x, from_chars stops at the x, ptr differs from end
// and the result is false. Empty text, a leading space or plus sign and a value outside the range
// of T fail as well, and those leave out as it was.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  // The first x splits the text, so 1280x720x2 fails on its second part, 720x2.
  std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  // Sizes beyond the display or memory are scaled down when the window is made, with a warning.
  return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width >= kMinSide &&
         height >= kMinSide;
}

// Any 64-bit pattern: a negative seed is its two's complement, so -1 and 18446744073709551615 agree.
bool ParseSeed(const std::string& text, std::uint64_t& seed) {
  // The unsigned attempt covers the upper half that int64 cannot hold. It refuses a minus sign, so
  // -2 goes on to the signed attempt and is cast modulo 2^64 to 18446744073709551614.
  if (ParseNumber(text, seed)) return true;
  std::int64_t negative = 0;
  if (text.empty() || text[0] != '-' || !ParseNumber(text, negative)) return false;
  seed = static_cast<std::uint64_t>(negative);
  return true;
}

// A language code such as en-us, ar or zh-Hans: it names a locale and is stored as the current
// language, so nothing else gets through (no paths, no spaces, nothing long).
bool IsLanguageCode(const std::string& text) {
  // The empty test must come before text[0] is read as a letter. The casts are needed because the
  // ctype functions are undefined for negative char values.
  if (text.empty() || text.size() > CommandLine::kMaxLanguageCode || !std::isalpha(static_cast<unsigned char>(text[0])))
    return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Moves i on to the value, so the loop does not read it as a flag. The value is taken as it
    // stands: after --scene, even --monkey becomes the scene name.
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
      // from_chars also reads inf and nan, hence the isfinite test. Negative values are refused,
      // which keeps the default of -1 distinct from any given length.
      if (!ParseNumber(v, cl.seconds) || !std::isfinite(cl.seconds) || cl.seconds < 0) {
        error = "--seconds wants a number of seconds, not '" + v + "'";
        return std::nullopt;
      }
    } else if (flag == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseSeed(v, cl.seed)) {
        error = "--seed wants a whole number from -9223372036854775808 to 18446744073709551615, not '" + v + "'";
        return std::nullopt;
      }
      // A given seed of 1 equals the default, so only this flag tells the two apart.
      cl.seedGiven = true;
    } else if (flag == "--data-dir") {
      if (!value(cl.dataDir)) return std::nullopt;
    } else if (flag == "--assets") {
      if (!value(cl.assetsDir)) return std::nullopt;
    } else if (flag == "--lang") {
      if (!value(cl.lang)) return std::nullopt;
      if (!IsLanguageCode(cl.lang)) {
        error = "--lang wants a language code such as en-us, ar or zh (a letter, then letters, digits, '-' or '_', at most " +
                std::to_string(CommandLine::kMaxLanguageCode) + " in all), not '" + cl.lang.substr(0, 40) +
                (cl.lang.size() > 40 ? "...'" : "'");
        return std::nullopt;
      }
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
