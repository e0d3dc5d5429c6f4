// Pixels: the fill colour, the outline under it, and blank text giving an empty image.
#include "engine/text/text_rasterizer.h"

#include <gtest/gtest.h>

#include <string>

#include "text_test_fonts.h"

namespace Engine::TextTests {
namespace {

RenderedText Render(const std::string& text, const TextStyle& style, Vec2 box = {400, 120}) {
  return RasterizeText(Fonts().library, LayoutText(Fonts().library, text, style, box), style);
}

TEST(TextRasterizerTest, FillHasTheStyleColourWithCoverageInAlpha) {
  TextStyle style = Fonts().Style(48);
  style.color = {1, 0.5f, 0, 0.5f};
  RenderedText r = Render("Hello", style);
  ASSERT_FALSE(r.image.Empty());
  int maxAlpha = 0;
  for (int y = 0; y < r.image.height; ++y)
    for (int x = 0; x < r.image.width; ++x) {
      const std::uint8_t* p = r.image.PixelAt(x, y);
      // Pixels without coverage are skipped, as their colour is never seen.
      if (p[3] == 0) continue;
      // The colour is not multiplied by alpha: soft edge pixels also hold the full 255, 128, 0,
      // and only their alpha drops. 128 is 0.5 * 255 = 127.5 rounded up.
      EXPECT_EQ(p[0], 255);
      EXPECT_EQ(p[1], 128);
      EXPECT_EQ(p[2], 0);
      maxAlpha = std::max(maxAlpha, static_cast<int>(p[3]));
    }
  EXPECT_EQ(maxAlpha, 128);  // full coverage times the colour's alpha
}

TEST(TextRasterizerTest, OutlineSurroundsTheFillAndStaysUnderIt) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {{"latin", "Ol"}, {"arabic", "قطة صغيرة"}, {"cjk", "猫"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextStyle plain = Fonts().Style(64);
    plain.color = Color::White();
    TextStyle outlined = plain;
    outlined.outlineWidth = 4;
    outlined.outlineColor = {0, 0, 1, 1};
    RenderedText a = Render(c.text, plain), b = Render(c.text, outlined);
    // The image grows by the outline on every side, and the layout does not move.
    EXPECT_EQ(a.layout.ink, b.layout.ink);
    // An outline of 4 adds 4 pixels on the left and 4 on the right, so the width grows by 8 and x
    // moves left by 4.
    EXPECT_EQ(b.image.width, a.image.width + 8);
    EXPECT_EQ(b.x, a.x - 4);

    int white = 0, blue = 0;
    for (int y = 0; y < b.image.height; ++y)
      for (int x = 0; x < b.image.width; ++x) {
        const std::uint8_t* p = b.image.PixelAt(x, y);
        // Soft edges mix white and blue and belong to neither count, so only nearly opaque pixels
        // are taken.
        if (p[3] < 250) continue;
        // Both colours have full blue, so red tells them apart.
        white += p[0] > 250 && p[2] > 250 ? 1 : 0;
        blue += p[0] < 5 && p[2] > 250 ? 1 : 0;
      }
    int fill = OpaquePixels(a.image, 250);
    // White in the outlined image must match the plain fill within a tenth. An outline drawn on
    // top would eat into the letters and lower the count.
    EXPECT_NEAR(white, fill, fill / 10) << "fill drawn over the outline";
    EXPECT_GT(blue, white / 2);
    WriteSample(std::string("outline_") + c.name, b.image, b.x, b.y, 400, 120);
  }
}

TEST(TextRasterizerTest, BlankTextGivesAnEmptyImage) {
  // Spaces and line breaks still give a layout but no ink, so they must end like the empty string,
  // without a pixel buffer.
  for (const char* text : {"", "   ", "\n\n"}) {
    RenderedText r = Render(text, Fonts().Style());
    EXPECT_TRUE(r.image.Empty()) << '"' << text << '"';
    EXPECT_TRUE(r.image.pixels.empty());
  }
}

}  // namespace
}  // namespace Engine::TextTests
