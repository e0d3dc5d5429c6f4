// Text rasteriser: draws a laid-out text into its own RGBA image with FreeType, the outline (a
// stroke around each glyph, merged with the glyph) under the fill. Knows nothing of any renderer:
// the caller uploads the image and draws it at (x, y) from the box's top-left corner.
#pragma once
#include <cstddef>

#include "engine/text/font_library.h"
#include "engine/text/text_image.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_style.h"

namespace Engine {

struct RenderedText {
  TextImage image;  // covers the ink and the outline; empty for blank text
  int x = 0;        // the image's top-left corner in box pixels; negative where ink leaves the box
  int y = 0;
  TextLayout layout;

  std::size_t Bytes() const;
};

// Images are cut at this many pixels a side, so that a runaway text cannot take all memory.
inline constexpr int kMaxTextImageSide = 4096;

// Uses the layout's size and the style's colours and outline.
RenderedText RasterizeText(FontLibrary& fonts, TextLayout layout, const TextStyle& style);

}  // namespace Engine
