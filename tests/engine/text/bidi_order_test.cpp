// Visual order: right-to-left runs read right to left, digits and Latin keep their order inside.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/text_layout.h"
#include "text_test_fonts.h"

namespace Engine::TextTests {
namespace {

// x of the first glyph of `fragment`'s cluster.
float XOf(const TextLayout& layout, const std::string& text, const std::string& fragment) {
  auto glyphs = GlyphsAt(layout, text, fragment);
  EXPECT_FALSE(glyphs.empty()) << fragment;
  return glyphs.empty() ? 0 : glyphs.front()->position.x;
}

TEST(BidiOrderTest, FragmentsAppearLeftToRightInVisualOrder) {
  TestFonts& fonts = Fonts();
  struct Case {
    const char* name;
    std::string text;
    TextDirection direction;
    std::vector<std::string> leftToRight;  // fragments as they must appear on screen
  };
  const Case cases[] = {
      {"latin", "one two", TextDirection::Auto, {"one", "two"}},
      {"arabic words", "قطة كلب", TextDirection::Auto, {"كلب", "قطة"}},
      {"digits keep their order", "العدد 123 و abc", TextDirection::Auto, {"abc", "و", "1", "2", "3", "العدد"}},
      {"latin words inside arabic", "قال hello world لي", TextDirection::Auto, {"لي", "hello", "world", "قال"}},
      {"arabic inside latin", "say قطة كلب now", TextDirection::Auto, {"say", "كلب", "قطة", "now"}},
      {"forced right-to-left", "one two!", TextDirection::RightToLeft, {"!", "one", "two"}},
      {"forced left-to-right", "قطة abc", TextDirection::LeftToRight, {"قطة", "abc"}},
      {"numbers after arabic belong to it", "قطة 12", TextDirection::LeftToRight, {"1", "2", "قطة"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextStyle style = fonts.Style();
    style.direction = c.direction;
    TextLayout layout = LayoutText(fonts.library, c.text, style, {0, 0});
    for (std::size_t i = 1; i < c.leftToRight.size(); ++i)
      EXPECT_LT(XOf(layout, c.text, c.leftToRight[i - 1]), XOf(layout, c.text, c.leftToRight[i]))
          << c.leftToRight[i - 1] << " before " << c.leftToRight[i];
  }
}

TEST(BidiOrderTest, ArabicWordReadsRightToLeftAndJoins) {
  TestFonts& fonts = Fonts();
  const std::string word = "بيت";  // beh, yeh, teh: initial, medial and final forms
  TextLayout layout = LayoutText(fonts.library, word, fonts.Style(), {0, 0});
  ASSERT_EQ(layout.glyphs.size(), 3u);
  EXPECT_TRUE(layout.lines[0].rightToLeft);
  // Left to right on screen: teh, yeh, beh.
  EXPECT_EQ(layout.glyphs[0].byteOffset, 4u);
  EXPECT_EQ(layout.glyphs[1].byteOffset, 2u);
  EXPECT_EQ(layout.glyphs[2].byteOffset, 0u);
  // Joined forms are other glyphs than the isolated letters.
  TextLayout isolatedBeh = LayoutText(fonts.library, "ب", fonts.Style(), {0, 0});
  EXPECT_NE(layout.glyphs[2].glyph, isolatedBeh.glyphs[0].glyph);
}

TEST(BidiOrderTest, NeutralParagraphFollowsThePreviousDirection) {
  TestFonts& fonts = Fonts();
  TextLayout layout = LayoutText(fonts.library, "قطة\n123\nabc", fonts.Style(), {0, 0});
  ASSERT_EQ(layout.lines.size(), 3u);
  EXPECT_TRUE(layout.lines[0].rightToLeft);
  EXPECT_TRUE(layout.lines[1].rightToLeft);
  EXPECT_FALSE(layout.lines[2].rightToLeft);
}

}  // namespace
}  // namespace Engine::TextTests
