/*
 * Draws the glyphs of a layout as 8-bit coverage masks and colours them at the end. RasterizeText
 * sizes the image from the layout's ink, renders each glyph into the fill mask and, if an outline
 * is wanted, its stroke into a second mask of the same size; Compose then blends the two colours.
 * Collecting coverage first lets overlapping glyphs merge without translucent colour being laid on
 * twice.
 */
#include "engine/text/text_rasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/log.h"

namespace Engine {

namespace {

constexpr int kMarginPixels = 2;  // room for antialiasing beyond the outline extents
constexpr float kMaxOutlineWidth = 64;

struct Coverage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> values;

  // Union of coverages: overlapping strokes (joined Arabic letters) stay as dark as one stroke.
  void Blit(const FT_Bitmap& bitmap, int left, int top) {
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || !bitmap.buffer) return;
    int pitch = std::abs(bitmap.pitch);
    for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
      int y = top + row;
      // Rows and columns outside the mask are skipped, because an image cut at kMaxTextImageSide
      // leaves glyphs beyond its edge.
      if (y < 0 || y >= height) continue;
      const std::uint8_t* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * pitch;
      std::uint8_t* dst = values.data() + static_cast<std::size_t>(y) * width;
      for (int col = 0; col < static_cast<int>(bitmap.width); ++col) {
        int x = left + col;
        if (x < 0 || x >= width) continue;
        int d = dst[x], s = src[col];
        // The 127 rounds the product to the nearest step: 128 over 128 gives 256 - 64 = 192, and
        // the result cannot pass 255.
        dst[x] = static_cast<std::uint8_t>(d + s - (d * s + 127) / 255);
      }
    }
  }
};

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

void Compose(const Coverage& fill, const Coverage* outline, const TextStyle& style, TextImage& image) {
  image.width = fill.width;
  image.height = fill.height;
  image.pixels.assign(static_cast<std::size_t>(fill.width) * fill.height * 4, 0);
  Color f = style.color, o = style.outlineColor;
  float fillAlpha = Mathf::Clamp01(f.a), outlineAlpha = Mathf::Clamp01(o.a);
  std::uint8_t fr = ToByte(f.r), fg = ToByte(f.g), fb = ToByte(f.b);
  for (std::size_t i = 0; i < fill.values.size(); ++i) {
    std::uint8_t* px = image.pixels.data() + i * 4;
    float a = fill.values[i] / 255.0f * fillAlpha;
    if (!outline) {
      // Without an outline the fill colour is written even where alpha is 0, so filtered edges do
      // not mix in black.
      px[0] = fr, px[1] = fg, px[2] = fb, px[3] = ToByte(a);
      continue;
    }
    int d = outline->values[i], s = fill.values[i];
    // The outline mask is united with the fill, so no gap shows between them. With opaque colours,
    // fill 128 over outline 255 gives alpha 1 and about half of each colour.
    float b = static_cast<float>(d + s - (d * s + 127) / 255) / 255.0f * outlineAlpha;
    float alpha = a + b * (1 - a);
    // Keeps the divisions below from dividing by zero; they turn the blended colour back into
    // straight alpha.
    if (alpha <= 0) continue;
    float under = b * (1 - a);
    px[0] = ToByte((f.r * a + o.r * under) / alpha);
    px[1] = ToByte((f.g * a + o.g * under) / alpha);
    px[2] = ToByte((f.b * a + o.b * under) / alpha);
    px[3] = ToByte(alpha);
  }
}

}  // namespace

// Counts capacity rather than size, since that is the memory held.
std::size_t RenderedText::Bytes() const {
  return sizeof(RenderedText) + image.pixels.capacity() + layout.glyphs.capacity() * sizeof(PositionedGlyph) +
         layout.lines.capacity() * sizeof(TextLine);
}

RenderedText RasterizeText(FontLibrary& fonts, TextLayout layout, const TextStyle& style) {
  RenderedText out;
  float outlineWidth = std::isfinite(style.outlineWidth) ? std::clamp(style.outlineWidth, 0.0f, kMaxOutlineWidth) : 0;
  const Rect ink = layout.ink;
  if (layout.glyphs.empty() || ink.width <= 0 || ink.height <= 0) {
    out.layout = std::move(layout);
    return out;
  }
  // An outline of 1.5 gives 2 + 2 = 4 pixels of margin; ink starting at x = 3.4 then puts the
  // image's left edge at 3 - 4 = -1.
  int margin = static_cast<int>(std::ceil(outlineWidth)) + kMarginPixels;
  int x0 = static_cast<int>(std::floor(ink.x)) - margin, y0 = static_cast<int>(std::floor(ink.y)) - margin;
  int x1 = static_cast<int>(std::ceil(ink.XMax())) + margin, y1 = static_cast<int>(std::ceil(ink.YMax())) + margin;
  if (x1 - x0 > kMaxTextImageSide || y1 - y0 > kMaxTextImageSide) {
    Log::Warning("Text: rendered text larger than " + std::to_string(kMaxTextImageSide) + " pixels is cut");
    x1 = std::min(x1, x0 + kMaxTextImageSide);
    y1 = std::min(y1, y0 + kMaxTextImageSide);
  }
  Coverage fill{x1 - x0, y1 - y0, {}};
  fill.values.assign(static_cast<std::size_t>(fill.width) * fill.height, 0);
  Coverage outline{fill.width, fill.height, {}};

  // Doubles as the outline switch: if no stroker can be made, the text is drawn with its fill
  // alone.
  FT_Stroker stroker = nullptr;
  if (outlineWidth > 0 && fonts.FreeType() && FT_Stroker_New(fonts.FreeType(), &stroker) == 0) {
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(std::lround(outlineWidth * 64)), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    outline.values.assign(fill.values.size(), 0);
  }

  for (const PositionedGlyph& g : layout.glyphs) {
    FT_Face face = fonts.FaceAt(g.font, layout.size);
    // Outlines are required, not embedded bitmaps, because the glyph is moved by fractions of a
    // pixel and stroked.
    if (!face || FT_Load_Glyph(face, g.glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) continue;
    // A pen at (12.25, 30.5) in the image becomes whole pixel (12, 30) plus an outline shift of 16
    // right and 32 down, in 1/64 pixel.
    float px = g.position.x - static_cast<float>(x0), py = g.position.y - static_cast<float>(y0);
    int ix = static_cast<int>(std::floor(px)), iy = static_cast<int>(std::floor(py));
    // The fraction of the pen position moves the outline before raster (FreeType's y is up).
    FT_Outline_Translate(&slot->outline, std::lround((px - static_cast<float>(ix)) * 64),
                         -std::lround((py - static_cast<float>(iy)) * 64));
    // The stroke works on a copy and has to come before FT_Render_Glyph, which turns the slot's
    // outline into a bitmap.
    if (stroker) {
      FT_Glyph glyph = nullptr;
      if (FT_Get_Glyph(slot, &glyph) == 0) {
        // Each call replaces `glyph` only when it succeeds, so one release covers every path.
        if (FT_Glyph_Stroke(&glyph, stroker, 1) == 0 &&
            FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
          auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
          outline.Blit(bitmap->bitmap, ix + bitmap->left, iy - bitmap->top);
        }
        FT_Done_Glyph(glyph);
      }
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0)
      fill.Blit(slot->bitmap, ix + slot->bitmap_left, iy - slot->bitmap_top);
  }
  if (stroker) FT_Stroker_Done(stroker);

  Compose(fill, stroker ? &outline : nullptr, style, out.image);
  out.x = x0;
  out.y = y0;
  out.layout = std::move(layout);
  return out;
}

}  // namespace Engine
