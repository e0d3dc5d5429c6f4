// Placement in the box: alignment, wrapping (left-to-right and right-to-left), explicit breaks,
// line spacing, justification and auto-size.
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <cmath>
#include <string>

#include "engine/text/text_rasterizer.h"
#include "text_test_fonts.h"

namespace Engine::TextTests {
namespace {

// Half a pixel of slack for positions that rounding may shift.
constexpr float kTolerance = 0.5f;
constexpr Vec2 kBox{400, 200};

// The range is half open and counts bytes of the source, so the result is in reading order even
// for a right-to-left line, whose glyphs are stored in screen order.
std::string LineText(const std::string& text, const TextLine& line) {
  return text.substr(line.byteBegin, line.byteEnd - line.byteBegin);
}

TEST(TextLayoutTest, HorizontalAlignmentPlacesTheLine) {
  TestFonts& fonts = Fonts();
  struct Case {
    TextHorizontalAlignment alignment;
    float expectedX;  // as a share of the free width
  };
  const Case cases[] = {{TextHorizontalAlignment::Left, 0},
                        {TextHorizontalAlignment::Center, 0.5f},
                        {TextHorizontalAlignment::Right, 1},
                        {TextHorizontalAlignment::Justified, 0}};  // a last line starts at its side
  for (const char* text : {"Hello", "مرحبا"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(text) + " alignment " + std::to_string(static_cast<int>(c.alignment)));
      TextStyle style = fonts.Style();
      style.horizontal = c.alignment;
      TextLayout layout = LayoutText(fonts.library, text, style, kBox);
      ASSERT_EQ(layout.lines.size(), 1u);
      const TextLine& line = layout.lines[0];
      // The side a justified last line starts at depends on its direction. "مرحبا" starts at the
      // right, so the table's 0 becomes 1; the other alignments are the same for both directions.
      float share = c.alignment == TextHorizontalAlignment::Justified && line.rightToLeft ? 1 : c.expectedX;
      EXPECT_NEAR(line.x, (kBox.x - line.width) * share, kTolerance);
      // The glyph may sit slightly off the line's edge, so this allows 3 pixels instead of the
      // usual tolerance.
      EXPECT_NEAR(layout.glyphs[line.firstGlyph].position.x, line.x, 3);
    }
  }
}

TEST(TextLayoutTest, VerticalAlignmentPlacesTheBaseline) {
  TestFonts& fonts = Fonts();
  struct Case {
    TextVerticalAlignment alignment;
    const char* name;
  };
  const Case cases[] = {{TextVerticalAlignment::Top, "top"},
                        {TextVerticalAlignment::Middle, "middle"},
                        {TextVerticalAlignment::Bottom, "bottom"},
                        {TextVerticalAlignment::Baseline, "baseline"},
                        {TextVerticalAlignment::Midline, "midline"}};
  for (const char* text : {"Hello", "Hello\nworld"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(text) + " " + c.name);
      TextStyle style = fonts.Style();
      style.vertical = c.alignment;
      TextLayout layout = LayoutText(fonts.library, text, style, kBox);
      // With one line both are the same baseline, so the formulas below serve both texts.
      float first = layout.lines.front().baseline, last = layout.lines.back().baseline;
      switch (c.alignment) {
        // y grows downwards. The block's top is the first baseline minus the ascender, its bottom
        // the last baseline minus the descender; Top pins the former to 0 and Bottom the latter to
        // the box height.
        case TextVerticalAlignment::Top: EXPECT_NEAR(first - layout.ascender, 0, kTolerance); break;
        case TextVerticalAlignment::Middle:
          // The mean of the block's top and bottom must be half the box height, here 100.
          EXPECT_NEAR((first - layout.ascender + last - layout.descender) * 0.5f, kBox.y * 0.5f, kTolerance);
          break;
        case TextVerticalAlignment::Bottom: EXPECT_NEAR(last - layout.descender, kBox.y, kTolerance); break;
        // Only the first baseline is anchored to the middle, so with two lines the second hangs
        // below it.
        case TextVerticalAlignment::Baseline: EXPECT_NEAR(first, kBox.y * 0.5f, kTolerance); break;
        // Centres the drawn ink rather than the ascender-to-descender block, which is why the
        // result can differ from Middle for the same text.
        case TextVerticalAlignment::Midline: EXPECT_NEAR(layout.ink.Center().y, kBox.y * 0.5f, kTolerance); break;
      }
      EXPECT_NEAR(layout.bounds.y, first - layout.ascender, kTolerance);
      EXPECT_NEAR(layout.bounds.YMax(), last - layout.descender, kTolerance);
    }
  }
}

TEST(TextLayoutTest, ImageSitsWhereTheLayoutPutsTheInk) {
  TestFonts& fonts = Fonts();
  TextStyle style = fonts.Style();
  style.horizontal = TextHorizontalAlignment::Right;
  style.vertical = TextVerticalAlignment::Bottom;
  RenderedText r = RasterizeText(fonts.library, LayoutText(fonts.library, "Hello", style, kBox), style);
  // The image covers whole pixels and may be larger than the ink, but no side may cut into it. The
  // inequalities therefore point outwards on all four sides.
  EXPECT_LE(r.x, r.layout.ink.x);
  EXPECT_GE(r.x + r.image.width, r.layout.ink.XMax());
  EXPECT_LE(r.y, r.layout.ink.y);
  EXPECT_GE(r.y + r.image.height, r.layout.ink.YMax());
  EXPECT_NEAR(r.layout.ink.XMax(), kBox.x, 4);  // right side bearing only
}

TEST(TextLayoutTest, WrapsAtTheBoxWidthKeepingEveryWordInOrder) {
  TestFonts& fonts = Fonts();
  struct Case {
    const char* name;
    std::string text;
    float width;
    bool breaksAtSpaces;
  };
  const Case cases[] = {
      {"latin", "The little fox jumps over the sleepy dog and runs home", 260, true},
      {"cyrillic", "Маленькая лиса прыгает через сонную собаку", 260, true},
      {"chinese without spaces", "小狐狸跳过了睡着的小狗然后跑回家去了。", 260, false},
      {"long word is cut", "Supercalifragilisticexpialidocious", 150, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextLayout layout = LayoutText(fonts.library, c.text, fonts.Style(), {c.width, 0});
    // Without a second line the checks on breaks below would have nothing to test.
    ASSERT_GT(layout.lines.size(), 1u);
    EXPECT_FALSE(layout.overflows);
    std::string joined;
    std::size_t previousEnd = 0;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
      const TextLine& line = layout.lines[i];
      EXPECT_LE(line.width, c.width + 0.01f);
      // A gap is allowed, since spaces at a break may belong to neither line, but an overlap would
      // show text twice.
      EXPECT_GE(line.byteBegin, previousEnd);
      if (c.breaksAtSpaces && i > 0) {
        // The byte before a later line must be the space it broke at. The first line is left out
        // because it has no byte before it.
        EXPECT_EQ(c.text[line.byteBegin - 1], ' ') << "a word was cut";
      }
      previousEnd = line.byteEnd;
      if (i > 0) {
        EXPECT_NEAR(line.baseline - layout.lines[i - 1].baseline, layout.lineHeight, 0.01f);
      }
      std::string piece = LineText(c.text, line);
      // rfind with position 0 can match only at the start of the string, so this is a starts-with
      // test. The same form is used for the forbidden line starts in the next test.
      EXPECT_NE(piece.rfind("。", 0), 0u) << "closing mark starts a line";
      joined += piece;
    }
    std::string compact = c.text;
    // Spaces may vanish at breaks, so they are removed from both strings. What remains must be
    // identical, which catches lost, repeated and reordered letters.
    std::erase(compact, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, compact);
  }
}

// Where lines may end, per script: Korean at its spaces, Japanese never before closing marks and
// small kana nor after opening ones, numbers never split (also inside Arabic), a compound without
// any break opportunity cut between letters, a hyphen a place to break.
TEST(TextLayoutTest, LinesBreakWhereTheirScriptAllows) {
  TestFonts& fonts = Fonts();
  struct Case {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> neverStartsWith;
    std::vector<std::string> neverEndsWith;
    // Set for Korean and Arabic, where every later line must follow a space. Japanese, the
    // compound and the hyphenated word may break elsewhere.
    bool onlyAtSpaces;
  };
  const Case cases[] = {
      {"korean", "아기 고양이가 정원에서 노란 나비를 쫓아 뛰어다녀요", 230, {}, {}, true},
      {"japanese", "ちょっと待ってください。「こんにちは」と言いました。", 130,
       {"ょ", "っ", "。", "」", "ー"}, {"「"}, false},
      {"arabic with digits", "عندي 12345 تفاحة و 678 برتقالة في السلة الكبيرة", 170, {}, {}, true},
      {"german compound", "Donaudampfschifffahrtsgesellschaftskapitän", 150, {}, {}, false},
      {"hyphen", "Kindergarten-Geburtstagsfeier", 250, {"-"}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextLayout layout = LayoutText(fonts.library, c.text, fonts.Style(), {c.width, 0});
    ASSERT_GT(layout.lines.size(), 1u);
    std::string joined;
    std::vector<std::size_t> begins;
    for (const TextLine& line : layout.lines) {
      EXPECT_LE(line.width, c.width + 0.01f);
      std::string piece = LineText(c.text, line);
      for (const std::string& s : c.neverStartsWith) {
        EXPECT_NE(piece.rfind(s, 0), 0u) << piece;
      }
      for (const std::string& s : c.neverEndsWith) {
        // The length is compared first because piece.size() - s.size() is unsigned and would wrap
        // to a huge position for a piece shorter than the mark.
        EXPECT_FALSE(piece.size() >= s.size() && piece.compare(piece.size() - s.size(), s.size(), s) == 0) << piece;
      }
      begins.push_back(line.byteBegin);
      joined += piece;
    }
    std::sort(begins.begin(), begins.end());
    for (std::size_t b : begins) {
      // Byte 0 has no predecessor, and b - 1 would wrap.
      if (b == 0) continue;
      if (c.onlyAtSpaces) {
        EXPECT_EQ(c.text[b - 1], ' ') << "a word was cut at byte " << b;
      }
      // The cast is needed because UTF-8 bytes above 0x7F can be negative as char, which
      // std::isdigit does not accept. If 12345 were cut after the 2, the bytes on either side of
      // the break would be '3' and '2' and the case would fail.
      bool digitsBothSides = b < c.text.size() && std::isdigit(static_cast<unsigned char>(c.text[b])) &&
                             std::isdigit(static_cast<unsigned char>(c.text[b - 1]));
      EXPECT_FALSE(digitsBothSides) << "a number was split at byte " << b;
    }
    if (std::string(c.name) == "hyphen") {
      // The hyphen stays with the word before it, so the second line starts with the letter after
      // it.
      EXPECT_EQ(LineText(c.text, layout.lines[0]), "Kindergarten-");
    }
    std::string compact = c.text;
    std::erase(compact, ' ');
    std::erase(joined, ' ');
    // Equal byte counts rule out a net loss or gain of text; the wrapping test above compares the
    // contents.
    EXPECT_EQ(joined.size(), compact.size());
  }
}

TEST(TextLayoutTest, RightToLeftWrapKeepsLineOrderAndReadsEachLineRightToLeft) {
  TestFonts& fonts = Fonts();
  const std::string text = "ذهب الولد الصغير إلى الحديقة مع أمه ليلعب بالكرة";
  TextStyle style = fonts.Style();
  style.horizontal = TextHorizontalAlignment::Right;
  TextLayout layout = LayoutText(fonts.library, text, style, {260, 0});
  ASSERT_GE(layout.lines.size(), 3u);
  EXPECT_EQ(LineText(text, layout.lines[0]).rfind("ذهب", 0), 0u);  // the first word read is on top
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const TextLine& line = layout.lines[i];
    EXPECT_TRUE(line.rightToLeft);
    // Right alignment puts x at 260 minus the line's width, so the right edges line up however
    // long each line is.
    EXPECT_NEAR(line.x + line.width, 260, kTolerance);
    if (i > 0) {
      // Lines stay in reading order from top to bottom; only the glyphs within a line are
      // reversed.
      EXPECT_GT(line.byteBegin, layout.lines[i - 1].byteBegin);
    }
    auto glyphs = LineGlyphs(layout, i);
    // Glyphs are stored from left to right on screen, so byte offsets fall along a right-to-left
    // line. Equal offsets are allowed because several glyphs may share one cluster. This holds for
    // pure Arabic text; digits or Latin words inside it would make offsets rise.
    for (std::size_t g = 1; g < glyphs.size(); ++g)
      EXPECT_LE(glyphs[g].byteOffset, glyphs[g - 1].byteOffset) << "line " << i;
  }
  RenderedText r = RasterizeText(fonts.library, std::move(layout), style);
  WriteSample("rtl_wrap", r.image, r.x, r.y, 260, 200);
}

TEST(TextLayoutTest, ExplicitBreaksAndLineSpacing) {
  TestFonts& fonts = Fonts();
  // "\r\n" is one break, so the text gives four lines: "one", "two", an empty one and
  // "three\tfour". A box of {0, 0} sets no width to wrap at.
  const std::string text = "one\ntwo\r\n\nthree\tfour";
  for (float spacing : {1.0f, 2.0f}) {
    TextStyle style = fonts.Style();
    style.lineSpacing = spacing;
    TextLayout layout = LayoutText(fonts.library, text, style, {0, 0});
    ASSERT_EQ(layout.lines.size(), 4u);
    EXPECT_EQ(LineText(text, layout.lines[0]), "one");
    EXPECT_EQ(layout.lines[2].glyphCount, 0u);  // the empty paragraph still takes its line
    EXPECT_EQ(LineText(text, layout.lines[3]), "three\tfour");
    float natural = layout.ascender - layout.descender;
    // Spacing scales the whole line height, so 2 gives at least twice ascender minus descender.
    // Only a lower bound is checked, since a font may add a gap between lines.
    EXPECT_GE(layout.lineHeight, natural * spacing - 0.01f);
    EXPECT_NEAR(layout.lines[3].baseline - layout.lines[0].baseline, 3 * layout.lineHeight, 0.01f);
    // Tabs and line breaks must not turn up as the .notdef box.
    for (const PositionedGlyph& g : layout.glyphs) EXPECT_NE(g.glyph, 0u);
  }
}

TEST(TextLayoutTest, JustifiedLinesFillTheWidthExceptTheLast) {
  TestFonts& fonts = Fonts();
  TextStyle style = fonts.Style();
  style.horizontal = TextHorizontalAlignment::Justified;
  TextLayout layout = LayoutText(fonts.library, "The little fox jumps over the sleepy dog and runs home", style, {300, 0});
  // Three lines or more leave at least two that have to be stretched.
  ASSERT_GT(layout.lines.size(), 2u);
  // The width is the one after stretching, so every line but the last must reach the box edge.
  for (std::size_t i = 0; i + 1 < layout.lines.size(); ++i) EXPECT_NEAR(layout.lines[i].width, 300, kTolerance);
  EXPECT_LT(layout.lines.back().width, 300);
}

TEST(TextLayoutTest, AutoSizeShrinksUntilTheTextFits) {
  TestFonts& fonts = Fonts();
  const std::string text = "A rather long sentence that cannot fit into this small box at full size";
  TextStyle style = fonts.Style(48);
  TextLayout full = LayoutText(fonts.library, text, style, {300, 120});
  // The text must overflow at 48, otherwise the shrinking below would prove nothing.
  EXPECT_TRUE(full.overflows);
  EXPECT_EQ(full.size, 48);

  style.autoSize = true;
  style.minSize = 10;
  TextLayout fitted = LayoutText(fonts.library, text, style, {300, 120});
  EXPECT_FALSE(fitted.overflows);
  EXPECT_LT(fitted.size, 48);
  // Auto-size is switched off so that the given size is used as it is. An overflow one pixel above
  // the fitted size shows that the search did not stop too early.
  TextStyle larger = style;
  larger.autoSize = false;
  larger.size = fitted.size + 1;
  EXPECT_TRUE(LayoutText(fonts.library, text, larger, {300, 120}).overflows) << "not the largest size that fits";

  // Auto-size is still on from above. With 40 as the floor the search has nowhere left to go, so
  // it reports the overflow instead of going lower.
  style.minSize = 40;  // cannot fit: stays at the smallest size allowed
  TextLayout floor = LayoutText(fonts.library, text, style, {300, 120});
  EXPECT_EQ(floor.size, 40);
  EXPECT_TRUE(floor.overflows);
}

// The rows of the table stop at successive stages: full size on one line, smaller on one line,
// wrapped to two lines, and finally the minimum size with more lines than the limit. Wrapping is a
// later resort than shrinking, so the second row must still have one line.
TEST(TextLayoutTest, ALineLimitShrinksOnOneLineFirstThenWrapsAndNeverGoesBelowTheMinimum) {
  TestFonts& fonts = Fonts();
  constexpr Vec2 kTitleBox{300, 120};
  constexpr float kSize = 40, kMin = 28;
  struct Case {
    const char* text;
    std::size_t lines;  // 0: more than the limit
    bool shrunk;    // below the size asked for
    bool fits;      // false: the minimum still overflows, best effort
  };
  const Case cases[] = {
      {"Short", 1, false, true},
      {"A longer title here", 1, true, true},                // shrinks, stays on one line
      {"A much longer title that needs two lines", 2, true, true},
      {"Far too many words for a title that may only take two lines at most", 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextStyle style = fonts.Style(kSize);
    style.autoSize = true;
    style.minSize = kMin;
    style.maxLines = 2;
    TextLayout layout = LayoutText(fonts.library, c.text, style, kTitleBox);
    if (c.lines > 0) {
      EXPECT_EQ(layout.lines.size(), c.lines);
    } else {
      EXPECT_GT(layout.lines.size(), 2u);
    }
    EXPECT_GE(layout.size, kMin);
    // Compared as booleans so that both directions count: "Short" must keep exactly 40 as much as
    // the longer titles must go below it.
    EXPECT_EQ(layout.size < kSize, c.shrunk);
    EXPECT_EQ(!layout.overflows, c.fits);
    // A fitting layout must lie inside the box on every side, since a correct size placed off the
    // edge would still be cut.
    if (c.fits) {
      EXPECT_LE(layout.bounds.width, kTitleBox.x + kTolerance);
      EXPECT_LE(layout.bounds.height, kTitleBox.y + kTolerance);
      EXPECT_GE(layout.bounds.x, -kTolerance);
      EXPECT_GE(layout.bounds.y, -kTolerance);
    }
    if (c.lines == 1 && c.shrunk) {
      // Shrunk no further than it must: one pixel more overflows on one line.
      TextStyle larger = style;
      larger.autoSize = false;
      // With wrapping on, the larger text could move to a second line and fit the 120 high box.
      // Turning it off tests the one-line width alone.
      larger.wrap = false;
      larger.size = layout.size + 1;
      EXPECT_TRUE(LayoutText(fonts.library, c.text, larger, kTitleBox).overflows);
    }
  }
  // Without auto-size a line limit only reports the overflow.
  TextStyle plain = fonts.Style(kSize);
  plain.maxLines = 1;
  // The lines past the limit stay in the layout and the size remains 40; nothing is cut or shrunk.
  TextLayout wrapped = LayoutText(fonts.library, "A much longer title that needs two lines", plain, kTitleBox);
  EXPECT_GT(wrapped.lines.size(), 1u);
  EXPECT_TRUE(wrapped.overflows);
  EXPECT_EQ(wrapped.size, kSize);
}

TEST(TextLayoutTest, OddInputGivesANeutralLayout) {
  TestFonts& fonts = Fonts();
  struct Case {
    const char* name;
    std::string text;
    TextStyle style;
  };
  TextStyle nanSize = fonts.Style();
  // NaN fails every ordered comparison, so a plain clamp can let it through. The size check below
  // would fail too if the layout kept it.
  nanSize.size = std::nanf("");
  TextStyle hugeSize = fonts.Style(1e9f);
  TextStyle noFonts;
  const Case cases[] = {
      {"empty", "", fonts.Style()},
      {"only spaces", "   ", fonts.Style()},
      {"broken utf-8", std::string("ab\xC3\x28\xFF\xE2\x82", 7), fonts.Style()},
      {"nan size", "abc", nanSize},
      {"huge size", "abc", hugeSize},
      {"no fonts", "abc", noFonts},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextLayout layout = LayoutText(fonts.library, c.text, c.style, kBox);
    EXPECT_LE(layout.size, FontLibrary::kMaxPixelSize);
    // Even empty text has one line, so code that reads the first line needs no special case.
    EXPECT_GE(layout.lines.size(), 1u);
    RenderedText r = RasterizeText(fonts.library, std::move(layout), c.style);
    // The layout limits the glyph size and the image has its own limit on top, so a size of 1e9
    // cannot ask for an enormous buffer.
    EXPECT_LE(r.image.width, kMaxTextImageSide);
  }
}

}  // namespace
}  // namespace Engine::TextTests
