#include "engine/text/line_breaker.h"

#include <linebreak.h>

#include <algorithm>
#include <mutex>

#include "engine/text/utf8.h"

namespace Engine {

namespace {

constexpr float kWidthTolerance = 0.01f;

// Break opportunities by the Unicode line breaking algorithm: after spaces and hyphens, between
// ideographs, never before closing marks or small kana, never inside numbers. brks[i] is about
// the gap after text[i].
std::vector<char> BreakOpportunities(const std::vector<std::uint32_t>& text, const std::string& language) {
  static std::once_flag ready;
  std::call_once(ready, [] { init_linebreak(); });
  std::vector<char> brks(text.size(), LINEBREAK_NOBREAK);
  if (text.empty()) return brks;
  std::vector<utf32_t> units(text.begin(), text.end());
  set_linebreaks_utf32(units.data(), units.size(), language.empty() ? nullptr : language.c_str(), brks.data());
  return brks;
}

bool IsHangul(std::uint32_t c) {
  return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

// Korean is written with spaces between words and wrapped at them, not between syllables.
bool KeepsTogether(std::uint32_t before, std::uint32_t after) { return IsHangul(before) && IsHangul(after); }

// Where a word too long for the line may be cut: not inside a cluster (a zero advance is the
// tail of a ligature or a mark).
bool CanCutBefore(const std::vector<std::uint32_t>& text, const std::vector<float>& advances, std::size_t j) {
  return advances[j] > 0 && !ClingsToPrevious(text[j]);
}

}  // namespace

bool IsBreakingSpace(std::uint32_t c) {
  return c == ' ' || c == 0x3000 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A && c != 0x2007) || c == 0x205F;
}

std::vector<LineRange> BreakLines(const std::vector<std::uint32_t>& text, const std::vector<float>& advances,
                                  float maxWidth, const std::string& language) {
  std::vector<LineRange> lines;
  const std::vector<char> brks = maxWidth > 0 ? BreakOpportunities(text, language) : std::vector<char>(text.size());
  std::size_t n = text.size();
  std::size_t start = 0;
  do {
    std::size_t breakAt = n;
    std::size_t lastOpportunity = 0;  // 0: none yet on this line
    float width = 0;
    for (std::size_t j = start; j < n; ++j) {
      if (j > start && (brks[j - 1] == LINEBREAK_ALLOWBREAK || brks[j - 1] == LINEBREAK_MUSTBREAK) &&
          !KeepsTogether(text[j - 1], text[j])) {
        lastOpportunity = j;
      }
      float next = width + advances[j];
      if (maxWidth > 0 && j > start && !IsBreakingSpace(text[j]) && next > maxWidth + kWidthTolerance) {
        if (lastOpportunity > start) {
          breakAt = lastOpportunity;
        } else {
          std::size_t cut = j;
          while (cut > start && !CanCutBefore(text, advances, cut)) --cut;
          breakAt = cut > start ? cut : j;
        }
        break;
      }
      width = next;
    }
    std::size_t end = breakAt;
    while (end > start && IsBreakingSpace(text[end - 1])) --end;
    lines.push_back({start, end});
    start = breakAt;
  } while (start < n);
  return lines;
}

}  // namespace Engine
