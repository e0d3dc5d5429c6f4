// Text on screen: scripts that need shaping and fallback fonts draw glyphs (not boxes), the
// rendered texture is reused until something that matters changes, alignment places the ink.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/text/text_rasterizer.h"
#include "engine/ui/text.h"
#include "engine/ui/text_system.h"
#include "tests/engine/ui/ui_fixture.h"

namespace Engine::UiTesting {
namespace {

// The packaged fonts when the asset folder has them, else the Debian files they are made from.
class FontAssets {
 public:
  // Keeps the catalog's current root first, so the destructor can put it back on each way out.
  // When the root lacks the Andika font, a temp folder of symlinks under the expected font names
  // becomes the new root. The root changes only after the whole list has been found; the first
  // absent target stops the loop and is left in missing.
  FontAssets() {
    AssetCatalog& catalog = AssetCatalog::Instance();
    previousRoot = catalog.Root();
    if (catalog.Exists("Fonts/Andika-Regular", {".ttf"})) return;
    folder = std::filesystem::temp_directory_path() / "pebblix-ui-fonts";
    std::filesystem::create_directories(folder / "Fonts");
    const std::pair<const char*, const char*> links[] = {
        {"Andika-Regular.ttf", "/usr/share/fonts/truetype/andika/Andika-Regular.ttf"},
        {"NotoSansArabic-Regular.ttf", "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf"},
        {"NotoSansCJKjp-Regular.ttc", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"},
    };
    for (auto [name, target] : links) {
      if (!std::filesystem::exists(target)) {
        missing = target;
        return;
      }
      std::filesystem::path link = folder / "Fonts" / name;
      std::error_code ec;
      // create_symlink fails when the name already exists, so a link left by an earlier run is
      // removed first. The error_code overloads keep a file system error from throwing out of the
      // constructor.
      std::filesystem::remove(link, ec);
      std::filesystem::create_symlink(target, link, ec);
    }
    catalog.SetRoot(folder);
  }
  // The catalog is a process-wide singleton, so the root must go back or later tests would look in
  // the temp folder.
  ~FontAssets() { AssetCatalog::Instance().SetRoot(previousRoot); }
  // Path of the first font file not found; empty means the fonts can be used.
  std::string missing;

 private:
  std::filesystem::path previousRoot;
  std::filesystem::path folder;
};

class TextTest : public UiFixture {
 public:
  void SetUp() override {
    // Skipping here rather than in the constructor lets gtest leave out the test body.
    if (!fonts.missing.empty()) GTEST_SKIP() << "font package file missing: " << fonts.missing;
  }
  // Sizes are canvas units. At 2/3 pixel a unit the default box is about 1067 by 133 pixels.
  Text* Label(const std::string& value, Vec2 size = {1600, 200}) {
    Node* node = Node::Create("Label", canvas);
    node->Transform().SetSizeDelta(size);
    auto* text = node->AddComponent<Text>(value);
    text->fontSize = 80;
    return text;
  }
  // Relies on corner 1 being the top left and corner 3 the bottom right on screen; swapped corners
  // would give a negative size, and the pixel loops would visit nothing.
  Rect PixelBox(Text* text) const {
    auto corners = text->Transform().WorldCorners();
    Vec2 a = ScreenOf(corners[1]), b = ScreenOf(corners[3]);
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  // Counts against opaque black because that is the colour the fixture's camera clears to.
  int Ink(const Frame& f, Text* text) const {
    Rect box = PixelBox(text);
    return f.CountDifferent({0, 0, 0, 255}, static_cast<int>(box.x), static_cast<int>(box.y),
                            static_cast<int>(box.XMax()), static_cast<int>(box.YMax()));
  }
  // As a member of the derived fixture this is built after the base has opened the device and
  // destroyed before the base closes it.
  FontAssets fonts;
};

TEST_F(TextTest, ScriptsDrawGlyphsNotBoxes) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"latin", "Hello, world"},
      {"cyrillic", "Привет, мир"},
      {"arabic", "مرحبا بالعالم"},
      {"arabic-mixed", "لدي 3 قطط و Pebblix 2024"},
      {"chinese", "你好，世界"},
      {"japanese", "こんにちは、せかい"},
      {"korean", "안녕하세요"},
  };
  // One label serves the whole list, so each case also needs the changed text to reach the screen.
  Text* text = Label("");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    text->text = c.text;
    Frame f = Draw();
    Save(std::string("text-") + c.name);
    // 720/1080 is the 2/3 pixel a unit that the canvas uses at this window height.
    const RenderedText* rendered = text->Rendered(720.0f / 1080.0f);
    ASSERT_NE(rendered, nullptr);
    // A box for a missing glyph leaves ink too, so the pixel count alone could not tell the two
    // apart.
    EXPECT_EQ(rendered->layout.missingGlyphs, 0);
    EXPECT_GT(Ink(f, text), 800);
  }
}

TEST_F(TextTest, RendersOnceUntilSomethingChanges) {
  Text* text = Label("Count the apples");
  Draw();
  // Held by reference so that later checks read the live counters, while renders and lookups below
  // are copies that serve as the baseline.
  const TextRenderer::Stats& stats = TextSystem::Instance().Renderer().GetStats();
  std::size_t renders = stats.renders;
  // Renders plus hits counts requests, so an unchanged sum means that not even a cache lookup took
  // place. The baseline is taken before Rendered is called, which therefore must not ask either.
  std::size_t lookups = stats.renders + stats.hits;
  const RenderedText* first = text->Rendered(720.0f / 1080.0f);
  for (int i = 0; i < 5; ++i) Draw();
  text->color.a = 0.5f;  // fades are applied when drawing
  Draw();
  EXPECT_EQ(stats.renders + stats.hits, lookups) << "an unchanged label asked the renderer again";
  EXPECT_EQ(text->Rendered(720.0f / 1080.0f), first);
  text->text = "Count the pears";
  Draw();
  EXPECT_EQ(stats.renders, renders + 1);
  // Alpha is still 0.5, so the new render comes from red, green and blue, which are part of the
  // texture.
  text->color = {1, 0, 0, 0.5f};
  Draw();
  EXPECT_EQ(stats.renders, renders + 2);
}

TEST_F(TextTest, AlphaFadesTheLabel) {
  Text* text = Label("Fade");
  // A Frame owns its pixels, so this one still shows the opaque label after the next Draw.
  Frame full = Draw();
  *text->FloatField("color.a") = 0.25f;
  Frame faded = Draw();
  Rect box = PixelBox(text);
  int brightFull = 0, brightFaded = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.YMax()); ++y) {
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.XMax()); ++x) {
      brightFull = std::max<int>(brightFull, full.At(x, y).r);
      brightFaded = std::max<int>(brightFaded, faded.At(x, y).r);
    }
  }
  // The brightest pixel is compared because glyph edges are dim at any alpha. A quarter of 255
  // over black is about 64, well under 90.
  EXPECT_GT(brightFull, 240);
  EXPECT_LT(brightFaded, 90);
}

TEST_F(TextTest, AlignmentPlacesTheInk) {
  struct Case {
    TextHorizontalAlignment horizontal;
    float minCentre, maxCentre;  // of the ink, as a share of the box width
  };
  const Case cases[] = {
      {TextHorizontalAlignment::Left, 0.0f, 0.2f},
      {TextHorizontalAlignment::Center, 0.4f, 0.6f},
      {TextHorizontalAlignment::Right, 0.8f, 1.0f},
  };
  Text* text = Label("abc");
  Rect box = PixelBox(text);
  for (const Case& c : cases) {
    text->horizontalAlignment = c.horizontal;
    Frame f = Draw();
    // The centre is the mean x of the bright pixels as a share of the box. With a box starting at
    // 107 and 1067 wide, a mean of 640 gives (640 - 107) / 1067, or 0.5.
    double sum = 0;
    int count = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.YMax()); ++y) {
      for (int x = static_cast<int>(box.x); x < static_cast<int>(box.XMax()); ++x) {
        if (f.At(x, y).r > 128) {
          sum += x;
          ++count;
        }
      }
    }
    // Also guards the division by count below.
    ASSERT_GT(count, 0);
    double centre = (sum / count - box.x) / box.width;
    EXPECT_GE(centre, c.minCentre);
    EXPECT_LE(centre, c.maxCentre);
  }
}

TEST_F(TextTest, MissingFontWarnsOnceAndFallsBack) {
  LogCapture capture;
  Text* text = Label("Still here");
  text->font = "NoSuchFont";
  Frame f = Draw();
  Draw();
  // New text forces a new render with the same unknown font, which must not warn again.
  text->text = "Still here, again";
  Draw();
  int warnings = 0;
  for (const auto& line : capture.Lines()) warnings += line.text.find("NoSuchFont") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  EXPECT_GT(Ink(f, text), 300);
}

TEST_F(TextTest, PreferredSizeGrowsWithTheText) {
  Text* text = Label("ab");
  Vec2 small = text->PreferredSize();
  text->text = "abcdefgh";
  Vec2 large = text->PreferredSize();
  EXPECT_GT(small.x, 0);
  // Eight letters against two would be four times as wide if letters were equal; 2.5 leaves room
  // for narrow ones. Both stay on one line, so the height hardly moves.
  EXPECT_GT(large.x, small.x * 2.5f);
  EXPECT_NEAR(large.y, small.y, 1);
}

}  // namespace
}  // namespace Engine::UiTesting
