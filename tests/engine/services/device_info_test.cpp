#include "engine/platform/services/device_info.h"

#include <gtest/gtest.h>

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

TEST(DeviceInfoTest, MessagesLocaleFollowsThePosixOrder) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* expected;
  };
  const Case cases[] = {
      {{{"LANG", "ru_RU.UTF-8"}}, "ru_RU.UTF-8"},
      {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, "de_DE.UTF-8"},
      {{{"LANG", "ru_RU"}, {"LC_MESSAGES", "de_DE"}, {"LC_ALL", "fr_FR"}}, "fr_FR"},
      {{{"LANG", "ru_RU"}, {"LC_ALL", ""}}, "ru_RU"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    auto lookup = [&](const char* name) {
      auto it = c.env.find(name);
      return it == c.env.end() ? std::string() : it->second;
    };
    EXPECT_EQ(MessagesLocale(lookup), c.expected);
  }
  DesktopDeviceInfo desktop;
  EXPECT_FALSE(desktop.SystemLanguageCode().empty());
  EXPECT_FALSE(desktop.OperatingSystem().empty());
  EXPECT_FALSE(desktop.DeviceModel().empty());
}

TEST(DeviceInfoTest, ScreenAndQualityRefuseNonsense) {
  LogCapture log;
  ScreenInfo screen;
  EXPECT_FLOAT_EQ(screen.Aspect(), 16.0f / 9.0f);
  EXPECT_TRUE(screen.SetSize(1440, 1080));
  EXPECT_FLOAT_EQ(screen.Aspect(), 4.0f / 3.0f);
  EXPECT_FALSE(screen.SetSize(0, 1080));
  EXPECT_FALSE(screen.SetSize(800, -1));
  EXPECT_EQ(screen.Width(), 1440);
  EXPECT_EQ(screen.Height(), 1080);

  QualitySettings quality;
  EXPECT_EQ(quality.ParticleFactor(), 1.0f);
  for (int i = 1; i < QualitySettings::Count(); ++i) {
    EXPECT_LE(QualitySettings::kPresets[i - 1].particleFactor, QualitySettings::kPresets[i].particleFactor);
    EXPECT_LE(QualitySettings::kPresets[i - 1].textureFactor, QualitySettings::kPresets[i].textureFactor);
  }
  quality.SetLevel(2);
  EXPECT_LT(quality.ParticleFactor(), 1.0f);
  EXPECT_LT(quality.TextureFactor(), 1.0f);
  quality.SetLevel(99);
  EXPECT_EQ(quality.Level(), QualitySettings::Count() - 1);
  quality.SetLevel(-1);
  EXPECT_EQ(quality.Level(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
}

}  // namespace
}  // namespace Engine::Platform
