// Shared by the localization tests: a label that implements StyledLabel, and a fixture with its
// own asset folder (a small resource and empty font files), data folder and device locale.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/localization/localization.h"
#include "common/localization/localization_styled_text.h"
#include "common/localization/styled_label.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/platform/core/build_info.h"
#include "engine/platform/core/data_folder.h"
#include "engine/platform/core/preferences.h"
#include "engine/testing/test_app.h"

namespace Common::Localization::Testing {

// Holds what the service writes in public fields, so a test can set a starting state and read the
// result. It works on a node, through MakeLabel, or as a plain local handed to ConfigTextMesh.
class FakeLabel : public Engine::Component, public StyledLabel {
 public:
  // The default font is one that the Arabic and Japanese rules of kResource replace, so a default
  // label shows whether the rules ran.
  explicit FakeLabel(std::string authored = "", std::string font = "Fonts/Andika-Regular")
      : text(std::move(authored)), fontPath(std::move(font)) {}

  std::string LabelText() const override { return text; }
  void SetLabelText(const std::string& value) override { text = value; }
  std::string FontPath() const override { return fontPath; }
  std::string MaterialPath() const override { return materialPath; }
  // Replaces both paths together. An empty material stands for the font's own, so a font change
  // without a custom material clears the old one.
  void SetFont(const std::string& path, const std::string& material) override {
    fontPath = path;
    materialPath = material;
  }
  Engine::TextHorizontalAlignment HorizontalAlignment() const override { return horizontal; }
  Engine::TextVerticalAlignment VerticalAlignment() const override { return vertical; }
  void SetAlignment(Engine::TextHorizontalAlignment h, Engine::TextVerticalAlignment v) override {
    horizontal = h;
    vertical = v;
  }

  std::string text;
  std::string fontPath;
  std::string materialPath;
  // Left is the side that the Arabic rule of kResource turns to Right.
  Engine::TextHorizontalAlignment horizontal = Engine::TextHorizontalAlignment::Left;
  Engine::TextVerticalAlignment vertical = Engine::TextVerticalAlignment::Top;
};

// A node with a label authored with `key` as its text and a LocalizationStyledText.
inline FakeLabel* MakeLabel(const std::string& key, Engine::Node* parent = nullptr) {
  Engine::Node* node = Engine::Node::Create("Label " + key, parent);
  auto* label = node->AddComponent<FakeLabel>(key);
  // The label shows its key until a frame has run, so tests call app->RunFrame() before they
  // expect a translation.
  node->AddComponent<LocalizationStyledText>();
  return label;
}

// Map order is the order written here: Arabic, English, English_us, Japanese. "Klingon" has a
// locale but no texts, a resource error. "settings.title" exists in English only.
inline const char* kResource = R"({
  "fonts": {"Andika-Regular": "Fonts/Andika-Regular"},
  "styledFonts": {
    "Andika-Regular": "Fonts/Andika-Regular",
    "Andika-Bold": "Fonts/Andika-Bold",
    "NotoSansArabic-Regular": "Fonts/NotoSansArabic-Regular",
    "NotoSansCJKjp-Regular": "Fonts/NotoSansCJKjp-Regular",
    "Ghost-Regular": "Fonts/Ghost-Regular"
  },
  "fontsCustomMaterials": {"NotoSansArabic-Regular": "Materials/arabic-outline"},
  "locales": {"ar": "Arabic", "en": "English", "en-gb": "English", "en-us": "English_us",
              "ja": "Japanese", "tlh": "Klingon"},
  "localization": {
    "Arabic": {
      "rules": {"alignments": {"Left": "Right"},
                "fonts": {"Andika-Regular": "NotoSansArabic-Regular"},
                "styledFonts": {"Andika-Regular": "NotoSansArabic-Regular", "Andika-Bold": "Ghost-Regular"}},
      "localizeItems": {"hello": "مَرحبا ١٢", "menu.play": "العب"}
    },
    "English": {"rules": {"alignments": {}, "fonts": {}, "styledFonts": {}},
                "localizeItems": {"hello": "Hello", "menu.play": "Play", "settings.title": "Settings"}},
    "English_us": {"localizeItems": {"hello": "Hi", "menu.play": "Play"}},
    "Japanese": {
      "rules": {"styledFonts": {"Andika-Regular": "NotoSansCJKjp-Regular"}},
      "localizeItems": {"hello": "こんにちは", "menu.play": "あそぶ"}
    }
  }
})";

// The service reads the resource and chooses its language when it is made. Tests therefore change
// files, preferences or the device locale first and then call Start(). Unlike the resource, the
// preferences survive from one Start() to the next unless a test deletes them.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("pebblix-l10n-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id and test name may have left.
    std::filesystem::remove_all(folder);
    for (const char* sub : {"assets/Localization", "assets/Fonts", "assets/Materials", "data"}) {
      std::filesystem::create_directories(folder / sub);
    }
    // These files only have to exist; their content is no real font. Ghost-Regular gets no file,
    // although the Arabic rule for Andika-Bold names it, which gives the tests their missing font.
    for (const char* font : {"Andika-Regular.ttf", "Andika-Bold.ttf", "NotoSansArabic-Regular.ttf",
                             "NotoSansCJKjp-Regular.otf"}) {
      std::ofstream(folder / "assets/Fonts" / font) << "font";
    }
    std::ofstream(folder / "assets/Materials/arabic-outline.json") << "{}";
    WriteResource(kResource);
    // The catalog is shared by the whole process, so its root is kept here and put back in
    // TearDown for the tests that follow.
    previousRoot = Engine::AssetCatalog::Instance().Root();
    Engine::AssetCatalog::Instance().SetRoot(folder / "assets");
    Engine::DataFolder::SetOverride(folder / "data");
    // Needed after the folder changes, so that values read from the earlier folder do not stay in
    // use.
    Engine::Preferences::Reload();
    Engine::BuildInfo::SetLocaleOverride("en-GB");
  }
  void TearDown() override {
    // The app is destroyed before the overrides and the folder it worked with are taken away.
    app.reset();
    Engine::BuildInfo::SetLocaleOverride("");
    Engine::AssetCatalog::Instance().SetRoot(previousRoot);
    Engine::DataFolder::ClearOverride();
    Engine::Preferences::Reload();
    std::filesystem::remove_all(folder);
  }

  // Replaces the whole file. The temporary stream closes at the end of its statement, so the text
  // is on disk before the cache is cleared. Call Start() afterwards to get a service made from the
  // new text.
  void WriteResource(const std::string& text) {
    std::ofstream(folder / "assets/Localization/GameLocalize.json", std::ios::trunc) << text;
    Engine::AssetCatalog::Instance().ClearCache();
  }
  void RemoveResource() {
    std::filesystem::remove(folder / "assets/Localization/GameLocalize.json");
    // Without this the catalog could go on answering for the deleted file.
    Engine::AssetCatalog::Instance().ClearCache();
  }

  // A new app: the service is made again and chooses its language from scratch.
  Localization& Start() {
    // Assigning the new app directly would build it while the old one was still alive; the reset
    // keeps the two apart. References and labels from the old app are invalid from here on.
    app.reset();
    app = std::make_unique<Engine::Testing::TestApp>();
    return *Localization::Instance();
  }

  std::filesystem::path folder;
  std::filesystem::path previousRoot;
  // Built before SetUp runs, so before the asset root is switched. That does no harm because the
  // service is made on first request, and a test can add labels without calling Start().
  std::unique_ptr<Engine::Testing::TestApp> app = std::make_unique<Engine::Testing::TestApp>();
};

}  // namespace Common::Localization::Testing
