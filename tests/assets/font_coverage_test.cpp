// The packaged fonts are cut to the characters of the localized texts: every text of every
// language must still shape without a box (.notdef) in its language's own fonts, regular and
// bold, followed by the fallbacks the text system puts behind every label (language names are
// written in their own scripts in every language).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/text/arabic_display_shaper.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_style.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The text system's fallbacks, in its order.
const char* const kFallbacks[] = {"Andika-Regular", "NotoSansCJKjp-Regular", "NotoSansArabic-Regular"};

fs::path AssetRoot() {
  const char* root = std::getenv("PEBBLIX_ASSETS");
  return root ? fs::path(root) : fs::path();
}

std::string FontFile(const json& resource, const std::string& name) {
  std::string path = resource["fonts"].value(name, "");
  for (const char* ext : {".ttf", ".otf", ".ttc"}) {
    fs::path file = AssetRoot() / (path + ext);
    if (!path.empty() && fs::is_regular_file(file)) return file.string();
  }
  return {};
}

TEST(PackagedFonts, EveryLocalizedTextShapesWithoutABoxInItsLanguagesFonts) {
  std::ifstream in(AssetRoot() / "Localization/GameLocalize.json", std::ios::binary);
  ASSERT_TRUE(in) << "no packaged localization resource under $PEBBLIX_ASSETS";
  const json resource = json::parse(in, nullptr, false);
  ASSERT_TRUE(resource.is_object());
  Engine::FontLibrary library;
  int texts = 0;
  for (const auto& [language, entry] : resource["localization"].items()) {
    const json rules = entry.value("rules", json::object()).value("fonts", json::object());
    std::string locale;
    for (const auto& [code, name] : resource["locales"].items()) {
      if (name == language && locale.empty()) locale = code;
    }
    for (const std::string authored : {"Andika-Regular", "Andika-Bold"}) {
      const std::string own = rules.value(authored, authored);
      const std::string ownFile = FontFile(resource, own);
      ASSERT_FALSE(ownFile.empty()) << language << ": " << own << " is not packaged";
      Engine::TextStyle style;
      style.fonts = {library.Load(ownFile)};
      for (const char* fallback : kFallbacks) style.fonts.push_back(library.Load(FontFile(resource, fallback)));
      style.language = locale;
      for (const auto& [key, value] : entry["localizeItems"].items()) {
        const std::string text = value.get<std::string>();
        // Arabic is drawn after display shaping, in presentation forms.
        for (const std::string& shown : {text, Engine::ShapeArabicForDisplay(text)}) {
          Engine::TextLayout layout = Engine::LayoutText(library, shown, style, {0, 0});
          EXPECT_EQ(layout.missingGlyphs, 0) << language << " " << key << " in " << own << ": \"" << shown << "\"";
          ++texts;
        }
      }
    }
  }
  EXPECT_GT(texts, 100);
}

}  // namespace
