// Text layout: places the glyphs of a string in a box, without drawing. Paragraphs are split by
// bidi level, script and font, shaped with HarfBuzz, wrapped, and each line is put in visual
// order (rule L2): a right-to-left paragraph keeps its lines top to bottom and reads each line
// right to left, with digits and Latin left to right inside it.
// Coordinates are pixels with the origin at the box's top-left corner and y growing down.
// "\n", U+2028 and U+2029 end a paragraph ("\r" is dropped); a tab draws as one space; other
// control characters are dropped. Tags such as "<br>" are the caller's business.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/font_library.h"
#include "engine/text/text_style.h"

namespace Engine {

struct PositionedGlyph {
  FontId font = kNoFont;
  std::uint32_t glyph = 0;       // glyph id in the font; 0 is .notdef, drawn as a box
  Vec2 position;                 // pen position on the baseline
  std::uint32_t byteOffset = 0;  // start of the glyph's cluster in the UTF-8 string
};

struct TextLine {
  float x = 0;         // left end of the line's advance box
  float width = 0;     // advance width, trailing spaces left out
  float baseline = 0;  // y of the baseline
  std::uint32_t byteBegin = 0;
  std::uint32_t byteEnd = 0;  // the line's logical range of the string
  std::uint32_t firstGlyph = 0;
  std::uint32_t glyphCount = 0;
  bool rightToLeft = false;  // the paragraph's direction
};

struct TextLayout {
  std::vector<PositionedGlyph> glyphs;  // line by line, each line left to right
  std::vector<TextLine> lines;          // top to bottom; an empty paragraph is an empty line
  float size = 0;                       // pixel size used; below the style's after auto-size
  float ascender = 0;                   // of the fonts used, pixels above the baseline
  float descender = 0;                  // negative: below the baseline
  float lineHeight = 0;                 // baseline to baseline
  Rect bounds;                          // advance boxes of all lines (ascender to descender)
  Rect ink;                             // the glyphs' outlines, before any text outline
  int missingGlyphs = 0;                // characters no font in the chain covers
  bool overflows = false;               // wider or taller than the box
};

// `box` is the box size in pixels; a zero width never wraps, a zero height never overflows.
TextLayout LayoutText(FontLibrary& fonts, std::string_view text, const TextStyle& style, Vec2 box);

}  // namespace Engine
