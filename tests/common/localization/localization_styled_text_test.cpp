#include "common/localization/localization_styled_text.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/text/arabic_display_shaper.h"
#include "localization_fixture.h"

namespace Common::Localization::Testing {
namespace {

using H = Engine::TextHorizontalAlignment;
using V = Engine::TextVerticalAlignment;

TEST_F(LocalizationTest, TheFirstLabelMakesTheServiceAndEveryLabelFollowsASwitchAtOnce) {
  ASSERT_FALSE(Localization::IsAlive());
  FakeLabel* hello = MakeLabel("hello");
  FakeLabel* unknown = MakeLabel("no.such.key");
  Engine::Node* hidden = Engine::Node::Create("Hidden");
  hidden->SetActive(false);
  FakeLabel* play = MakeLabel("menu.play", hidden);
  app->RunFrame();
  ASSERT_TRUE(Localization::IsAlive());
  EXPECT_EQ(hello->text, "Hello");
  EXPECT_EQ(unknown->text, "no.such.key");  // a key the resource lacks shows itself
  EXPECT_EQ(play->text, "Play");            // inactive labels are relocalized too

  Localization& l10n = *Localization::Instance();
  int changes = 0;
  l10n.OnLanguageChanged.Subscribe([&] { ++changes; });
  l10n.ChangeLanguage("Japanese");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(hello->text, "こんにちは");
  EXPECT_EQ(play->text, "あそぶ");
  EXPECT_EQ(unknown->text, "no.such.key");

  // The key was taken once: the label's Japanese text is not mistaken for a key.
  l10n.ChangeLanguage("English");
  EXPECT_EQ(hello->text, "Hello");
  EXPECT_EQ(hello->GetNode()->GetComponent<LocalizationStyledText>()->LocalizationKey(), "hello");

  // Made after the switch: it localizes itself on its first frame.
  l10n.ChangeLanguage("Arabic");
  FakeLabel* late = MakeLabel("menu.play");
  EXPECT_EQ(late->text, "menu.play");
  app->RunFrame();
  EXPECT_EQ(late->text, Engine::ShapeArabicForDisplay("العب"));
}

TEST_F(LocalizationTest, ANodeWithoutALabelIsLeftAlone) {
  Engine::Node* node = Engine::Node::Create("Bare");
  auto* text = node->AddComponent<LocalizationStyledText>();
  app->RunFrame();
  EXPECT_EQ(text->GetKey(), "");
  EXPECT_FALSE(text->Label());
  Localization::Instance()->ChangeLanguage("Japanese");
  EXPECT_EQ(text->LocalizationKey(), "");
}

TEST_F(LocalizationTest, StyledFontRulesSubstituteRegisteredFontsAndCustomMaterials) {
  struct Case {
    const char* language;
    const char* font;
    const char* material;  // the label's material before
    const char* expectedFont;
    const char* expectedMaterial;
    const char* warning;  // nullptr: none
  };
  const Case cases[] = {
      {"Arabic", "Fonts/Andika-Regular", "", "Fonts/NotoSansArabic-Regular", "", nullptr},
      // A custom material moves to the one registered for the new font.
      {"Arabic", "Fonts/Andika-Regular", "Materials/andika-outline", "Fonts/NotoSansArabic-Regular",
       "Materials/arabic-outline", nullptr},
      {"Japanese", "Fonts/Andika-Regular", "", "Fonts/NotoSansCJKjp-Regular", "", nullptr},
      // No material registered for the new font: the font's own.
      {"Japanese", "Fonts/Andika-Regular", "Materials/andika-outline", "Fonts/NotoSansCJKjp-Regular", "", nullptr},
      // A rule naming a font whose file is missing: the label keeps its font.
      {"Arabic", "Fonts/Andika-Bold", "", "Fonts/Andika-Bold", "", "missing font 'Fonts/Ghost-Regular'"},
      // No rule for the font, or a language without rules.
      {"Arabic", "Fonts/Other", "", "Fonts/Other", "", nullptr},
      {"English", "Fonts/Andika-Regular", "", "Fonts/Andika-Regular", "", nullptr},
  };
  Localization& l10n = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.font + " " + c.material);
    l10n.ChangeLanguage(c.language);
    FakeLabel label("x", c.font);
    label.materialPath = c.material;
    Engine::LogCapture log;
    l10n.ConfigTextMesh(&label);
    EXPECT_EQ(label.fontPath, c.expectedFont);
    EXPECT_EQ(label.materialPath, c.expectedMaterial);
    if (c.warning) {
      EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.warning));
    } else {
      EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
    }
  }
}

TEST_F(LocalizationTest, FontAndAlignmentRuleLookups) {
  Localization& l10n = Start();
  std::string font = "unchanged";
  HorizontalAlignment alignment = HorizontalAlignment::Center;

  // English has rules, all empty: no match, and the outputs are cleared to "" and Left.
  EXPECT_FALSE(l10n.ChangeFontByRule("Andika-Regular", font, true));
  EXPECT_EQ(font, "");
  EXPECT_FALSE(l10n.ChangeAlignmentByRule(HorizontalAlignment::Right, alignment));
  EXPECT_EQ(alignment, HorizontalAlignment::Left);

  l10n.ChangeLanguage("Arabic");
  EXPECT_TRUE(l10n.ChangeFontByRule("Andika-Regular", font));
  EXPECT_EQ(font, "NotoSansArabic-Regular");
  EXPECT_FALSE(l10n.ChangeFontByRule("Andika-Bold", font, false));  // only the styled map has it
  EXPECT_TRUE(l10n.ChangeFontByRule("Andika-Bold", font, true));
  EXPECT_EQ(font, "Ghost-Regular");
  EXPECT_TRUE(l10n.ChangeAlignmentByRule(HorizontalAlignment::Left, alignment));
  EXPECT_EQ(alignment, HorizontalAlignment::Right);

  // A language without a "rules" member still has (empty) rules.
  l10n.ChangeLanguage("English_us");
  EXPECT_FALSE(l10n.ChangeFontByRule("Andika-Regular", font, true));
  EXPECT_EQ(font, "");

  // Rules given as null, or no resource at all: the inputs come back.
  WriteResource(R"({"locales": {"en": "English"}, "localization": {"English": {"rules": null, "localizeItems": {}}}})");
  for (bool withResource : {true, false}) {
    if (!withResource) RemoveResource();
    Localization& bare = Start();
    EXPECT_FALSE(bare.ChangeFontByRule("Andika-Regular", font, true));
    EXPECT_EQ(font, "Andika-Regular");
    EXPECT_FALSE(bare.ChangeAlignmentByRule(HorizontalAlignment::Right, alignment));
    EXPECT_EQ(alignment, HorizontalAlignment::Right);
  }
}

TEST_F(LocalizationTest, TheLeftToRightRuleTurnsLeftLabelsOnceAndIsNotUndone) {
  struct Case {
    H authored;
    V vertical;
    H afterArabic;
  };
  const Case cases[] = {
      {H::Left, V::Top, H::Right},         {H::Left, V::Middle, H::Right}, {H::Left, V::Bottom, H::Right},
      {H::Left, V::Baseline, H::Right},    {H::Left, V::Midline, H::Right}, {H::Center, V::Middle, H::Center},
      {H::Justified, V::Top, H::Justified}, {H::Right, V::Bottom, H::Right},
  };
  Localization& l10n = Start();
  std::vector<FakeLabel*> labels;
  for (const Case& c : cases) {
    FakeLabel* label = MakeLabel("hello");
    label->horizontal = c.authored;
    label->vertical = c.vertical;
    labels.push_back(label);
  }
  app->RunFrame();
  // Arabic, then a language without the rule, then Arabic again: one swap, kept throughout.
  for (const char* language : {"Arabic", "English", "Arabic", "Japanese"}) {
    l10n.ChangeLanguage(language);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      SCOPED_TRACE(std::string(language) + " case " + std::to_string(i));
      EXPECT_EQ(labels[i]->horizontal, cases[i].afterArabic);
      EXPECT_EQ(labels[i]->vertical, cases[i].vertical);
    }
  }
}

TEST_F(LocalizationTest, ARightToLeftRuleTurnsRightLabelsLeft) {
  WriteResource(R"({"locales": {"en": "English", "he": "Mirror"},
    "localization": {"English": {"localizeItems": {}},
                     "Mirror": {"rules": {"alignments": {"Right": "Left", "Center": "Right"}}, "localizeItems": {}}}})");
  Localization& l10n = Start();
  FakeLabel right("x");
  right.horizontal = H::Right;
  right.vertical = V::Baseline;
  FakeLabel centre("x");
  centre.horizontal = H::Center;
  l10n.ChangeLanguage("Mirror");
  l10n.ConfigTextMesh(&right);
  l10n.ConfigTextMesh(&centre);
  EXPECT_EQ(right.horizontal, H::Left);
  EXPECT_EQ(right.vertical, V::Baseline);
  EXPECT_EQ(centre.horizontal, H::Center);  // only left and right labels ever swap
}

TEST_F(LocalizationTest, LocalizeTextMeshSetsTheTextAndAppliesTheRules) {
  Localization& l10n = Start();
  l10n.ChangeLanguage("Japanese");
  FakeLabel label("title");
  l10n.LocalizeTextMesh(&label, "hello");
  EXPECT_EQ(label.text, "こんにちは");
  EXPECT_EQ(label.fontPath, "Fonts/NotoSansCJKjp-Regular");
  l10n.LocalizeTextMesh(&label, "missing", "Default");
  EXPECT_EQ(label.text, "Default");
  l10n.LocalizeTextMesh(nullptr, "hello");
}

}  // namespace
}  // namespace Common::Localization::Testing
