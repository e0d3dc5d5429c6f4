/*
 * Checks WriteOutputFile on success, on targets the system refuses and on a write that runs out of
 * room midway, using real files and real system errors. The tests look at the returned flag and
 * then at the names left in the folder, so a forgotten partial file shows up as an extra entry.
 */
#include "engine/platform/core/output_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <sstream>

#include "engine/testing/temp_folder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // A directory iterator promises no order, so the names are sorted before they are compared with
  // a list.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OutputFileTest, WritesANewFileAndReplacesAnOldOne) {
  Testing::TempFolder folder;
  fs::path target = folder.Path() / "shot.png";
  std::string error;
  ASSERT_TRUE(WriteOutputFile(target, "first", error)) << error;
  ASSERT_TRUE(WriteOutputFile(target, "second", error)) << error;
  EXPECT_EQ(Read(target), "second");
  EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"shot.png"});
}

TEST(OutputFileTest, AFailureTellsTheSystemsReasonAndLeavesNothing) {
  Testing::TempFolder folder;
  std::ofstream(folder.Path() / "a-file") << "kept";
  struct Case {
    fs::path target;
    const char* reason;
  };
  // /dev/full can be opened and fails only when data is written; the other three targets can't be
  // opened as files at all.
  const Case cases[] = {
      {"/dev/full", "No space left on device"},
      {folder.Path() / "missing" / "x.png", "No such file or directory"},
      {folder.Path() / "a-file" / "x.png", "Not a directory"},
      {folder.Path(), "Is a directory"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WriteOutputFile(c.target, std::string(100000, 'x'), error)) << c.target;
    EXPECT_NE(error.find(c.target.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"a-file"});
  EXPECT_EQ(Read(folder.Path() / "a-file"), "kept");
}

// A disk that fills up in the middle of the file: the old file stays whole, no part is left.
TEST(OutputFileTest, AWriteCutShortKeepsTheOldFile) {
  Testing::TempFolder folder;
  fs::path target = folder.Path() / "tree.json";
  std::string error;
  ASSERT_TRUE(WriteOutputFile(target, "old", error)) << error;
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // Only the soft limit is lowered, so it can be raised again without privileges. At 4096 bytes
  // the 100000-byte write starts and then fails.
  rlimit small = before;
  small.rlim_cur = 4096;
  // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write return an error instead, so this has to come before the limit is set.
  auto* previous = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool written = WriteOutputFile(target, std::string(100000, 'x'), error);
  // The limit holds for the whole process, so it is lifted before any expectation can report or
  // another file is written.
  setrlimit(RLIMIT_FSIZE, &before);
  ::signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_NE(error.find("File too large"), std::string::npos) << error;
  EXPECT_EQ(Read(target), "old");
  EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"tree.json"});
}

}  // namespace
}  // namespace Engine
