/*
 * Drives the static Preferences store through set, save, reload and damaged files, with the data
 * folder redirected to a temporary one. The store is shared by the whole process, so the fixture
 * reloads it after each switch of the folder to keep values from leaking between tests. Tests that
 * need certain file content write it straight to disk and reload; the others go through the
 * setters.
 */
#include "engine/platform/core/preferences.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/core/data_folder.h"
#include "engine/testing/temp_folder.h"

namespace Engine {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The override has to come before Reload, which then finds an empty folder and starts the test
    // without keys.
    DataFolder::SetOverride(folder.Path());
    Preferences::Reload();
  }
  void TearDown() override {
    // TearDown runs before the members are destroyed, so the override never outlives the folder
    // object it points to.
    DataFolder::ClearOverride();
    Preferences::Reload();
  }
  void WriteFile(const std::string& text) {
    std::ofstream(folder.Path() / Preferences::kFileName, std::ios::binary) << text;
    Preferences::Reload();
  }
  std::string ReadFile(const std::string& name) {
    std::string text;
    ReadWholeFile(folder.Path() / name, text);
    return text;
  }
  Testing::TempFolder folder;
};

TEST_F(PreferencesTest, ValuesSurviveSaveAndReload) {
  Preferences::SetInt("LaunchCount", 3);
  Preferences::SetFloat("MusicVolume", 0.25f);
  Preferences::SetString("CurrentLanguage", "ru-ru");
  Preferences::SetString("weird key ~@.", "Grüße");
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("LaunchCount"), 3);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("MusicVolume"), 0.25f);
  EXPECT_EQ(Preferences::GetString("CurrentLanguage"), "ru-ru");
  EXPECT_EQ(Preferences::GetString("weird key ~@."), "Grüße");
}

TEST_F(PreferencesTest, MissingKeysAndWrongKindsGiveTheDefault) {
  Preferences::SetString("s", "text");
  EXPECT_EQ(Preferences::GetInt("absent", 7), 7);
  // The key exists but holds a string: GetInt doesn't convert it and answers 9, while HasKey,
  // which takes no kind, still says yes.
  EXPECT_EQ(Preferences::GetInt("s", 9), 9);
  EXPECT_FALSE(Preferences::HasKey("absent"));
  EXPECT_TRUE(Preferences::HasKey("s"));
  Preferences::DeleteKey("s");
  EXPECT_FALSE(Preferences::HasKey("s"));
}

TEST_F(PreferencesTest, SaveReplacesTheFileWithoutLeavingATemporary) {
  Preferences::SetInt("a", 1);
  ASSERT_TRUE(Preferences::Save());
  Preferences::SetInt("a", 2);
  ASSERT_TRUE(Preferences::Save());
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  // The match includes the single space after the colon, so it also depends on how the saved JSON
  // is laid out.
  EXPECT_NE(ReadFile(Preferences::kFileName).find("\"a\": 2"), std::string::npos);
}

TEST_F(PreferencesTest, ACrashBeforeTheRenameLeavesTheOldFile) {
  Preferences::SetInt("a", 1);
  ASSERT_TRUE(Preferences::Save());
  // A temporary left by an interrupted save must not be read as the preferences.
  std::ofstream(folder.Path() / "preferences.json.tmp") << "{\"ints\":{\"a\":";
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("a"), 1);
}

TEST_F(PreferencesTest, CorruptFilesGiveAWarningEmptyValuesAndAreKept) {
  // The last two are valid JSON whose root is not an object; they count as corrupt too.
  const std::string cases[] = {"{\"ints\": {\"a\": 1", "\x00\x01garbage", "[1,2,3]", "null"};
  for (const std::string& text : cases) {
    // A new capture for each text, so the count of one warning belongs to that text alone.
    LogCapture log;
    WriteFile(text);
    EXPECT_EQ(Preferences::GetInt("a", -1), -1) << text;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << text;
    EXPECT_EQ(ReadFile("preferences.json.bad"), text);
  }
}

TEST_F(PreferencesTest, WrongValueTypesInsideAValidFileAreSkipped) {
  // Bad entries are dropped one by one: "a" goes while its neighbour "b" stays, and a section that
  // isn't an object doesn't spoil the rest.
  WriteFile(R"({"ints": {"a": "x", "b": 2}, "floats": {"f": true}, "strings": 5})");
  EXPECT_EQ(Preferences::GetInt("a", -1), -1);
  EXPECT_EQ(Preferences::GetInt("b"), 2);
  EXPECT_FALSE(Preferences::HasKey("f"));
}

// A value its type cannot hold would be saved as something else (a float as null, lost on the
// next read): it gives the default, and what is saved reads back the same.
TEST_F(PreferencesTest, ValuesTheirTypeCannotHoldGiveTheDefaultAndSaveStable) {
  // 4294967296 is 2^32 and would wrap to 0 in 32 bits, and -2147483649 is one below the lowest
  // int; 2147483647 is the highest and must be kept.
  WriteFile(R"({"ints": {"big": 4294967296, "low": -2147483649, "max": 2147483647, "huge": 18446744073709551615},
               "floats": {"far": 1e300, "near": -3.4e38, "small": 1e-60}})");
  EXPECT_FALSE(Preferences::HasKey("big"));
  EXPECT_FALSE(Preferences::HasKey("low"));
  EXPECT_FALSE(Preferences::HasKey("huge"));
  EXPECT_EQ(Preferences::GetInt("max"), 2147483647);
  EXPECT_FALSE(Preferences::HasKey("far"));
  EXPECT_FLOAT_EQ(Preferences::GetFloat("near"), -3.4e38f);
  // 1e-60 is too small for a float and rounds to 0, which a float can hold, so the key stays and
  // the default of 1 is not used.
  EXPECT_EQ(Preferences::GetFloat("small", 1.0f), 0.0f);
  ASSERT_TRUE(Preferences::Save());
  const std::string first = ReadFile(Preferences::kFileName);
  Preferences::Reload();
  ASSERT_TRUE(Preferences::Save());
  EXPECT_EQ(ReadFile(Preferences::kFileName), first);
}

}  // namespace
}  // namespace Engine
