/*
 * Tests locale parsing, the desktop's language lookup, and the limits on screen size and quality
 * level. Locale text is first turned into a language code, and the language name is then derived
 * from that code. The desktop test changes the process environment and puts it back before it
 * ends.
 */
#include "engine/platform/services/device_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/core/log.h"
#include "engine/platform/services/quality_settings.h"
#include "engine/platform/services/screen_info.h"

namespace Engine::Platform {
namespace {

TEST(DeviceInfoTest, LocaleBecomesLanguageCountryCodeAndName) {
  struct Case {
    const char* locale;
    const char* code;
    const char* name;
  };
  // The encoding after the dot and the modifier after @ are cut off, and letter case is
  // normalised: EN_gb gives en-GB. C, POSIX, empty and malformed text fall back to en-US, while a
  // bad country alone is dropped, so en_U$ gives en. A valid code without a known name, such as
  // fil-PH, keeps its code and is named Unknown.
  const Case cases[] = {
      {"en_US.UTF-8", "en-US", "English"},   {"ru_RU.UTF-8", "ru-RU", "Russian"},
      {"pt_BR", "pt-BR", "Portuguese"},      {"sr_RS@latin", "sr-RS", "Serbian"},
      {"de_DE.ISO-8859-1@euro", "de-DE", "German"},
      {"de", "de", "German"},                {"es_419.UTF-8", "es-419", "Spanish"},
      {"fil_PH", "fil-PH", "Unknown"},       {"C", "en-US", "English"},
      {"C.UTF-8", "en-US", "English"},       {"POSIX", "en-US", "English"},
      {"", "en-US", "English"},              {"../../etc", "en-US", "English"},
      {"EN_gb", "en-GB", "English"},         {"en_U$", "en", "English"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageCodeFromLocale(c.locale), c.code) << c.locale;
    EXPECT_EQ(LanguageNameFromCode(LanguageCodeFromLocale(c.locale)), c.name) << c.locale;
  }
}

TEST(DeviceInfoTest, DesktopReadsTheEnvironmentsLocale) {
  struct Case {
    const char* lang;
    const char* code;
  };
  const Case cases[] = {{"ru_RU.UTF-8", "ru-RU"}, {"C", "en-US"}, {"POSIX", "en-US"}};
  // By POSIX rules LC_ALL outranks LC_MESSAGES, which outranks LANG. All three are cleared so that
  // the LANG set below decides.
  const char* saved[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::map<std::string, std::string> previous;
  for (const char* name : saved) {
    // Copied into a string because the pointer from getenv may not survive later changes to the
    // environment.
    if (const char* v = std::getenv(name)) previous[name] = v;
    unsetenv(name);
  }
  DesktopDeviceInfo desktop;
  for (const Case& c : cases) {
    setenv("LANG", c.lang, 1);
    // C and POSIX may leave the answer to SDL's guess; it must still be a well-formed code.
    std::string code = desktop.SystemLanguageCode();
    if (std::string(c.lang) == "ru_RU.UTF-8") {
      EXPECT_EQ(code, c.code);
      EXPECT_EQ(desktop.SystemLanguageName(), "Russian");
    } else {
      // A well-formed code passes through the parser unchanged, so getting the same text back
      // proves the form without fixing the language.
      EXPECT_EQ(LanguageCodeFromLocale(code), code) << c.lang;
    }
  }
  for (const char* name : saved) {
    // A variable that was not set before is removed, not left behind as an empty string.
    if (previous.count(name)) setenv(name, previous[name].c_str(), 1); else unsetenv(name);
  }
  EXPECT_FALSE(desktop.OperatingSystem().empty());
  EXPECT_FALSE(desktop.DeviceModel().empty());
}

TEST(DeviceInfoTest, ScreenAndQualityRefuseNonsense) {
  LogCapture log;
  ScreenInfo screen;
  // The aspect is usable before a size has been set.
  EXPECT_FLOAT_EQ(screen.Aspect(), 16.0f / 9.0f);
  EXPECT_TRUE(screen.SetSize(1440, 1080));
  EXPECT_FLOAT_EQ(screen.Aspect(), 4.0f / 3.0f);
  EXPECT_FALSE(screen.SetSize(0, 1080));
  EXPECT_FALSE(screen.SetSize(800, -1));
  // A refused size leaves both dimensions as they were, even when one of the two values was valid.
  EXPECT_EQ(screen.Width(), 1440);
  EXPECT_EQ(screen.Height(), 1080);

  QualitySettings quality;
  EXPECT_EQ(quality.ParticleFactor(), 1.0f);
  // Presets run from lowest to highest quality, so neither factor may fall from one level to the
  // next.
  for (int i = 1; i < QualitySettings::Count(); ++i) {
    EXPECT_LE(QualitySettings::kPresets[i - 1].particleFactor, QualitySettings::kPresets[i].particleFactor);
    EXPECT_LE(QualitySettings::kPresets[i - 1].textureFactor, QualitySettings::kPresets[i].textureFactor);
  }
  quality.SetLevel(2);
  EXPECT_LT(quality.ParticleFactor(), 1.0f);
  EXPECT_LT(quality.TextureFactor(), 1.0f);
  // Levels outside the range are clamped to the nearest end, not ignored.
  quality.SetLevel(99);
  EXPECT_EQ(quality.Level(), QualitySettings::Count() - 1);
  quality.SetLevel(-1);
  EXPECT_EQ(quality.Level(), 0);
  // Two refused sizes and two clamped levels, one warning each.
  EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
}

}  // namespace
}  // namespace Engine::Platform
