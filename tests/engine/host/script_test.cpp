/*
 * These tests feed script text to the parser and check the commands or the error message that come
 * back, and they check the percentiles of the frame statistics. A script line is a time, a verb
 * and its arguments. The parsed list is ordered by time, and the rules about which fingers are
 * down are applied in that order too, not in the order of writing.
 */
#include "engine/host/script.h"

#include <gtest/gtest.h>

#include "engine/host/frame_stats.h"

namespace Engine {
namespace {

TEST(ScriptTest, EveryCommandParsesAndTheListIsInTimeOrder) {
  std::string error;
  auto commands = ParseScript(
      "# a comment line\n"
      "2.5 drag 100 500 900 500 0.6   # from, to, seconds\n"
      "2.0 tap 640 360\n"
      "3.0 key back\n"
      "3.5 screenshot out/menu.png\n"
      "4.0 dump out/tree.json\n"
      "5.0 pause\n"
      "5.5 resume\n"
      "\n"
      "6.0 quit\n",
      error);
  // The result is dereferenced below, so a failed parse has to end the test here and show its
  // message.
  ASSERT_TRUE(commands) << error;
  // Ten lines give eight commands, as the comment and the blank line yield none. The tap at 2.0 is
  // written after the drag at 2.5 but comes first in the list.
  ASSERT_EQ(commands->size(), 8u);
  EXPECT_EQ((*commands)[0].kind, ScriptCommand::Kind::Tap);
  EXPECT_EQ((*commands)[0].from, Vec2(640, 360));
  EXPECT_EQ((*commands)[1].kind, ScriptCommand::Kind::Drag);
  EXPECT_EQ((*commands)[1].to, Vec2(900, 500));
  EXPECT_FLOAT_EQ((*commands)[1].duration, 0.6f);
  EXPECT_EQ((*commands)[3].argument, "out/menu.png");
  EXPECT_EQ((*commands)[7].kind, ScriptCommand::Kind::Quit);
}

TEST(ScriptTest, FingersParseAndAreCheckedInTimeOrder) {
  std::string error;
  // The up is written first but comes later in time: fine.
  auto commands = ParseScript("1.5 up 2\n1 down 1 300 360\n1 down 2 900 360\n1.2 move 1 400 350\n1.4 up 1\n", error);
  ASSERT_TRUE(commands) << error;
  ASSERT_EQ(commands->size(), 5u);
  EXPECT_EQ((*commands)[0].kind, ScriptCommand::Kind::Down);
  // Both downs are due at 1 second, and they keep the order in which they were written.
  EXPECT_EQ((*commands)[0].finger, 1);
  EXPECT_EQ((*commands)[1].finger, 2);
  EXPECT_EQ((*commands)[1].from, Vec2(900, 360));
  EXPECT_EQ((*commands)[2].kind, ScriptCommand::Kind::Move);
  EXPECT_EQ((*commands)[2].from, Vec2(400, 350));
  EXPECT_EQ((*commands)[4].kind, ScriptCommand::Kind::Up);
  EXPECT_EQ((*commands)[4].finger, 2);
  // A command keeps the number of the line it was written on, even when sorting moves it from
  // first to last.
  EXPECT_EQ((*commands)[4].line, 1);
}

TEST(ScriptTest, ABadLineIsReportedWithItsNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"1 tap 10 20\nx tap 1 2\n", "line 2"},
      {"1 tap 10\n", "line 1: tap wants x y"},
      {"1 drag 1 2 3 4\n", "line 1: drag wants"},
      {"1 key escape\n", "line 1: key knows only 'back'"},
      {"1 screenshot\n", "line 1: screenshot wants a file path"},
      {"1 jump\n", "line 1: unknown command 'jump'"},
      {"1 tap 1 2 3\n", "line 1: unexpected '3'"},
      {"-1 quit\n", "line 1"},
      {"1 tap nan 2\n", "line 1"},
      {"1 down 0 10 20\n", "line 1: down wants a finger 1 to 9, x and y"},
      {"1 down 10 10 20\n", "line 1: down wants a finger"},
      {"1 move 1 10\n", "line 1: move wants a finger 1 to 9, x and y"},
      {"1 up\n", "line 1: up wants a finger 1 to 9"},
      {"1 up 1 10 20\n", "line 1: unexpected '10'"},
      {"1 down 1 10 20\n2 move 2 30 40\n", "line 2: finger 2 is not down"},
      {"1 down 1 10 20\n2 up 1\n3 up 1\n", "line 3: finger 1 is not down"},
      {"2 down 1 10 20\n1 down 1 30 40\n", "line 1: finger 1 is already down"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, error)) << c.text;
    // The expected text is a fragment; where it is just a line number, the wording of the message
    // is left open.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(FrameStatsTest, PercentilesUseTheNearestRank) {
  FrameStats stats;
  EXPECT_EQ(stats.Median(), 0);
  for (int i = 1; i <= 100; ++i) stats.Add(i);
  // With the values 1 to 100, the nearest rank for the median is the 50th value, 50, where
  // interpolation would give 50.5.
  EXPECT_EQ(stats.Median(), 50);
  EXPECT_EQ(stats.P99(), 99);
  EXPECT_EQ(stats.Max(), 100);
}

}  // namespace
}  // namespace Engine
