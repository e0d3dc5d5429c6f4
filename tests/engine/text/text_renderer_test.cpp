// The cache: unchanged (text, style, box) never renders again; the budget evicts the oldest.
#include "engine/text/text_renderer.h"

#include <gtest/gtest.h>

#include "text_test_fonts.h"

namespace Engine::TextTests {
namespace {

TEST(TextRendererTest, SameKeyGivesTheSameResultWithoutRendering) {
  TextRenderer renderer(Fonts().library);
  TextStyle style = Fonts().Style();
  auto first = renderer.Render("Hello", style, {300, 100});
  // The string is put together at run time, so the hit has to come from comparing contents, not
  // addresses.
  auto again = renderer.Render(std::string("Hel") + "lo", style, {300, 100});
  EXPECT_EQ(first.get(), again.get());
  EXPECT_EQ(renderer.GetStats().renders, 1u);
  EXPECT_EQ(renderer.GetStats().hits, 1u);
}

TEST(TextRendererTest, AnyChangeOfTheKeyRendersAgain) {
  TextRenderer renderer(Fonts().library);
  TextStyle base = Fonts().Style();
  auto reference = renderer.Render("Hello", base, {300, 100});
  struct Case {
    const char* name;
    std::string text;
    TextStyle style;
    Vec2 box;
  };
  // Each copy differs from base in one field. A field left out of the key would make its own row
  // return the reference, which names the culprit.
  TextStyle colour = base, size = base, outline = base, language = base, alignment = base, fonts = base;
  colour.color = Color::Black();
  size.size = 33;
  outline.outlineWidth = 2;
  language.language = "ja";
  alignment.horizontal = TextHorizontalAlignment::Right;
  fonts.fonts = {Fonts().arabic, Fonts().andika};
  const Case cases[] = {
      {"text", "Hello!", base, {300, 100}}, {"box", "Hello", base, {301, 100}},
      {"colour", "Hello", colour, {300, 100}}, {"size", "Hello", size, {300, 100}},
      {"outline", "Hello", outline, {300, 100}}, {"language", "Hello", language, {300, 100}},
      {"alignment", "Hello", alignment, {300, 100}}, {"fonts", "Hello", fonts, {300, 100}},
  };
  std::size_t renders = renderer.GetStats().renders;
  for (const Case& c : cases) {
    auto result = renderer.Render(c.text, c.style, c.box);
    EXPECT_NE(result.get(), reference.get()) << c.name;
    // The expected count rises by one per case, so a row that hits the cache fails here as well.
    EXPECT_EQ(renderer.GetStats().renders, ++renders) << c.name;
  }
  // The variants are stored beside the first result instead of replacing it.
  EXPECT_EQ(renderer.Render("Hello", base, {300, 100}).get(), reference.get());
}

TEST(TextRendererTest, BudgetEvictsTheLeastRecentlyUsed) {
  TextStyle style = Fonts().Style(48);
  TextRenderer probe(Fonts().library);
  // The size of a result depends on the fonts, so one is measured first and the budget set to
  // three times that. The other labels may differ a little in size, so the test does not count on
  // exactly three fitting.
  std::size_t one = probe.Render("label 0", style, {400, 100})->Bytes();
  TextRenderer renderer(Fonts().library, one * 3);
  auto kept = renderer.Render("label 0", style, {400, 100});
  for (int i = 1; i < 10; ++i) {
    renderer.Render("label " + std::to_string(i), style, {400, 100});
    // This hit renews label 0. Without it the label would become the oldest entry and be evicted
    // as new ones arrive.
    renderer.Render("label 0", style, {400, 100});  // keeps label 0 the most recent
    EXPECT_LE(renderer.CachedBytes(), one * 3);
  }
  EXPECT_GT(renderer.GetStats().evictions, 0u);
  // The held pointer keeps the first result alive, so an equal address means the same entry and
  // not a new one in reused memory.
  EXPECT_EQ(renderer.Render("label 0", style, {400, 100}).get(), kept.get());
  std::size_t renders = renderer.GetStats().renders;
  renderer.Render("label 1", style, {400, 100});
  EXPECT_EQ(renderer.GetStats().renders, renders + 1) << "an evicted label renders again";
}

TEST(TextRendererTest, ResultOverTheBudgetStaysCachedAlone) {
  // 16 bytes hold just four RGBA pixels, so each result here exceeds the budget. The newest is
  // kept anyway, otherwise the same text would render on every call.
  TextRenderer renderer(Fonts().library, 16);
  auto first = renderer.Render("big", Fonts().Style(), {0, 0});
  EXPECT_EQ(renderer.CachedCount(), 1u);
  EXPECT_EQ(renderer.Render("big", Fonts().Style(), {0, 0}).get(), first.get());
  // A second oversized result pushes out the first, so the count stays at one.
  renderer.Render("other", Fonts().Style(), {0, 0});
  EXPECT_EQ(renderer.CachedCount(), 1u);
  EXPECT_NE(first->image.pixels.size(), 0u) << "a held result outlives its eviction";
}

}  // namespace
}  // namespace Engine::TextTests
