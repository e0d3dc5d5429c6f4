// RunShaper: shapes one run (or a piece of it, when a line break cuts it) with HarfBuzz, in the
// run's own direction, script and language. Internal to the text module; keeps one buffer for
// all its calls, so reuse one shaper across a layout.
#pragma once
#include <hb.h>

#include <cstdint>
#include <vector>

#include "engine/text/font_library.h"
#include "engine/text/text_itemizer.h"

namespace Engine {

struct ShapedGlyph {
  std::uint32_t glyph = 0;    // 0 is .notdef: the font has no glyph for the character
  std::uint32_t cluster = 0;  // index of the first code point of the glyph's cluster in the paragraph
  float advance = 0;          // pixels
  float xOffset = 0;          // pixels, right
  float yOffset = 0;          // pixels, up
};

class RunShaper {
 public:
  RunShaper();
  ~RunShaper();
  RunShaper(const RunShaper&) = delete;
  RunShaper& operator=(const RunShaper&) = delete;

  // Appends the glyphs of text[begin, end) of `run` in visual (left-to-right) order. The rest of
  // the paragraph is given as context, so letters at a cut still join as in the whole text.
  void Shape(FontLibrary& fonts, const ItemizedParagraph& paragraph, const TextRun& run, std::size_t begin,
             std::size_t end, float size, hb_language_t language, std::vector<ShapedGlyph>& out);

 private:
  hb_buffer_t* buffer;
};

}  // namespace Engine
