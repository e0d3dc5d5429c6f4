// Fonts for the text tests: the Debian font packages the project installs (see
// tools/debian-packages.txt), loaded once per test binary, and helpers to read layouts.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font_library.h"
#include "engine/text/text_image.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_style.h"

namespace Engine::TextTests {

inline constexpr const char* kAndikaPath = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
inline constexpr const char* kCjkPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline constexpr const char* kArabicPath = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";

struct TestFonts {
  FontLibrary library;
  FontId andika = library.Load(kAndikaPath);
  FontId cjk = library.Load(kCjkPath, 0);
  FontId arabic = library.Load(kArabicPath);

  // The app's chain: Andika for Latin and Cyrillic, then CJK, then Arabic.
  TextStyle Style(float size = 32) const {
    TextStyle style;
    style.fonts = {andika, cjk, arabic};
    style.size = size;
    return style;
  }
  bool AllLoaded() const { return andika >= 0 && cjk >= 0 && arabic >= 0; }
};

TestFonts& Fonts();

// Glyphs of one line, left to right.
std::vector<PositionedGlyph> LineGlyphs(const TextLayout& layout, std::size_t line);
// The glyphs whose cluster starts at the byte offset of `fragment`'s first occurrence.
std::vector<const PositionedGlyph*> GlyphsAt(const TextLayout& layout, std::string_view text, std::string_view fragment);
// Pixels whose alpha is at least `minAlpha`.
int OpaquePixels(const TextImage& image, int minAlpha = 128);
// Writes the image over a grey box of `box` pixels (outlined) to /tmp/text-samples/<name>.png.
void WriteSample(const std::string& name, const TextImage& image, int x, int y, int boxWidth, int boxHeight);

}  // namespace Engine::TextTests
