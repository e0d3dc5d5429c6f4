#include "engine/text/line_breaker.h"

#include <algorithm>

#include "engine/text/utf8.h"

namespace Engine {

namespace {

constexpr float kWidthTolerance = 0.01f;

bool IsCjk(std::uint32_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x31C0 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation, small kana and the prolonged sound mark never start a line.
bool NoBreakBefore(std::uint32_t c) {
  static constexpr char32_t kSet[] =
      U"、。，．・：；？！ゝゞヽヾー々〉》」』】〕）］｝｣ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ…‥,.!?:;)]}%";
  return std::find(std::begin(kSet), std::end(kSet) - 1, static_cast<char32_t>(c)) != std::end(kSet) - 1;
}

// Opening brackets never end a line.
bool NoBreakAfter(std::uint32_t c) {
  static constexpr char32_t kSet[] = U"〈《「『【〔（［｛｢([{";
  return std::find(std::begin(kSet), std::end(kSet) - 1, static_cast<char32_t>(c)) != std::end(kSet) - 1;
}

bool IsBreakOpportunity(const std::vector<std::uint32_t>& text, std::size_t j) {
  std::uint32_t prev = text[j - 1], cur = text[j];
  if (IsBreakingSpace(cur) || ClingsToPrevious(cur)) return false;
  if (IsBreakingSpace(prev) || prev == 0x200B) return true;
  if ((prev == '-' || prev == 0x2010) && !(cur >= '0' && cur <= '9')) return true;
  return (IsCjk(prev) || IsCjk(cur)) && !NoBreakBefore(cur) && !NoBreakAfter(prev);
}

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
                                  float maxWidth) {
  std::vector<LineRange> lines;
  std::size_t n = text.size();
  std::size_t start = 0;
  do {
    std::size_t breakAt = n;
    std::size_t lastOpportunity = 0;  // 0: none yet on this line
    float width = 0;
    for (std::size_t j = start; j < n; ++j) {
      if (j > start && IsBreakOpportunity(text, j)) lastOpportunity = j;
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
