// Text itemization, the first step of layout (internal to the text module): splits a string
// into paragraphs and each paragraph into runs of one bidi level, one script and one font.
// Runs are in logical order; font choice follows the style's fallback chain per character.
#pragma once
#include <hb.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/font_library.h"
#include "engine/text/text_style.h"

namespace Engine {

struct TextRun {
  std::size_t begin = 0;
  std::size_t end = 0;
  int level = 0;  // bidi embedding level: odd is right-to-left
  hb_script_t script = HB_SCRIPT_COMMON;
  FontId font = kNoFont;
};

struct ItemizedParagraph {
  std::vector<std::uint32_t> text;         // code points; control characters removed, tabs as spaces
  std::vector<std::uint32_t> byteOffsets;  // per code point, into the whole UTF-8 string
  std::uint32_t endByte = 0;               // where the paragraph's terminator (or the string) starts
  std::vector<std::uint8_t> levels;        // per code point
  std::vector<TextRun> runs;
  bool rightToLeft = false;  // the paragraph's direction: lines start at the right
  bool visual = false;       // already in display order: drawn as it stands
  int missingGlyphs = 0;     // characters that no font in the chain has
};

// True when the code points hold Arabic presentation forms, the mark of display-shaped text.
bool ContainsArabicPresentationForms(const std::vector<std::uint32_t>& text);

// Every paragraph that the string holds; an empty string is one empty paragraph.
std::vector<ItemizedParagraph> ItemizeText(FontLibrary& fonts, std::string_view utf8, const TextStyle& style);

}  // namespace Engine
