// The display shaper's output, and that the renderer draws such text as it stands.
#include "engine/text/arabic_display_shaper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/text_layout.h"
#include "engine/text/text_rasterizer.h"
#include "engine/text/utf8.h"
#include "text_test_fonts.h"

namespace Engine::TextTests {
namespace {

// Lets the tables spell out expected letters by code point, since the joined forms of one letter
// are hard to tell apart in source text.
std::string Utf8(const std::vector<std::uint32_t>& codePoints) { return EncodeUtf8(codePoints); }

TEST(ArabicDisplayShaperTest, ShapesJoinsAndReorders) {
  struct Case {
    const char* name;
    std::string input;
    std::string expected;  // display order, left to right
  };
  // Expected text is stored left to right as it appears on screen, so the last letter comes first.
  // For "بيت" that is final teh FE96, medial yeh FEF4, initial beh FE91. In "رقم" the reh does not
  // join to the left, so it stays isolated and the qaf after it takes an initial form. Lam and
  // alef merge into one code point. Brackets seem unchanged because reversing swaps them and
  // mirroring swaps them back.
  const Case cases[] = {
      {"isolated", "ب", Utf8({0xFE8F})},
      {"initial, medial, final", "بيت", Utf8({0xFE96, 0xFEF4, 0xFE91})},
      {"right-joining letter breaks the word", "رقم", Utf8({0xFEE2, 0xFED7, 0xFEAD})},
      {"lam-alef isolated", "لا", Utf8({0xFEFB})},
      {"lam-alef final", "سلام", Utf8({0xFEE1, 0xFEFC, 0xFEB3})},
      {"lam-alef with hamza", "لأ", Utf8({0xFEF7})},
      {"diacritics removed", "بَيْتٌ", Utf8({0xFE96, 0xFEF4, 0xFE91})},
      {"superscript alef removed", "هٰذا", Utf8({0xFE8D, 0xFEAC, 0xFEEB})},
      {"eastern digits become western", "رقم ١٢٣", "123 " + Utf8({0xFEE2, 0xFED7, 0xFEAD})},
      {"persian digits become western", "۴۵", "45"},
      {"latin keeps its order", "مرحبا Pebblix", "Pebblix " + Utf8({0xFE8E, 0xFE92, 0xFEA3, 0xFEAE, 0xFEE3})},
      {"brackets mirrored", "(ب)", "(" + Utf8({0xFE8F}) + ")"},
      {"paragraphs keep their order", "ب\nلا", Utf8({0xFE8F}) + "\n" + Utf8({0xFEFB})},
      {"break tag kept", "ب<br>لا", Utf8({0xFE8F}) + "<br>" + Utf8({0xFEFB})},
      {"latin only is untouched", "Hello (world)!", "Hello (world)!"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShapeArabicForDisplay(c.input), c.expected) << c.name;
    // Shaping has to be repeatable: text already in display form must come through unchanged, not
    // be reversed back.
    EXPECT_EQ(ShapeArabicForDisplay(c.expected), c.expected) << c.name << ": shaped twice";
  }
}

TEST(ArabicDisplayShaperTest, BrokenUtf8IsReplacedNotLost) {
  // The beh takes two bytes and the stray FF is the third. The replacement character comes first
  // in the result because it follows the beh in reading order and so stands to its left.
  std::string shaped = ShapeArabicForDisplay(std::string("ب\xFF", 3));
  EXPECT_EQ(shaped, Utf8({0xFFFD, 0xFE8F}));
}

// The glyphs of one line, read left to right, as the byte offsets they came from.
std::vector<std::uint32_t> Offsets(const TextLayout& layout, std::size_t line) {
  std::vector<std::uint32_t> offsets;
  // LineGlyphs supplies the order on screen, while byteOffset tells where in the string each glyph
  // came from. Comparing the two reveals any reordering.
  for (const PositionedGlyph& g : LineGlyphs(layout, line)) offsets.push_back(g.byteOffset);
  return offsets;
}

TEST(ArabicDisplayShaperTest, ShapedTextIsDrawnAsItStandsWhateverTheDirection) {
  TestFonts& fonts = Fonts();
  // Mixes Arabic, digits and Latin, so a second pass of bidirectional reordering would have
  // something to move.
  const std::string shaped = ShapeArabicForDisplay("العدد 123 و abc");
  for (TextDirection direction : {TextDirection::Auto, TextDirection::RightToLeft, TextDirection::LeftToRight,
                                  TextDirection::Visual}) {
    TextStyle style = fonts.Style();
    style.direction = direction;
    TextLayout layout = LayoutText(fonts.library, shaped, style, {0, 0});
    ASSERT_EQ(layout.lines.size(), 1u);
    std::vector<std::uint32_t> offsets = Offsets(layout, 0);
    // Offsets that strictly rise from left to right mean the string was drawn in its stored order.
    // Only neighbours are compared, so the loop starts at 1.
    for (std::size_t i = 1; i < offsets.size(); ++i)
      EXPECT_GT(offsets[i], offsets[i - 1]) << "reordered a second time, direction " << static_cast<int>(direction);
    // Glyph 0 is the font's missing-glyph box, so this also requires the test fonts to cover the
    // joined forms.
    for (const PositionedGlyph& g : layout.glyphs) EXPECT_NE(g.glyph, 0u);
  }
}

TEST(ArabicDisplayShaperTest, ShapedTextLooksLikeTheShapedLogicalText) {
  TestFonts& fonts = Fonts();
  const std::string logical = "العدد 123 و abc";
  TextStyle style = fonts.Style(40);
  // The logical text is shaped and reordered by the layout itself, whereas the second image starts
  // from text already in display form. Both use the same style, so any difference comes from the
  // shaping route.
  RenderedText native = RasterizeText(fonts.library, LayoutText(fonts.library, logical, style, {0, 0}), style);
  RenderedText shaped =
      RasterizeText(fonts.library, LayoutText(fonts.library, ShapeArabicForDisplay(logical), style, {0, 0}), style);
  // Same glyph shapes in the same places: the same width, and nearly the same ink.
  EXPECT_NEAR(native.layout.lines[0].width, shaped.layout.lines[0].width, 2);
  int native_ink = OpaquePixels(native.image), shaped_ink = OpaquePixels(shaped.image);
  // The ink may differ by one twentieth of the native count: 2000 opaque pixels would allow 100.
  EXPECT_NEAR(native_ink, shaped_ink, native_ink / 20);
  WriteSample("preshaped_native", native.image, native.x, native.y, 400, 60);
  WriteSample("preshaped_visual", shaped.image, shaped.x, shaped.y, 400, 60);
}

// In display form the first word stands at the end of the string. Filling lines from the start of
// the string would therefore put the last words on top, and the layout has to break such text from
// its other end.
TEST(ArabicDisplayShaperTest, WrappedShapedTextKeepsTheFirstWordsOnTop) {
  TestFonts& fonts = Fonts();
  const std::string logical = "ذهب الولد الصغير إلى الحديقة مع أمه ليلعب بالكرة";
  TextStyle style = fonts.Style();
  style.horizontal = TextHorizontalAlignment::Right;
  TextLayout native = LayoutText(fonts.library, logical, style, {260, 0});
  const std::string shaped = ShapeArabicForDisplay(logical);
  TextLayout visual = LayoutText(fonts.library, shaped, style, {260, 0});
  // ASSERT, because the loop below indexes both line lists with the same i.
  ASSERT_EQ(visual.lines.size(), native.lines.size());
  for (std::size_t i = 0; i < visual.lines.size(); ++i) {
    // Each line on screen is the display form of the same line of the logical text.
    const TextLine& n = native.lines[i];
    const TextLine& v = visual.lines[i];
    // The byte ranges belong to different strings: n indexes the logical text and v the shaped
    // one. The offsets themselves therefore cannot be compared, only the text they cut out.
    std::string nativeLine = logical.substr(n.byteBegin, n.byteEnd - n.byteBegin);
    std::string visualLine = shaped.substr(v.byteBegin, v.byteEnd - v.byteBegin);
    EXPECT_EQ(visualLine, ShapeArabicForDisplay(nativeLine)) << "line " << i;
    // With right alignment in a box 260 wide, each line has to end at the right edge, within half
    // a pixel.
    EXPECT_NEAR(v.x + v.width, 260, 0.5f);
  }
  // Moves the layout away, so this has to stay after the loop that reads its lines.
  RenderedText r = RasterizeText(fonts.library, std::move(visual), style);
  WriteSample("preshaped_wrap", r.image, r.x, r.y, 260, 200);
}

}  // namespace
}  // namespace Engine::TextTests
