// Line breaking for one paragraph (internal to the text module): greedy, at the break
// opportunities of the Unicode line breaking algorithm (libunibreak) for the text's language.
// A word wider than the line is cut between characters.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct LineRange {
  std::size_t begin = 0;
  std::size_t end = 0;  // trailing spaces are left out
};

// `text` in reading order; `advances` holds each code point's share of the shaped width.
// maxWidth <= 0: no wrapping. `language` ("ja", "de"; empty: none) tunes a few rules.
// Always at least one line, in order of the string.
std::vector<LineRange> BreakLines(const std::vector<std::uint32_t>& text, const std::vector<float>& advances,
                                  float maxWidth, const std::string& language = "");

bool IsBreakingSpace(std::uint32_t c);

}  // namespace Engine
