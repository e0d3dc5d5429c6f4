#include "engine/text/arabic_display_shaper.h"

#include <fribidi.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/text/utf8.h"

namespace Engine {

namespace {

constexpr std::string_view kBreakTag = "<br>";

bool IsDiacritic(std::uint32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

std::uint32_t WesternDigit(std::uint32_t c) {
  if (c >= 0x0660 && c <= 0x0669) return '0' + (c - 0x0660);  // Arabic-Indic
  if (c >= 0x06F0 && c <= 0x06F9) return '0' + (c - 0x06F0);  // Extended (Persian, Urdu)
  return c;
}

void ShapeParagraph(std::string_view paragraph, std::string& out) {
  std::vector<std::uint32_t> decoded, text;
  DecodeUtf8(paragraph, decoded);
  text.reserve(decoded.size());
  for (std::uint32_t c : decoded) {
    // U+FEFF is the filler FriBiDi leaves where a ligature swallowed a letter; any in the
    // input would be invisible anyway.
    if (IsDiacritic(c) || c == FRIBIDI_CHAR_FILL) continue;
    text.push_back(WesternDigit(c));
  }
  // Shaping display-ordered text again would reverse it back; such a paragraph stays as it is.
  for (std::uint32_t c : text)
    if ((c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC)) {
      out += paragraph;
      return;
    }
  auto n = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiCharType> types(text.size());
  if (n > 0) fribidi_get_bidi_types(text.data(), n, types.data());
  bool hasRtl = false;
  for (FriBidiCharType t : types) hasRtl = hasRtl || FRIBIDI_IS_RTL(t);
  if (!hasRtl) {
    out += EncodeUtf8(text);
    return;
  }

  std::vector<FriBidiBracketType> brackets(text.size());
  fribidi_get_bracket_types(text.data(), n, types.data(), brackets.data());
  std::vector<FriBidiLevel> levels(text.size());
  // Arabic texts are right-to-left paragraphs even when they start with a Latin name.
  FriBidiParType base = FRIBIDI_PAR_RTL;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0) {
    out += EncodeUtf8(text);  // out of memory only; the unshaped text is still readable
    return;
  }
  std::vector<FriBidiArabicProp> joining(text.size());
  fribidi_get_joining_types(text.data(), n, joining.data());
  fribidi_join_arabic(types.data(), n, levels.data(), joining.data());
  fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, levels.data(), n, joining.data(), text.data());
  if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), n, 0, base, levels.data(), text.data(), nullptr) == 0) {
    out += EncodeUtf8(text);
    return;
  }
  for (std::uint32_t c : text)
    if (c != FRIBIDI_CHAR_FILL) AppendUtf8(c, out);
}

}  // namespace

std::string ShapeArabicForDisplay(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + utf8.size() / 2);
  std::size_t start = 0;
  while (start <= utf8.size()) {
    std::size_t newline = utf8.find('\n', start), tag = utf8.find(kBreakTag, start);
    std::size_t end = std::min(newline, tag);
    if (end == std::string_view::npos) {
      ShapeParagraph(utf8.substr(start), out);
      break;
    }
    std::size_t separatorLength = end == newline ? 1 : kBreakTag.size();
    std::string_view paragraph = utf8.substr(start, end - start);
    // A "\r\n" keeps its "\r" beside the "\n" rather than moving to the paragraph's other end.
    bool carriageReturn = end == newline && !paragraph.empty() && paragraph.back() == '\r';
    if (carriageReturn) paragraph.remove_suffix(1);
    ShapeParagraph(paragraph, out);
    if (carriageReturn) out += '\r';
    out += utf8.substr(end, separatorLength);
    start = end + separatorLength;
  }
  return out;
}

}  // namespace Engine
