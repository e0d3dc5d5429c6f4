/*
 * Checks how a console line is split into arguments and how DebugConsole registers, runs and
 * removes commands. Execute takes a whole line, passes the handler a ConsoleCall holding the
 * command name, the split arguments and the raw argument text, and returns the handler's reply.
 */
#include "engine/platform/services/debug_console.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace Engine::Platform {
namespace {

TEST(DebugConsoleTest, SplitsArgumentsHonouringQuotes) {
  struct Case {
    const char* line;
    std::vector<std::string> args;
  };
  // Quotes group text without ending an argument, so pre"fix mid"post becomes one piece. Empty
  // quotes still count as an argument, the other kind of quote is literal inside a pair, a
  // backslash keeps the next character, and an unclosed quote runs to the end of the line.
  const Case cases[] = {
      {"", {}},
      {"   ", {}},
      {"a b\tc", {"a", "b", "c"}},
      {"  a   b  ", {"a", "b"}},
      {"\"1\"", {"1"}},
      {"\"two words\" 'single \"inner\"'", {"two words", "single \"inner\""}},
      {"pre\"fix mid\"post", {"prefix midpost"}},
      {"\"\" x", {"", "x"}},
      {"a\\ b \"q\\\"q\"", {"a b", "q\"q"}},
      {"\"unclosed rest", {"unclosed rest"}},
      {"Привет мир", {"Привет", "мир"}},
  };
  for (const Case& c : cases) EXPECT_EQ(DebugConsole::SplitArguments(c.line), c.args) << c.line;
}

TEST(DebugConsoleTest, RunsCommandsAndListsThemInHelp) {
  LogCapture log;
  DebugConsole console;
  ConsoleCall seen;
  ASSERT_TRUE(console.Register("echo", "Repeat the arguments", [&](const ConsoleCall& call) {
    seen = call;
    std::string reply;
    for (const auto& a : call.args) reply += "[" + a + "]";
    return reply;
  }));
  ASSERT_TRUE(console.Register("bye", "Remove itself", [&](const ConsoleCall&) {
    // The handler removes its own entry while it is running, and Execute must still return its
    // reply.
    console.Unregister("bye");
    return std::string("gone");
  }));
  EXPECT_EQ(console.Execute("  echo  \"1\"  two  "), "[1][two]");
  EXPECT_EQ(seen.command, "echo");
  // The raw text keeps its quotes and inner spacing; only the spaces around it are trimmed.
  EXPECT_EQ(seen.argsText, "\"1\"  two");
  EXPECT_EQ(console.Execute("echo"), "");

  const std::string help = console.Execute("help");
  EXPECT_NE(help.find("help - List every command"), std::string::npos) << help;
  EXPECT_NE(help.find("echo - Repeat the arguments"), std::string::npos) << help;
  EXPECT_NE(help.find("bye - Remove itself"), std::string::npos) << help;

  EXPECT_EQ(console.Execute("bye"), "gone");
  EXPECT_FALSE(console.Has("bye"));
  EXPECT_NE(console.Execute("bye").find("Unknown command \"bye\""), std::string::npos);
  // An unknown command is answered in the reply and logs no warning.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

  // A name already taken, an empty one, one with a space and the built-in help: each is refused
  // with one warning.
  const char* refused[] = {"echo", "", "two words", "help"};
  for (const char* name : refused) {
    EXPECT_FALSE(console.Register(name, "x", [](const ConsoleCall&) { return std::string(); })) << name;
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
  EXPECT_EQ(console.Execute("echo a"), "[a]") << "a refused duplicate keeps the original";
}

}  // namespace
}  // namespace Engine::Platform
