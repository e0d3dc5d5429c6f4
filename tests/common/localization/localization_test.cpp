/*
 * Exercises Localization on the fixture's small resource: the choice of the first language,
 * lookups and their fallbacks, Arabic shaping, switching by cycling or by name, and broken
 * resources. The language is chosen when the service is made, so tests of the start prepare
 * preferences, device locale and resource before they call Start(). The code stored in Preferences
 * links one start to the next and is also where cycling continues from. Many tests open a log
 * capture just before the step they check, since how often a warning appears is part of the
 * behaviour.
 */
#include "common/localization/localization.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/text/arabic_display_shaper.h"
#include "localization_fixture.h"

namespace Common::Localization::Testing {
namespace {

TEST_F(LocalizationTest, TheStartChoosesTheStoredLanguageElseTheDeviceElseEnglish) {
  struct Case {
    const char* stored;  // nullptr: no stored language
    const char* device;
    const char* locale;
    const char* language;
  };
  // The chosen code is lowercased and kept as the locale even when the language comes from a
  // fallback. en-AU becomes en-au, which the resource lacks, so "en" gives English; fr-FR finds
  // neither fr-fr nor fr and ends at English, with fr-fr still the locale.
  const Case cases[] = {
      {nullptr, "en-US", "en-us", "English_us"},
      {nullptr, "en-AU", "en-au", "English"},  // through its first two letters
      {nullptr, "ja-JP", "ja-jp", "Japanese"},
      {nullptr, "fr-FR", "fr-fr", "English"},
      {"ja", "ar-EG", "ja", "Japanese"},  // the stored language wins over the device
      {"ar", "en-US", "ar", "Arabic"},
      {"AR", "en-US", "ar", "Arabic"},  // stored by hand: compared in lower case
      {"", "ja-JP", "ja-jp", "Japanese"},  // an empty stored code counts as none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + " / " + c.device);
    // Each start stores its locale, which would otherwise win over the device in the next case.
    Engine::Preferences::DeleteAll();
    if (c.stored) Engine::Preferences::SetString(Localization::CurrentLanguageKey, c.stored);
    Engine::BuildInfo::SetLocaleOverride(c.device);
    Engine::LogCapture log;
    Localization& l10n = Start();
    EXPECT_EQ(l10n.Locale(), c.locale);
    EXPECT_EQ(l10n.Language(), c.language);
    // A code that came from the device is stored as well, so it counts as the stored language next
    // time.
    EXPECT_EQ(Engine::Preferences::GetString(Localization::CurrentLanguageKey), c.locale);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, std::string("Localization::OnCreate currentLanguage ") + c.language));
  }
  // Stored for the next start, on disk.
  Engine::Preferences::Reload();
  // The value left by the last case; Reload drops what is in memory, so it must have been written
  // out.
  EXPECT_EQ(Engine::Preferences::GetString(Localization::CurrentLanguageKey), "ja-jp");
}

TEST_F(LocalizationTest, LocaleToLanguageFallsBackToTheFirstTwoLettersThenEnglish) {
  struct Case {
    const char* locale;
    const char* language;
    bool warns;  // in this step: a key and language already told are not told again
  };
  // One service serves all rows, so their order matters: "fr" is silent because the "fr-fr" row
  // has already warned. "tlh" gives Klingon although that language has no texts, since the mapping
  // looks at the locales alone.
  const Case cases[] = {
      {"en", "English", false},     {"en-gb", "English", false}, {"en-us", "English_us", false},
      {"en-nz", "English", false},  {"ar-eg", "Arabic", false},  {"fr-fr", "English", true},
      {"fr", "English", false},     {"", "English", false},      {"tlh", "Klingon", false},
  };
  Localization& l10n = Start();
  for (const Case& c : cases) {
    Engine::LogCapture log;
    EXPECT_EQ(l10n.LocaleToLanguage(c.locale), c.language) << c.locale;
    // For the empty locale the searched text is just the common beginning, so a warning about
    // another locale would fail that row too.
    EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, std::string("Language not Found ") + c.locale), c.warns)
        << c.locale;
  }
}

TEST_F(LocalizationTest, LookupsGiveTheTextTheDefaultOrNothing) {
  Localization& l10n = Start();
  ASSERT_EQ(l10n.Language(), "English");
  EXPECT_EQ(l10n.GetValueByKey("hello"), "Hello");
  EXPECT_EQ(l10n["menu.play"], "Play");
  // The lookup itself gives nothing for an unknown key; showing the key instead is the label's
  // doing.
  EXPECT_EQ(l10n.GetValueByKey("missing"), "");
  EXPECT_EQ(l10n.GetValueByKey("missing", "Fallback"), "Fallback");
  // The static form reaches the same service without a reference to it.
  EXPECT_EQ(Localization::GetValue("hello", "x"), "Hello");
  EXPECT_EQ(Localization::GetValue("missing", "x"), "x");
}

TEST_F(LocalizationTest, AMissingTextFallsBackToEnglishThenToTheDefaultWarningOncePerKeyAndLanguage) {
  Localization& l10n = Start();
  struct Case {
    const char* language;
    const char* key;
    const char* defaultValue;
    const char* expected;
    bool warns;
  };
  // The rows share one service and its memory of what was reported, so moving a row can change
  // which one warns. The memory is per pair of key and language: "nowhere" warns under Japanese
  // and once more under English.
  const Case cases[] = {
      {"Japanese", "hello", "", "こんにちは", false},           // in the current language
      {"Japanese", "settings.title", "", "Settings", true},      // only in English
      {"Japanese", "settings.title", "x", "Settings", false},    // English wins; told already
      {"Japanese", "nowhere", "Default", "Default", true},       // nowhere, with a default
      {"Japanese", "nowhere.either", "", "", true},              // nowhere, without one
      {"English", "settings.title", "", "Settings", false},
      {"English", "nowhere", "Default", "Default", true},        // reported again for English
      {"Arabic", "settings.title", "", "Settings", true},        // unshaped: Latin script
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " / " + c.key);
    l10n.ChangeLanguage(c.language);
    ASSERT_EQ(l10n.Language(), c.language);
    // Opened after the switch, so the count below covers the lookups alone.
    Engine::LogCapture log;
    // Labels ask again every time they relocalize: one warning, not one per lookup.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(l10n.GetValueByKey(c.key, c.defaultValue), c.expected);
    // A fourth lookup, through the static form, must not add a second warning either.
    EXPECT_EQ(Localization::GetValue(c.key, c.defaultValue), c.expected);
    const std::string warning = std::string("has no text for ") + c.key + " in " + c.language;
    // The count catches repeats and unrelated warnings; the next line checks that the one warning
    // names this key and language.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warns ? 1u : 0u);
    EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, warning), c.warns);
  }
  // Per language, for callers that build a text for each one (the menu's tile titles).
  const std::string* title = l10n.FindText("Japanese", "settings.title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(*title, "Settings");
  // Null, not an empty string, tells the caller that neither the language nor English has the
  // text.
  EXPECT_EQ(l10n.FindText("Japanese", "nowhere"), nullptr);
}

TEST_F(LocalizationTest, ArabicShapesLookedUpTextsButNeverDefaultsOrIgnoredOnes) {
  Localization& l10n = Start();
  l10n.ChangeLanguage("Arabic");
  ASSERT_TRUE(l10n.IsArabic());
  const std::string raw = "مَرحبا ١٢";
  const std::string shaped = Engine::ShapeArabicForDisplay(raw);
  // If shaping changed nothing, the table below could not tell shaped from raw.
  ASSERT_NE(shaped, raw);
  // The raw text has the digits as ١٢, so finding "12" proves they were converted and kept in
  // reading order.
  EXPECT_NE(shaped.find("12"), std::string::npos);  // Western digits
  // These two bytes are U+064E in UTF-8, the vowel mark after the first letter of `raw`.
  EXPECT_EQ(shaped.find("\xD9\x8E"), std::string::npos);  // no fatha

  struct Case {
    const char* key;
    const char* defaultValue;
    bool ignoreArabicFormat;
    std::string expected;
  };
  // The first two rows differ only in the flag. The third has Arabic text and shaping switched on,
  // yet must come back untouched because it is a default and not a looked-up text.
  const Case cases[] = {
      {"hello", "", false, shaped},
      {"hello", "", true, raw},
      {"missing", "مرحبا", false, "مرحبا"},  // a default comes back as given
      {"missing", "", false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(l10n.GetValueByKey(c.key, c.defaultValue, c.ignoreArabicFormat), c.expected) << c.key;
  }

  l10n.ChangeLanguage("English");
  EXPECT_FALSE(l10n.IsArabic());
  EXPECT_EQ(l10n.GetValueByKey("hello"), "Hello");
}

// The languages with texts stand in the order Arabic 0, English 1, English_us 2, Japanese 3. From
// English the steps go to 2 and 3, wrap to 0, then reach 1 and 2 again. English comes back as
// "en", not "en-gb": the cycle steps by language and takes the first code that names it.
TEST_F(LocalizationTest, ChangeLanguageWithoutLaunchCyclesThroughTheLanguagesInResourceOrder) {
  Localization& l10n = Start();  // en-gb from the device: English
  ASSERT_EQ(l10n.Locale(), "en-gb");
  struct Step {
    const char* locale;
    const char* language;
  };
  // Each step starts from the stored locale; Klingon has no texts and is never reached.
  const Step steps[] = {
      {"en-us", "English_us"}, {"ja", "Japanese"}, {"ar", "Arabic"}, {"en", "English"}, {"en-us", "English_us"},
  };
  for (const Step& step : steps) {
    l10n.ChangeLanguage(false);
    EXPECT_EQ(l10n.Locale(), step.locale);
    EXPECT_EQ(l10n.Language(), step.language);
  }

  // A stored locale outside the resource counts as index 0: the next language is the second.
  Engine::Preferences::SetString(Localization::CurrentLanguageKey, "fr");
  // The service is on English_us here, from which the next would be Japanese. Getting English
  // shows that the step starts from the stored code and not from the language in use.
  l10n.ChangeLanguage(false);
  EXPECT_EQ(l10n.Language(), "English");
  EXPECT_EQ(l10n.Locale(), "en");
}

TEST_F(LocalizationTest, ChangeLanguageByNameNeedsTheExactName) {
  Localization& l10n = Start();
  int changes = 0;
  l10n.OnLanguageChanged.Subscribe([&] { ++changes; });

  l10n.ChangeLanguage("Japanese");
  EXPECT_EQ(l10n.Locale(), "ja");
  EXPECT_EQ(changes, 1);
  l10n.ChangeLanguage("english");
  EXPECT_EQ(l10n.Locale(), "ja");
  EXPECT_EQ(l10n.Language(), "Japanese");
  // The event fires even when the name matched nothing and the language stayed, so a subscriber
  // cannot take it as proof of a change.
  EXPECT_EQ(changes, 2);
}

TEST_F(LocalizationTest, ALanguageWithoutTextsIsAResourceErrorAndTheLanguageStays) {
  Localization& l10n = Start();
  l10n.ChangeLanguage("Japanese");
  FakeLabel* label = MakeLabel("hello");
  app->RunFrame();
  ASSERT_EQ(label->text, "こんにちは");

  Engine::LogCapture log;
  // Klingon is a known name, unlike "english" above, but has no texts. It is refused with an
  // error, and language, locale, labels and stored code all stay as they were.
  l10n.ChangeLanguage("Klingon");
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "has no texts for Klingon"));
  EXPECT_EQ(l10n.Language(), "Japanese");
  EXPECT_EQ(l10n.Locale(), "ja");
  EXPECT_EQ(l10n.GetValueByKey("hello"), "こんにちは");
  EXPECT_EQ(label->text, "こんにちは");
  EXPECT_EQ(Engine::Preferences::GetString(Localization::CurrentLanguageKey), "ja");

  // Stored from an older resource: the start stays on English and keeps the stored choice.
  Engine::Preferences::SetString(Localization::CurrentLanguageKey, "tlh");
  // `l10n` and `label` belonged to the app that this call destroys; use `again` from here on.
  Localization& again = Start();
  EXPECT_EQ(again.Language(), "English");
  EXPECT_EQ(again.Locale(), "en");
  EXPECT_EQ(again.GetValueByKey("hello"), "Hello");
  // An exception to the usual start, which stores the locale it settled on: here the service runs
  // as "en" while "tlh" stays stored.
  EXPECT_EQ(Engine::Preferences::GetString(Localization::CurrentLanguageKey), "tlh");
}

TEST_F(LocalizationTest, AMissingOrMalformedResourceLeavesKeysDefaultsAndEnglish) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no resource file
    const char* warning;
  };
  // The last two rows are valid JSON with one section of the wrong kind. That is enough to reject
  // the resource as a whole, as the null Localizations() below shows.
  const Case cases[] = {
      {"missing", nullptr, "missing asset 'Localization/GameLocalize'"},
      {"not json", "{\"locales\": ", "is malformed (not JSON)"},
      {"not an object", "[1, 2]", "is malformed (not a JSON object)"},
      {"locales not an object", R"({"locales": ["en"], "localization": {}})", "locales is not an object"},
      {"items not an object", R"({"locales": {"ar": "Arabic"}, "localization": {"Arabic": {"localizeItems": 3}}})",
       "localization.Arabic.localizeItems is not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.text) {
      WriteResource(c.text);
    } else {
      RemoveResource();
    }
    // With a working resource this would start in Arabic, so English below really comes from the
    // fallback.
    Engine::Preferences::SetString(Localization::CurrentLanguageKey, "ar");
    // The resource is read while the service is made, so the capture has to be open before Start.
    Engine::LogCapture log;
    Localization& l10n = Start();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.warning));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_FALSE(l10n.Localizations());
    EXPECT_EQ(l10n.Language(), "English");
    EXPECT_EQ(l10n.GetValueByKey("hello", "Default"), "Default");
    FakeLabel* label = MakeLabel("menu.play");
    app->RunFrame();
    // Without texts a label keeps showing its key.
    EXPECT_EQ(label->text, "menu.play");
    l10n.ChangeLanguage(false);  // nothing to cycle through
    // No name can match without a resource, so the switch leaves English in place.
    l10n.ChangeLanguage("Arabic");
    EXPECT_EQ(l10n.Language(), "English");
  }
}

TEST_F(LocalizationTest, EntriesOfTheWrongTypeAreLeftOutWithOneWarning) {
  // Four entries are wrong: the number for "de", the unknown alignment "Upward", and the values 5
  // and null among the texts. Unlike a section of the wrong kind, a bad entry is dropped alone and
  // its neighbours stay usable.
  WriteResource(R"({"locales": {"en": "English", "de": 7},
                    "localization": {"English": {"rules": {"alignments": {"Left": "Upward"}},
                                                 "localizeItems": {"hello": "Hello", "bad": 5, "worse": null}}}})");
  Engine::LogCapture log;
  Localization& l10n = Start();
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
  // One warning sums up all four and names the first one met, which lies in the locales.
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "4 entries of the wrong type left out, the first at locales.de"));
  EXPECT_EQ(l10n.GetValueByKey("hello"), "Hello");
  EXPECT_EQ(l10n.GetValueByKey("bad", "d"), "d");
  // "de" was dropped from the locales, so it is treated like an unknown code.
  EXPECT_EQ(l10n.LocaleToLanguage("de"), "English");
}

TEST_F(LocalizationTest, AskedForInsideASceneBuildTheServiceIsReadyAtOnceAndMadeOnce) {
  Localization* during = nullptr;
  Localization* again = nullptr;
  std::string language;
  // The builder asks for the service twice while the scene is still being built. The language is
  // read in there as well, because reading it after LoadScene would not show that the service was
  // ready at once.
  Engine::SceneRegistry::Register({"Menu", [&](Engine::Scene&) {
                                     during = Localization::Instance();
                                     again = Localization::Instance();
                                     if (during) language = during->Language();
                                   },
                                   nullptr});
  // Differs from the English that the en-GB device would give, so Japanese proves that the stored
  // code was already applied.
  Engine::Preferences::SetString(Localization::CurrentLanguageKey, "ja");
  Engine::LogCapture log;
  app->LoadScene("Menu");
  ASSERT_TRUE(during);
  EXPECT_EQ(again, during);
  EXPECT_EQ(language, "Japanese");
  EXPECT_EQ(Localization::Instance(), during);
  EXPECT_EQ(app->GetRuntime().FindComponents<Localization>(true).size(), 1u);
  // The service hangs below this node and not in the scene that asked for it.
  EXPECT_EQ(during->GetNode()->Parent()->Name(), "Brindle");
  // Counted from the log, because creation steps that ran twice on the same object would not show
  // in the pointer comparisons above.
  int creations = 0;
  for (const auto& line : log.Lines()) creations += line.text.find("Localization::OnCreate") != std::string::npos;
  EXPECT_EQ(creations, 1);  // the creation steps ran once
  // The registered builder refers to locals of this test, so it must not outlive it.
  Engine::SceneRegistry::Clear();
}

}  // namespace
}  // namespace Common::Localization::Testing
