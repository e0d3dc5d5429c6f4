// The packaged resource as the asset build makes it: every language it names can be applied,
// and each language's font rules lead to packaged fonts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/localization/localization.h"
#include "common/localization/localization_styled_text.h"
#include "engine/core/log.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/platform/core/build_info.h"
#include "engine/platform/core/data_folder.h"
#include "engine/platform/core/preferences.h"
#include "engine/testing/test_app.h"
#include "engine/text/arabic_display_shaper.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"
#include "localization_fixture.h"

namespace Common::Localization::Testing {
namespace {

// Runs against the catalog's own asset root, not one made for the test, and skips where the
// resource is not packaged. The data folder is redirected, so the language code that a start
// stores does not land in the user's own preferences.
class GameLocalizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip leaves SetUp early, but GoogleTest still calls TearDown, with `data` empty and `app`
    // null.
    if (!Engine::AssetCatalog::Instance().Exists(Localization::ResourcePath, {".json"})) {
      GTEST_SKIP() << "no packaged assets at " << Engine::AssetCatalog::Instance().Root();
    }
    // The process id keeps test processes that run side by side out of each other's folder.
    data = std::filesystem::temp_directory_path() / ("pebblix-l10n-game-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    Engine::DataFolder::SetOverride(data);
    Engine::Preferences::Reload();
  }
  void TearDown() override {
    // The app goes first, while its data folder and locale override are still in place.
    app.reset();
    Engine::BuildInfo::SetLocaleOverride("");
    Engine::DataFolder::ClearOverride();
    Engine::Preferences::Reload();
    // Empty after a skipped SetUp: there is no folder to remove then.
    if (!data.empty()) std::filesystem::remove_all(data);
  }
  // Starts as on a first launch. The preferences are wiped because a stored language would win
  // over the device, and the locale is set before Instance() makes the service, which picks its
  // language at that moment. A reference from an earlier call dies with its app.
  Localization& Start(const std::string& device) {
    app.reset();
    Engine::Preferences::DeleteAll();
    Engine::BuildInfo::SetLocaleOverride(device);
    app = std::make_unique<Engine::Testing::TestApp>();
    return *Localization::Instance();
  }

  std::filesystem::path data;
  std::unique_ptr<Engine::Testing::TestApp> app;
};

TEST_F(GameLocalizeTest, DeviceLocalesReachTheirLanguages) {
  struct Case {
    const char* device;
    const char* language;
  };
  const Case cases[] = {
      {"en-GB", "English"}, {"en-US", "English_us"}, {"de-AT", "German"},  {"ja-JP", "Japanese"},
      {"zh-CN", "Chinese"}, {"ko-KR", "Korean"},     {"ar-EG", "Arabic"},  {"ru-RU", "Russian"},
      {"es-MX", "Spanish"},
  };
  for (const Case& c : cases) {
    // Opened before Start, so errors logged while the service is being made count too.
    Engine::LogCapture log;
    EXPECT_EQ(Start(c.device).Language(), c.language) << c.device;
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << c.device;
  }
}

TEST_F(GameLocalizeTest, EveryLanguageAppliesAndItsFontRulesLeadToPackagedFonts) {
  Localization& l10n = Start("en-GB");
  const LocalizeLanguages* resource = l10n.Localizations();
  // Null when the resource could not be read; the loop below dereferences it.
  ASSERT_TRUE(resource);
  Engine::LogCapture log;
  for (const auto& [code, language] : resource->locales) {
    l10n.ChangeLanguage(language);
    EXPECT_EQ(l10n.Language(), language) << code;
    // A language without this title would still pass here through the English fallback, but the
    // fallback logs a warning, which the count after the loop would catch.
    EXPECT_NE(l10n.GetValueByKey("settings.title"), "") << language;
    for (const char* authored : {"Fonts/Andika-Regular", "Fonts/Andika-Bold"}) {
      // A new label for each font, so a substitution made for one language cannot carry over to
      // the next.
      FakeLabel label("settings.title", authored);
      l10n.ConfigTextMesh(&label);
      EXPECT_TRUE(Engine::AssetCatalog::Instance().Exists(label.fontPath, {".ttf", ".otf", ".ttc"}))
          << language << ": " << label.fontPath;
    }
  }
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

TEST_F(GameLocalizeTest, ArabicLabelsAreShapedRightAlignedAndInAnArabicFont) {
  Localization& l10n = Start("en-GB");
  FakeLabel* label = MakeLabel("settings.title");
  FakeLabel* japanese = MakeLabel("settings.title");
  // The labels take their keys and localize themselves on their first frame; the switch then
  // reaches labels already in use.
  app->RunFrame();
  l10n.ChangeLanguage("Arabic");
  // The third argument asks for the text unshaped, so the expected value can be computed from it.
  std::string raw = l10n.GetValueByKey("settings.title", "", true);
  EXPECT_EQ(label->text, Engine::ShapeArabicForDisplay(raw));
  // Without this, a shaper that returned its input unchanged would pass the line above.
  EXPECT_NE(label->text, raw);
  EXPECT_EQ(label->horizontal, Engine::TextHorizontalAlignment::Right);
  EXPECT_EQ(label->fontPath, "Fonts/NotoSansArabic-Regular");

  l10n.ChangeLanguage("Japanese");
  // The label showed Arabic a moment ago, so this also proves that it looks up its key and not its
  // last text.
  EXPECT_EQ(japanese->text, l10n.GetValueByKey("settings.title"));
}

// What the screen will show: every text of every language, as Localization hands it out, laid out
// in the language's font (with the authored Latin font behind it) without a missing glyph; and
// the shaped Arabic texts drawn in the order they come, never reordered a second time.
TEST_F(GameLocalizeTest, EveryTextShowsItsGlyphsInItsLanguageFont) {
  Localization& l10n = Start("en-GB");
  const LocalizeLanguages* resource = l10n.Localizations();
  ASSERT_TRUE(resource);
  Engine::FontLibrary library;
  auto fontFile = [&](const std::string& path) {
    auto file = Engine::AssetCatalog::Instance().Resolve(path, {".ttf", ".otf", ".ttc"});
    return file ? library.Load(file->string()) : Engine::kNoFont;
  };
  const Engine::FontId latin = fontFile("Fonts/Andika-Regular");
  ASSERT_NE(latin, Engine::kNoFont);

  for (const auto& [language, entry] : resource->localization) {
    SCOPED_TRACE(language);
    l10n.ChangeLanguage(language);
    FakeLabel label("x", "Fonts/Andika-Regular");
    l10n.ConfigTextMesh(&label);
    Engine::TextStyle style;
    // Order matters: the language's font is tried first and the Latin one fills in. Without a font
    // rule both entries are the same font.
    style.fonts = {fontFile(label.fontPath), latin};
    ASSERT_NE(style.fonts[0], Engine::kNoFont) << label.fontPath;
    for (const auto& [key, raw] : entry.localizeItems) {
      // The language buttons show each language's name in its own script, in that script's font.
      if (key.rfind("language.", 0) == 0) continue;
      // Takes the text from the service and not `raw`, because Arabic is drawn in its shaped form,
      // which needs other glyphs than the stored text.
      std::string text = l10n.GetValueByKey(key);
      Engine::TextLayout layout = Engine::LayoutText(library, text, style, {0, 0});
      EXPECT_EQ(layout.missingGlyphs, 0) << key << ": " << text;
      if (!l10n.IsArabic()) continue;
      for (const Engine::TextLine& line : layout.lines) {
        // Byte offsets may repeat but not fall: 0, 2, 2, 4 passes, while 4, 2, 0 would mean the
        // line was reversed again. Starting at the second glyph leaves out lines with fewer than
        // two.
        for (std::uint32_t g = line.firstGlyph + 1; g < line.firstGlyph + line.glyphCount; ++g) {
          ASSERT_LE(layout.glyphs[g - 1].byteOffset, layout.glyphs[g].byteOffset) << key << ": " << text;
        }
      }
    }
  }
}

}  // namespace
}  // namespace Common::Localization::Testing
