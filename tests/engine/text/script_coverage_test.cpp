// Every script the app shows finds a font in the chain: no .notdef glyph (the box) and ink.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/text/text_layout.h"
#include "engine/text/text_rasterizer.h"
#include "text_test_fonts.h"

namespace Engine::TextTests {
namespace {

TEST(ScriptCoverageTest, EveryScriptDrawsWithoutBoxes) {
  TestFonts& fonts = Fonts();
  ASSERT_TRUE(fonts.AllLoaded());
  struct Case {
    const char* name;
    const char* text;
    const char* language;
    // Points into the shared fonts, so the table holds no ids of its own and the value is read
    // when the case is checked.
    FontId* expectedFont;  // the font the script's letters must come from
  };
  const Case cases[] = {
      {"latin", "Hello, little explorer!", "en", &fonts.andika},
      {"cyrillic", "Привет, маленький друг!", "ru", &fonts.andika},
      {"arabic", "مرحبا بالعالم", "ar", &fonts.arabic},
      {"arabic_mixed", "العدد 123 و abc", "ar", &fonts.arabic},
      {"chinese", "你好，世界。小动物", "zh-Hans", &fonts.cjk},
      {"japanese", "こんにちは、カタカナと漢字", "ja", &fonts.cjk},
      {"korean", "안녕하세요 친구들", "ko", &fonts.cjk},
      {"mixed_scripts", "Cat Кот 猫 قطة 고양이", "", &fonts.cjk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextStyle style = fonts.Style(40);
    style.language = c.language;
    TextLayout layout = LayoutText(fonts.library, c.text, style, {1200, 200});
    ASSERT_FALSE(layout.glyphs.empty());
    // Characters without a font are counted here, while the loop below looks for glyph 0, which
    // OpenType reserves for .notdef. Both must agree that nothing is missing.
    EXPECT_EQ(layout.missingGlyphs, 0);
    std::set<FontId> used;
    for (const PositionedGlyph& g : layout.glyphs) {
      EXPECT_NE(g.glyph, 0u) << "a box at byte " << g.byteOffset;
      used.insert(g.font);
    }
    // Membership is enough, because one text may use several fonts: "العدد 123 و abc" also holds
    // Latin letters and digits.
    EXPECT_TRUE(used.count(*c.expectedFont));
    // The layout is moved away here, so the loop over its glyphs has to come first.
    RenderedText rendered = RasterizeText(fonts.library, std::move(layout), style);
    EXPECT_GT(OpaquePixels(rendered.image), 200);
    WriteSample(std::string("script_") + c.name, rendered.image, rendered.x, rendered.y, 1200, 200);
  }
}

TEST(ScriptCoverageTest, MixedLinePicksAFontPerScript) {
  TestFonts& fonts = Fonts();
  const std::string text = "Cat Кот 猫 قطة";
  TextLayout layout = LayoutText(fonts.library, text, fonts.Style(), {0, 0});
  struct Case {
    const char* fragment;
    FontId font;
  };
  const Case cases[] = {{"Cat", fonts.andika}, {"Кот", fonts.andika}, {"猫", fonts.cjk}, {"قطة", fonts.arabic}};
  for (const Case& c : cases) {
    // Finds only glyphs whose cluster starts at the fragment's first byte, so the check covers the
    // first character of each word.
    auto glyphs = GlyphsAt(layout, text, c.fragment);
    ASSERT_FALSE(glyphs.empty()) << c.fragment;
    EXPECT_EQ(glyphs.front()->font, c.font) << c.fragment;
  }
}

TEST(ScriptCoverageTest, CharacterNoFontHasCountsAsMissing) {
  TestFonts& fonts = Fonts();
  TextStyle style;
  style.fonts = {fonts.andika};  // no CJK font in the chain
  TextLayout layout = LayoutText(fonts.library, "ab猫", style, {0, 0});
  // Counted per character, not per byte: 猫 takes three bytes in UTF-8 but adds one.
  EXPECT_EQ(layout.missingGlyphs, 1);
}

}  // namespace
}  // namespace Engine::TextTests
