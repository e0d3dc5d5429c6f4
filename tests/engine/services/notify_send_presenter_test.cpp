/*
 * Runs the notification presenter against shell scripts placed first in PATH, and the
 * child-process runner against real programs. Each script appends the arguments it got to a file,
 * so the tests compare what the program really received, not what the presenter meant to send. The
 * scripts have to be in place before a presenter shows anything, and WaitIdle has to return before
 * the argument files or the captured log are read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/services/child_process.h"
#include "engine/platform/services/notify_send_presenter.h"
#include "engine/testing/temp_folder.h"

namespace Engine::Platform {
namespace {

using Engine::Testing::TempFolder;

// Puts stand-ins for the desktop helpers first in PATH for one test.
class FakeHelpers {
 public:
  FakeHelpers() {
    const char* old = std::getenv("PATH");
    // Copied into a string because the setenv below may invalidate the pointer from getenv. An
    // unset PATH is kept as empty text.
    previous = old ? old : "";
    setenv("PATH", (folder.Path().string() + ":" + previous).c_str(), 1);
  }
  // Runs before the members are destroyed, so PATH stops naming the folder before the folder
  // object goes away.
  ~FakeHelpers() { setenv("PATH", previous.c_str(), 1); }

  // A helper that writes each argument on its own line to <name>.args and prints `output`.
  void Add(const std::string& name, const std::string& output, int exitCode = 0) {
    auto path = folder.Path() / name;
    // `output` lands in the format string of the shell's printf, so the C++ literal "41\\n" prints
    // 41 and a line break. The ">>" collects the arguments of repeated calls in one file. The
    // temporary stream closes at the end of this statement, so the script is complete before it is
    // run.
    std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '"
                        << (folder.Path() / (name + ".args")).string() << "'\nprintf '"
                        << output << "'\nexit " << exitCode << "\n";
    chmod(path.c_str(), 0755);
  }
  // A helper that never ran has no file, and the result is then an empty string.
  std::string Args(const std::string& name) {
    std::ifstream in(folder.Path() / (name + ".args"));
    return {std::istreambuf_iterator<char>(in), {}};
  }

  TempFolder folder;

 private:
  std::string previous;
};

TEST(NotifySendPresenterTest, TextReachesTheHelperAsPlainArgumentsNeverAsCommands) {
  LogCapture log;
  FakeHelpers helpers;
  // Both Show calls get the same id, 41, which is why the close call is expected twice with
  // identical text.
  helpers.Add("notify-send", "41\\n");
  helpers.Add("gdbus", "");
  const std::string marker = (helpers.folder.Path() / "pwned").string();
  {
    NotifySendPresenter presenter("Pebblix");
    // The title looks like an option and the text holds two forms of shell substitution. The
    // expected "--" argument makes the title plain text, and the marker file would appear only if
    // a shell evaluated the text.
    presenter.Show("--urgency=critical", "$(touch " + marker + "); `touch " + marker + "`", 1);
    presenter.Show("Come back!", "A new \"puzzle\" waits", 4);
    presenter.CloseAll();
    presenter.WaitIdle();
  }
  EXPECT_FALSE(std::filesystem::exists(marker));
  // The last argument of Show picks the urgency: 1 gives low and 4 gives normal.
  EXPECT_EQ(helpers.Args("notify-send"),
            "--app-name=Pebblix\n--urgency=low\n--print-id\n--\n--urgency=critical\n$(touch " +
                marker + "); `touch " + marker + "`\n" +
                "--app-name=Pebblix\n--urgency=normal\n--print-id\n--\nCome back!\nA new \"puzzle\" waits\n");
  const std::string closeCall =
      "call\n--session\n--dest\norg.freedesktop.Notifications\n--object-path\n"
      "/org/freedesktop/Notifications\n--method\norg.freedesktop.Notifications.CloseNotification\n41\n";
  EXPECT_EQ(helpers.Args("gdbus"), closeCall + closeCall) << "both shown notifications closed";
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST(NotifySendPresenterTest, FailingOrMissingHelperFallsBackToTheLog) {
  FakeHelpers helpers;
  helpers.Add("notify-send", "", 1);
  LogCapture log;
  {
    NotifySendPresenter presenter("Pebblix");
    presenter.Show("first", "one", 3);
    presenter.Show("second", "two", 3);
    presenter.WaitIdle();
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "the failure is reported once";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Notification: second - two"));

  // With PATH cut down to this folder and the script removed, a notify-send installed on the
  // machine cannot be found either. The destructor of `helpers` still restores the full PATH.
  setenv("PATH", helpers.folder.Path().c_str(), 1);
  std::filesystem::remove(helpers.folder.Path() / "notify-send");
  // A separate capture, so the warning from the failing helper above is not counted here. A
  // missing helper is expected to log no warning at all.
  LogCapture missing;
  {
    NotifySendPresenter presenter("Pebblix");
    presenter.Show("alone", "text", 3);
    presenter.WaitIdle();
  }
  EXPECT_TRUE(missing.Contains(LogLevel::Info, "Notification: alone - text"));
  EXPECT_EQ(missing.Count(LogLevel::Warning), 0u);
}

TEST(ChildProcessTest, CapturesOutputAndKillsAHungProgram) {
  // The semicolon and $HOME come back unchanged, which shows that no shell sits between the caller
  // and the program.
  ProcessResult echo = RunProcess({"echo", "a;b", "$HOME"}, std::chrono::seconds(5));
  EXPECT_TRUE(echo.started);
  EXPECT_EQ(echo.exitCode, 0);
  EXPECT_EQ(echo.output, "a;b $HOME\n");

  // The program would run for 30 seconds, so only the 200 ms limit can end it early. It then
  // reports started and timedOut together, with -1 in place of an exit code.
  ProcessResult hung = RunProcess({"sleep", "30"}, std::chrono::milliseconds(200));
  EXPECT_TRUE(hung.started);
  EXPECT_TRUE(hung.timedOut);
  EXPECT_EQ(hung.exitCode, -1);

  EXPECT_FALSE(RunProcess({"no-such-program-here"}, std::chrono::seconds(1)).started);
  EXPECT_EQ(FindProgram("no-such-program-here"), "");
  EXPECT_EQ(FindProgram("../sh"), "");
}

}  // namespace
}  // namespace Engine::Platform
