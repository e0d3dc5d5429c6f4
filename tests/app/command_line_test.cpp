#include "app/command_line.h"

#include <gtest/gtest.h>

namespace Pebblix {
namespace {

TEST(CommandLineTest, TheContractParses) {
  std::string error;
  auto cl = ParseCommandLine({"--headless", "--size", "1440x1080", "--fullscreen", "--data-dir", "d", "--assets", "a",
                              "--lang", "ar", "--scene", "MainScene", "--seconds", "2.5", "--seed", "7", "--script",
                              "s.txt", "--report", "r.json", "--monkey", "--console", "help"},
                             error);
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
    const char* mentions;
  };
  const Case cases[] = {
      {{"--size", "big"}, "--size"},    {{"--size", "10x10"}, "--size"}, {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"}, {{"--seed", "1.5"}, "--seed"}, {{"--scene"}, "--scene"},
      {{"--frobnicate"}, "--frobnicate"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace Pebblix
