/*
 * Gives the text tests one shared set of fonts, lookups from source text to laid-out glyphs, and
 * two ways to judge an image: counting its opaque pixels and saving it as a PNG. The lookups rely
 * on the layout's glyph list, where each line owns a contiguous run and each glyph keeps its
 * source byte offset. The image helpers expect four bytes per pixel with alpha last and not
 * multiplied into the colour.
 */
#include "text_test_fonts.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

namespace Engine::TextTests {

// Built on the first call and kept until the program ends, so the fonts load once and their ids
// stay valid across tests.
TestFonts& Fonts() {
  static TestFonts fonts;
  return fonts;
}

std::vector<PositionedGlyph> LineGlyphs(const TextLayout& layout, std::size_t line) {
  const TextLine& l = layout.lines.at(line);
  return {layout.glyphs.begin() + l.firstGlyph, layout.glyphs.begin() + l.firstGlyph + l.glyphCount};
}

// Looks only at the first occurrence of the fragment and at clusters starting exactly there;
// otherwise the result is empty. The pointers refer into the layout, which must outlive them.
std::vector<const PositionedGlyph*> GlyphsAt(const TextLayout& layout, std::string_view text, std::string_view fragment) {
  std::vector<const PositionedGlyph*> found;
  std::size_t offset = text.find(fragment);
  if (offset == std::string_view::npos) return found;
  for (const PositionedGlyph& g : layout.glyphs)
    if (g.byteOffset == offset) found.push_back(&g);
  return found;
}

int OpaquePixels(const TextImage& image, int minAlpha) {
  int count = 0;
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) count += image.pixels[i] >= minAlpha ? 1 : 0;
  return count;
}

void WriteSample(const std::string& name, const TextImage& image, int x, int y, int boxWidth, int boxHeight) {
  constexpr int kPad = 16;
  int width = boxWidth + 2 * kPad, height = boxHeight + 2 * kPad;
  std::vector<std::uint8_t> canvas(static_cast<std::size_t>(width) * height * 4);
  for (int py = 0; py < height; ++py)
    for (int px = 0; px < width; ++px) {
      // The frame lies one pixel outside the box, so ink touching the edge does not hide it.
      bool frame = (px == kPad - 1 || px == kPad + boxWidth || py == kPad - 1 || py == kPad + boxHeight);
      std::uint8_t* d = canvas.data() + (static_cast<std::size_t>(py) * width + px) * 4;
      std::uint8_t grey = frame ? 200 : 70;
      d[0] = d[1] = d[2] = grey, d[3] = 255;
    }
  for (int iy = 0; iy < image.height; ++iy)
    for (int ix = 0; ix < image.width; ++ix) {
      // The position may be negative when ink leaves the box; the padding shows up to 16 pixels of
      // that and the rest is clipped.
      int px = x + ix + kPad, py = y + iy + kPad;
      if (px < 0 || py < 0 || px >= width || py >= height) continue;
      const std::uint8_t* s = image.PixelAt(ix, iy);
      std::uint8_t* d = canvas.data() + (static_cast<std::size_t>(py) * width + px) * 4;
      float a = s[3] / 255.0f;
      // White at alpha 128 over grey 70 gives 128 + 34.9, stored as 163.
      for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(s[c] * a + d[c] * (1 - a) + 0.5f);
    }
  std::filesystem::create_directories("/tmp/text-samples");
  // The surface uses the canvas memory without copying, so the canvas must live until the surface
  // is freed.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(canvas.data(), width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  IMG_SavePNG(surface, ("/tmp/text-samples/" + name + ".png").c_str());
  SDL_FreeSurface(surface);
}

}  // namespace Engine::TextTests
