/*
 * Runs WriteFileAtomically and RemoveStrayTemporaries on real files in a temporary folder and
 * compares what is on disk afterwards. The rule under test hangs on the process id inside a
 * temporary's name: while that process runs the file belongs to it, and once it has exited the
 * file may be deleted. The cases therefore need ids that are sure to be running and one that has
 * ended; they come from pid 1, the test's own pid and a forked child.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "engine/platform/core/data_folder.h"
#include "engine/testing/temp_folder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::string Read(const fs::path& file) {
  std::string text;
  // EXPECT rather than ASSERT, because gtest's fatal assertions can't be used in a function that
  // returns a value.
  EXPECT_TRUE(ReadWholeFile(file, text)) << file;
  return text;
}

pid_t ExitedProcess() {
  pid_t child = ::fork();
  // _exit skips the exit handlers and stream flushes the child inherited from the test program.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// pid 1 is always running (signalling it may be refused, which still means it is there).
constexpr const char* kLiveWriter = "1";

TEST(AtomicWriteTest, AnotherWritersTemporaryIsLeftAlone) {
  Testing::TempFolder folder;
  const fs::path target = folder.Path() / "state.bin";
  Write(target, "old");
  // Half of a save another process is writing at this moment, under either naming.
  for (const std::string& other : {std::string("state.bin.tmp"), std::string("state.bin.tmp-") + kLiveWriter + "-4"})
    Write(folder.Path() / other, "{\"Mini");
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(target, "new", &error, folder.Path() / "state.bin.bak")) << error;
  EXPECT_EQ(Read(target), "new");
  EXPECT_EQ(Read(folder.Path() / "state.bin.bak"), "old");
  EXPECT_EQ(Read(folder.Path() / "state.bin.tmp"), "{\"Mini");
  EXPECT_EQ(Read(folder.Path() / (std::string("state.bin.tmp-") + kLiveWriter + "-4")), "{\"Mini");
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path())) names.insert(entry.path().filename().string());
  // The four are state.bin, its .bak and the two foreign temporaries.
  EXPECT_EQ(names.size(), 4u) << "a temporary of this write was left behind";
}

TEST(AtomicWriteTest, OnlyTemporariesOfWritersThatAreGoneAreRemoved) {
  Testing::TempFolder folder;
  const std::string gone = std::to_string(ExitedProcess());
  const std::string self = std::to_string(::getpid());
  // A pid alone is not enough: with the second number missing, the name is kept although its
  // writer is gone.
  struct Case {
    std::string name;
    bool removed;
  } cases[] = {
      {"state.bin.tmp", true},  // the single name older versions wrote through
      {"state.bin.tmp-" + gone + "-3", true},
      {"state.bin.tmp-" + std::string(kLiveWriter) + "-3", false},
      {"state.bin.tmp-" + self + "-7", false},
      {"state.bin", false},
      {"state.bin.tmpx", false},
      {"state.bin.tmp-abc-1", false},
      {"state.bin.tmp-" + gone, false},
      {"state.bin.bak.tmp", false},  // the backup's, cleaned with the backup
      {"other.tmp", false},
  };
  for (const Case& c : cases) Write(folder.Path() / c.name, "x");
  std::vector<fs::path> removed = RemoveStrayTemporaries(folder.Path() / "state.bin");
  std::set<std::string> removedNames;
  for (const fs::path& file : removed) removedNames.insert(file.filename().string());
  for (const Case& c : cases) {
    EXPECT_EQ(removedNames.count(c.name) == 1, c.removed) << c.name;
    EXPECT_EQ(fs::exists(folder.Path() / c.name), !c.removed) << c.name;
  }
}

}  // namespace
}  // namespace Engine
