// Line breaking for one paragraph (internal to the text module): greedy, at break opportunities
// (after spaces and hyphens, between CJK characters apart from the closing and opening marks
// that must stay with their neighbour). A word wider than the line is cut between characters.
#pragma once
#include <cstdint>
#include <vector>

namespace Engine {

struct LineRange {
  std::size_t begin = 0;
  std::size_t end = 0;  // trailing spaces are left out
};

// `advances` holds each code point's share of the shaped width. maxWidth <= 0: no wrapping.
// Always at least one line, in order of the string.
std::vector<LineRange> BreakLines(const std::vector<std::uint32_t>& text, const std::vector<float>& advances,
                                  float maxWidth);

bool IsBreakingSpace(std::uint32_t c);

}  // namespace Engine
