// SIGTERM and SIGINT end the app promptly and the normal way, whatever its script is doing: the
// real executable plays a script headless, gets the signal once the script is under way, and must
// exit with 128 + the signal within seconds, having run its quit hooks (save file, report).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

pid_t StartApp(const fs::path& folder) {
  const char* assets = std::getenv("PEBBLIX_ASSETS");
  std::string assetsDir = assets ? assets : "assets";
  pid_t pid = fork();
  if (pid == 0) {
    std::string log = (folder / "app.log").string();
    std::FILE* out = std::freopen(log.c_str(), "w", stderr);
    (void)out;
    execl(PEBBLIX_EXECUTABLE, PEBBLIX_EXECUTABLE, "--headless", "--seconds", "100000", "--data-dir",
          (folder / "data").c_str(), "--assets", assetsDir.c_str(), "--script", (folder / "script.txt").c_str(),
          "--report", (folder / "report.json").c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Waits for the child up to `limit`; -1 when it is still running (it is then killed).
int WaitFor(pid_t pid, std::chrono::seconds limit, int& status) {
  auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

TEST(QuitSignalTest, TheAppQuitsPromptlyAndSavesMidScript) {
  struct Case {
    const char* name;
    int signal;
    std::string work;  // what the script is doing when the signal comes
  };
  const Case cases[] = {
      {"SIGTERM in a long drag", SIGTERM, "1 drag 100 100 900 600 100000\n"},
      {"SIGINT in a long drag", SIGINT, "1 drag 100 100 900 600 100000\n"},
      {"SIGTERM in a flood of commands", SIGTERM, Repeated("1 key back\n", 20000) + Repeated("1 tap 640 360\n", 2000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Testing::TempFolder folder;
    // The dump shows that the script runs; its quit is far away.
    std::ofstream(folder.Path() / "script.txt")
        << "0.5 dump " << (folder.Path() / "playing.json").string() << "\n" << c.work << "100000 quit\n";
    pid_t pid = StartApp(folder.Path());
    ASSERT_GT(pid, 0);
    auto started = Clock::now();
    while (!fs::exists(folder.Path() / "playing.json") && Clock::now() - started < std::chrono::seconds(60))
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(folder.Path() / "playing.json")) << "the script never started";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(fs::exists(folder.Path() / "data" / "state.bin")) << "saved before the signal: proves nothing";

    ::kill(pid, c.signal);
    int status = 0;
    auto signalled = Clock::now();
    ASSERT_EQ(WaitFor(pid, std::chrono::seconds(20), status), 0) << "the app did not quit within 20 s";
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - signalled).count();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal, not by its own quit";
    EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);
    EXPECT_LT(took, 5000) << "quitting took " << took << " ms";
    EXPECT_TRUE(fs::exists(folder.Path() / "data" / "state.bin")) << "the quit hooks did not save";
    EXPECT_TRUE(fs::exists(folder.Path() / "report.json")) << "the shutdown steps did not run";
  }
}

}  // namespace
