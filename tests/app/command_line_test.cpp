/*
 * Checks what ParseCommandLine accepts and how it explains a refusal, then how the parsed seed
 * steers the app's random choices. A refusal is an empty result plus a message in the caller's
 * string, so the tests of good input print that message when they fail. The later tests pass the
 * parsed options on to SeedShuffles, which seeds a generator shared beyond the test, and to
 * RunSeed, which gives the seed for a run.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/app_setup.h"
#include "common/utils/my_extensions.h"
#include "common/utils/thread_safe_random.h"

namespace Pebblix {
namespace {

TEST(CommandLineTest, TheContractParses) {
  std::string error;
  // Flags without a value stand between options that take one, so an option that read a word too
  // many or too few would upset those after it.
  auto cl = ParseCommandLine({"--headless", "--size", "1440x1080", "--fullscreen", "--data-dir", "d", "--assets", "a",
                              "--lang", "ar", "--scene", "MainScene", "--seconds", "2.5", "--seed", "7", "--script",
                              "s.txt", "--report", "r.json", "--monkey", "--console", "help"},
                             error);
  // The assertion ends the test on a refusal, as the lines below read through the result.
  ASSERT_TRUE(cl) << error;
  EXPECT_TRUE(cl->headless);
  EXPECT_EQ(cl->width, 1440);
  EXPECT_EQ(cl->height, 1080);
  EXPECT_TRUE(cl->fullscreen);
  EXPECT_EQ(cl->dataDir, "d");
  EXPECT_EQ(cl->assetsDir, "a");
  EXPECT_EQ(cl->lang, "ar");
  EXPECT_EQ(cl->scene, "MainScene");
  EXPECT_FLOAT_EQ(cl->seconds, 2.5f);
  EXPECT_EQ(cl->seed, 7u);
  EXPECT_EQ(cl->script, "s.txt");
  EXPECT_EQ(cl->report, "r.json");
  EXPECT_TRUE(cl->monkey);
  EXPECT_EQ(cl->consoleCommands, std::vector<std::string>{"help"});
}

TEST(CommandLineTest, BadArgumentsAreRefusedWithAReason) {
  struct Case {
    std::vector<std::string> args;
    // A piece of text the error has to contain, so that the user learns which option was wrong.
    const char* mentions;
  };
  // Seeds may run from -2^63 to 2^64 - 1. The two seeds out of range miss these limits by exactly
  // one, and the error for the lower one must state the whole range. The other cases cover
  // malformed or tiny sizes, negative and non-finite seconds, seeds that are no whole number, a
  // missing value and an unknown option.
  const Case cases[] = {
      {{"--size", "big"}, "--size"},    {{"--size", "10x10"}, "--size"}, {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"}, {{"--seed", "1.5"}, "--seed"}, {{"--scene"}, "--scene"},
      {{"--frobnicate"}, "--frobnicate"},
      {{"--seed", "-9223372036854775809"}, "-9223372036854775808 to 18446744073709551615"},
      {{"--seed", "18446744073709551616"}, "--seed"}, {{"--seed", "-"}, "--seed"}, {{"--seed", "--5"}, "--seed"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

// The language code is stored as the current language and names locale files: only a code passes.
TEST(CommandLineTest, OnlyALanguageCodePassesForLang) {
  for (const char* good : {"en-us", "ar", "zh", "zh-Hans-CN", "pt_BR", "x1"}) {
    std::string error;
    auto cl = ParseCommandLine({"--lang", good}, error);
    ASSERT_TRUE(cl) << good << ": " << error;
    EXPECT_EQ(cl->lang, good);
  }
  // One character over the limit but made of valid letters, so only the length can cause the
  // refusal.
  const std::string tooLong(CommandLine::kMaxLanguageCode + 1, 'a');
  // The first character must be a letter, though digits may follow: "x1" passes above and "1en"
  // fails here. Slashes, dots, spaces and line breaks are refused wherever they stand.
  for (const std::string& bad : {std::string(), tooLong, std::string("../../etc/passwd"), std::string("en/us"),
                                 std::string("en us"), std::string("-en"), std::string("1en"), std::string("en.UTF-8"),
                                 std::string("de\nx")}) {
    std::string error;
    EXPECT_FALSE(ParseCommandLine({"--lang", bad}, error)) << bad;
    EXPECT_NE(error.find("--lang wants a language code"), std::string::npos) << error;
  }
}

// The seed is an unsigned 64-bit number, so a negative one becomes 2^64 minus its size: -42 gives
// 18446744073709551616 - 42 = 18446744073709551574. The lowest, -2^63, becomes 2^63, and -0 is
// plain 0.
TEST(CommandLineTest, ANegativeSeedIsItsTwosComplement) {
  struct Case {
    const char* text;
    std::uint64_t seed;
  };
  const Case cases[] = {
      {"0", 0},
      {"-0", 0},
      {"-1", 18446744073709551615u},
      {"18446744073709551615", 18446744073709551615u},
      {"-9223372036854775808", 9223372036854775808u},
      {"-42", 18446744073709551574u},
  };
  for (const Case& c : cases) {
    std::string error;
    auto cl = ParseCommandLine({"--seed", c.text}, error);
    ASSERT_TRUE(cl) << c.text << ": " << error;
    EXPECT_EQ(cl->seed, c.seed) << c.text;
  }
}

// Sizes past the display or memory are the window's to scale down; the parser only refuses nonsense.
TEST(CommandLineTest, ALargeSizeIsLeftToTheWindowToClamp) {
  std::string error;
  auto cl = ParseCommandLine({"--size", "20000x20000"}, error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->width, 20000);
  // This width does not even fit a 32-bit integer, so it is refused instead of being passed on
  // like 20000.
  EXPECT_FALSE(ParseCommandLine({"--size", "99999999999x720"}, error));
}

}  // namespace
}  // namespace Pebblix

namespace Pebblix {
namespace {

// Seeds anew on each call, so that two calls can be compared. It checks with EXPECT because
// gtest's ASSERT macros work only in functions that return void.
std::vector<int> ShuffledAfter(const std::vector<std::string>& args) {
  std::string error;
  auto cl = ParseCommandLine(args, error);
  EXPECT_TRUE(cl.has_value()) << error;
  SeedShuffles(*cl);
  // Twenty values have 20! possible orders, so two different seeds giving the same order by chance
  // is next to impossible; the test for unequal shuffles rests on that.
  std::vector<int> values(20);
  for (int i = 0; i < 20; ++i) values[i] = i;
  Common::Utils::MyExtensions::Shuffle(values);
  return values;
}

// A run with --seed is the same run again: the shuffles (the order of pictures, fireworks, pairs)
// follow the seed like every other random choice.
TEST(CommandLineTest, AGivenSeedFixesTheShuffles) {
  EXPECT_EQ(ShuffledAfter({"--seed", "7"}), ShuffledAfter({"--seed", "7"}));
  EXPECT_NE(ShuffledAfter({"--seed", "7"}), ShuffledAfter({"--seed", "8"}));
  // The shuffle seed outlives this test, so it is cleared to keep later shuffles from following
  // it.
  Common::Utils::ThreadSafeRandom::ClearSeed();
}

// The app's own generator: a run with --seed or a headless run can be replayed; a window a child
// plays in starts somewhere new each launch.
TEST(CommandLineTest, OnlyAWindowWithoutASeedDrawsAFreshSeed) {
  struct Case {
    std::vector<std::string> args;
    bool fresh;
  };
  const Case cases[] = {
      {{"--seed", "7"}, false},
      {{"--headless"}, false},
      {{"--headless", "--seed", "9"}, false},
      {{}, true},
  };
  for (const Case& c : cases) {
    std::string error;
    auto cl = ParseCommandLine(c.args, error);
    ASSERT_TRUE(cl) << error;
    SCOPED_TRACE(c.args.empty() ? "a window" : c.args[0]);
    if (c.fresh) {
      // Both calls get the same options and must still differ, so the fresh seed is drawn in each
      // call.
      EXPECT_NE(RunSeed(*cl), RunSeed(*cl));
    } else {
      // Without --seed, a headless run uses the seed value the parsed options already hold, which
      // makes it repeatable too.
      EXPECT_EQ(RunSeed(*cl), cl->seed);
    }
  }
}

}  // namespace
}  // namespace Pebblix
