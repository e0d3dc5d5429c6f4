/*
 * Checks that LanguageNameToResourcePrefix maps the name of a voiced language to its speech prefix
 * without a warning, and that another name gives an empty string and a warning.
 */
#include "common/localization/language_utils.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace Pebblix::Language {
namespace {

TEST(LanguageUtilsTest, EveryVoicedLanguageHasItsSpeechPrefix) {
  struct Case {
    const char* name;
    const char* prefix;
  };
  const Case cases[] = {
      {"German", "de"},  {"English", "en-gb"}, {"English_us", "en"}, {"Russian", "ru"},
      {"Chinese", "zh-hans"}, {"Japanese", "ja"}, {"Korean", "ko"}, {"Spanish", "es"},
  };
  Engine::LogCapture log;
  for (const Case& c : cases) EXPECT_EQ(LanguageUtils::LanguageNameToResourcePrefix(c.name), c.prefix) << c.name;
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

TEST(LanguageUtilsTest, ALanguageWithoutSpeechGivesNothingAndAWarning) {
  // "english" shows that case matters. The capture is new for each name, so one warning cannot
  // serve for all three.
  for (const char* name : {"Arabic", "english", ""}) {
    Engine::LogCapture log;
    EXPECT_EQ(LanguageUtils::LanguageNameToResourcePrefix(name), "") << name;
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "LanguageUtils.LanguageNameToResourcePrefix() unknown name"));
  }
}

}  // namespace
}  // namespace Pebblix::Language
