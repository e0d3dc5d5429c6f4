// What keeps a child's progress when things go wrong: the last good save as a backup, stamped
// copies of damaged and repaired files, a data folder that cannot be used, and progress written
// soon after it changes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <tuple>

#include "common/model/model_manager.h"
#include "common/model/save_copies.h"
#include "common/utils/io_system.h"
#include "engine/core/log.h"
#include "engine/platform/core/data_folder.h"
#include "engine/testing/temp_folder.h"
#include "engine/testing/test_app.h"

namespace Common::Model {
namespace {
namespace fs = std::filesystem;
using Utils::IOSystem;

// Replaces the whole file; the temporary stream is closed when the statement ends, so the text can
// be read back at once.
void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::string ReadText(const fs::path& file) {
  std::string text;
  Engine::ReadWholeFile(file, text);
  return text;
}

// The level of game "G" in a save file; -1 when the file does not load.
int SavedLevel(const fs::path& file) {
  // Reads the file without a ModelManager, so the answer shows what is on disk and not what some
  // manager holds in memory.
  auto text = IOSystem::ReadStrings(file.string(), "");
  std::string error;
  auto model = text ? AppModel::FromJson(*text, error) : std::nullopt;
  // Without this check GetMinigame would add "G" with the default level 1, which would look like a
  // saved level.
  if (!model || !model->HasMinigame("G")) return -1;
  return model->GetMinigame("G")->Level;
}

class SaveSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::DataFolder::SetOverride(folder.Path()); }
  void TearDown() override {
    // Destroyed while the override is still set, so that anything written during shutdown lands in
    // the temporary folder.
    app.reset();
    Engine::DataFolder::ClearOverride();
  }
  fs::path State() const { return folder.Path() / "state.bin"; }
  fs::path Backup() const { return folder.Path() / "state.bin.bak"; }
  ModelManager* FreshManager() {
    // The old app has to be gone before the next one starts on the same files.
    app.reset();
    app = std::make_unique<Engine::Testing::TestApp>();
    return ModelManager::Instance();
  }
  // Works on the current manager, so FreshManager must have run before. It expects the save to
  // succeed and does not suit a folder that refuses writes.
  ModelManager* SaveLevel(int level) {
    ModelManager* manager = ModelManager::Instance();
    manager->AppModel.GetMinigame("G")->Level = level;
    EXPECT_TRUE(manager->Save());
    return manager;
  }
  std::size_t SaveCount(const Engine::LogCapture& log) const {
    std::size_t saves = 0;
    for (const auto& line : log.Lines()) saves += line.text.rfind("ModelManager.Save() ", 0) == 0;
    return saves;
  }
  Engine::Testing::TempFolder folder;
  std::unique_ptr<Engine::Testing::TestApp> app;
};

TEST_F(SaveSafetyTest, TheLastGoodSaveIsKeptAsTheBackupAndStandsInForAnUnreadableMainFile) {
  FreshManager();
  SaveLevel(1);
  EXPECT_FALSE(fs::exists(Backup())) << "the first save has nothing to keep";
  SaveLevel(2);
  EXPECT_EQ(SavedLevel(State()), 2);
  EXPECT_EQ(SavedLevel(Backup()), 1);

  struct Case {
    const char* name;
    std::function<void()> damage;
  };
  const Case cases[] = {
      {"one damaged byte", [&] {
         // One changed byte in the middle is enough to make the file unreadable, although its
         // length and its start stay the same.
         std::string raw = ReadText(State());
         raw[raw.size() / 2] = '\x01';
         WriteText(State(), raw);
       }},
      {"empty", [&] { WriteText(State(), ""); }},
      {"missing", [&] { fs::remove(State()); }},
  };
  // Each case saves twice, so the numbers run on. The first starts with backup 1, saves 3 (backup
  // stays 1) and then 4 (backup becomes 3). The second starts from 3 and saves 5 and 6, the third
  // from 5 and saves 7 and 8.
  int level = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken before the damage and the saves, because the second save below replaces the backup.
    const int backupLevel = SavedLevel(Backup());
    c.damage();
    Engine::LogCapture log;
    ModelManager* manager = FreshManager();
    EXPECT_EQ(manager->AppModel.GetMinigame("G")->Level, backupLevel);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "backup"));
    // The damaged main file must not push the good backup out.
    SaveLevel(++level);
    EXPECT_EQ(SavedLevel(Backup()), backupLevel);
    SaveLevel(++level);
    // The main file is good again after the first save, so the second one may move it to the
    // backup.
    EXPECT_EQ(SavedLevel(Backup()), level - 1);
    EXPECT_EQ(SavedLevel(State()), level);
  }
  // Copies are not cleared between the cases, so this is the total for all three.
  EXPECT_EQ(StampedCopies(State(), ModelManager::kDamagedTag).size(), 1u) << "only the damaged byte is worth a copy";
}

TEST_F(SaveSafetyTest, ADamagedBackupToo) {
  WriteText(State(), "{\"Minigames\":");
  WriteText(Backup(), "[1,");
  Engine::LogCapture log;
  ModelManager* manager = FreshManager();
  EXPECT_TRUE(manager->AppModel.Minigames.empty());
  auto copies = StampedCopies(State(), ModelManager::kDamagedTag);
  // The copy of the bad backup is also named after the main file, so one listing finds both. The
  // main file is copied first and comes first.
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(ReadText(copies[0]), "{\"Minigames\":");
  EXPECT_EQ(ReadText(copies[1]), "[1,");
  // Neither bad file becomes the backup of the next save.
  SaveLevel(4);
  // The old text shows that the save neither moved the bad main file here nor touched the bad
  // backup.
  EXPECT_EQ(ReadText(Backup()), "[1,");
}

TEST_F(SaveSafetyTest, StampedCopiesAreNeverReplacedAndOnlyTheOldestBeyondTheCapGo) {
  // Passing a fixed time makes the names predictable; the expected stamps below spell this moment
  // in UTC.
  const std::time_t noon = 1767268800;  // 2026-01-01 12:00:00 UTC
  // Shares the prefix but carries no stamp, so it must neither count towards the cap nor be
  // deleted.
  WriteText(folder.Path() / "state.bin.bad-notes", "not a copy");
  for (int i = 0; i < 12; ++i) {
    WriteText(State(), "copy " + std::to_string(i));
    // Eleven in one second, the last a second later.
    fs::path copy = KeepStampedCopy(State(), State(), ModelManager::kDamagedTag, 5, i < 11 ? noon : noon + 1);
    // The first copy in a second has the bare stamp, the next ends in -2, and i = 10 ends in -11.
    // By then the cap of 5 has removed the bare name, yet the number goes on rising instead of
    // reusing the gap. The last copy falls in a new second and is bare again.
    EXPECT_EQ(copy.filename().string(), i == 11   ? "state.bin.bad-20260101-120001"
                                        : i == 0 ? "state.bin.bad-20260101-120000"
                                                 : "state.bin.bad-20260101-120000-" + std::to_string(i + 1));
  }
  std::vector<std::string> kept;
  for (const fs::path& copy : StampedCopies(State(), ModelManager::kDamagedTag)) kept.push_back(ReadText(copy));
  // Age decides, not the spelling of the name: the kept suffixes are -8, -9, -10 and -11, and
  // sorting them as text would put -10 before -8.
  EXPECT_EQ(kept, (std::vector<std::string>{"copy 7", "copy 8", "copy 9", "copy 10", "copy 11"}));
  EXPECT_TRUE(fs::exists(folder.Path() / "state.bin.bad-notes"));
  // Each tag has its own set of copies, so the damaged ones do not show up under the other.
  EXPECT_TRUE(StampedCopies(State(), ModelManager::kOriginalTag).empty());
}

TEST_F(SaveSafetyTest, ARepairedSaveKeepsItsOriginalBesideIt) {
  const std::string original = R"({"Minigames":{"G":{"Level":3,"Numbers":[1,"x",4]}}})";
  WriteText(State(), original);
  Engine::LogCapture log;
  ModelManager* manager = FreshManager();
  EXPECT_EQ(manager->AppModel.GetMinigame("G")->Numbers, (std::set<int>{1, 4}));
  auto copies = StampedCopies(State(), ModelManager::kOriginalTag);
  ASSERT_EQ(copies.size(), 1u);
  // The copy holds the text as it was before the repair, with the dropped "x" still in it.
  EXPECT_EQ(ReadText(copies[0]), original);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, copies[0].string()));
  // A clean file is not copied again.
  ASSERT_TRUE(manager->Save());
  // The save has replaced the file with the repaired model, so this load finds nothing to drop.
  FreshManager();
  EXPECT_EQ(StampedCopies(State(), ModelManager::kOriginalTag).size(), 1u);
  EXPECT_TRUE(StampedCopies(State(), ModelManager::kDamagedTag).empty());
}

TEST_F(SaveSafetyTest, LeftoversOfAKilledSaveAreRemovedAtStart) {
  FreshManager();
  SaveLevel(3);
  // Both the main file and the backup are written through a temporary name, so a killed save can
  // leave either one behind.
  for (const char* leftover : {"state.bin.tmp", "state.bin.bak.tmp"}) WriteText(folder.Path() / leftover, "{\"Mini");
  ModelManager* manager = FreshManager();
  EXPECT_EQ(manager->AppModel.GetMinigame("G")->Level, 3);
  // Clearing leftovers is routine and does not count as a problem with saving.
  EXPECT_EQ(manager->SaveProblem(), "");
  EXPECT_FALSE(fs::exists(folder.Path() / "state.bin.tmp"));
  EXPECT_FALSE(fs::exists(folder.Path() / "state.bin.bak.tmp"));
}

// The process's working directory holds an unrelated "state.bin" that must stay untouched.
class UnusableFolderTest : public SaveSafetyTest {
 protected:
  // Does not call the base SetUp, since each case sets its own data folder. The working directory
  // moves into the temporary folder and gets a bait file: a fallback to a relative "state.bin"
  // would either load level 9 or change that file.
  void SetUp() override {
    workingDirectory = fs::current_path();
    fs::create_directories(folder.Path() / "cwd");
    fs::current_path(folder.Path() / "cwd");
    WriteText("state.bin", "{\"Minigames\":{\"G\":{\"Level\":9}}}");
  }
  // Also cleans up when an assertion ends the test early. The app goes first, then the write
  // limit. The process leaves the temporary directory and "locked" gets its rights back so that
  // the folder can be deleted.
  void TearDown() override {
    SaveSafetyTest::TearDown();
    AllowWrites();
    fs::current_path(workingDirectory);
    // "locked" may not exist; with an error code, permissions reports that instead of throwing.
    std::error_code ec;
    fs::permissions(folder.Path() / "locked", fs::perms::owner_all, ec);
  }
  // Writes of more than a few bytes fail as on a full disk, whoever runs the test.
  void LimitWrites() {
    // The limit caps the size of any file this process writes. Just the soft limit drops to 64
    // bytes, so it can be raised again without privileges. SIGXFSZ would end the process by
    // default; once it is ignored, the write fails with EFBIG instead.
    getrlimit(RLIMIT_FSIZE, &fileLimit);
    rlimit tiny = fileLimit;
    tiny.rlim_cur = 64;
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    limited = true;
  }
  void AllowWrites() {
    // Without a prior LimitWrites, fileLimit is still zero, and setting it would forbid all file
    // writes for the rest of the run.
    if (!limited) return;
    setrlimit(RLIMIT_FSIZE, &fileLimit);
    std::signal(SIGXFSZ, SIG_DFL);
    limited = false;
  }
  fs::path workingDirectory;
  rlimit fileLimit{};
  bool limited = false;
};

TEST_F(UnusableFolderTest, NothingIsReadOrWrittenElsewhereAndTheReasonIsKept) {
  struct Case {
    const char* name;
    fs::path dataDir;
    std::function<void()> prepare;
    const char* reason;  // the OS text the problem must carry
  };
  const fs::path file = folder.Path() / "a-file";
  const fs::path locked = folder.Path() / "locked";
  const fs::path full = folder.Path() / "full";
  // The steps are stored as functions and run one case at a time, so the write limit of the first
  // does not hinder the setup of the others.
  const Case cases[] = {
      {"writes fail", full, [&] {
         fs::create_directories(full);
         LimitWrites();
       }, std::strerror(EFBIG)},
      {"a regular file", file, [&] { WriteText(file, "x"); }, nullptr},
      {"below a regular file", file / "data", [&] { WriteText(file, "x"); }, std::strerror(ENOTDIR)},
      {"not writable", locked, [&] {
         fs::create_directories(locked);
         // The directory can still be entered and listed, but creating a file in it fails.
         fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
       }, std::strerror(EACCES)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "not writable" && geteuid() == 0) continue;  // root writes anywhere
    c.prepare();
    Engine::DataFolder::SetOverride(c.dataDir);
    Engine::LogCapture log;
    ModelManager* manager = FreshManager();
    EXPECT_TRUE(manager->AppModel.Minigames.empty()) << "read a file that is not the save file";
    ASSERT_NE(manager->SaveProblem(), "");
    if (c.reason) {
      EXPECT_NE(manager->SaveProblem().find(c.reason), std::string::npos) << manager->SaveProblem();
    }
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, manager->SaveProblem()));

    // Play goes on from memory; every way of saving fails and says why.
    manager->AppModel.GetMinigame("G")->Level = 4;
    EXPECT_FALSE(manager->Save());
    EXPECT_NE(manager->SaveProblem(), "");
    if (c.reason) {
      EXPECT_NE(manager->SaveProblem().find(c.reason), std::string::npos) << manager->SaveProblem();
    }
    // Covers the saves nobody asks for: three seconds give the automatic save time to run, and
    // pausing triggers another.
    app->RunSeconds(3);
    app->GetRuntime().SetPaused(true);
    EXPECT_EQ(manager->AppModel.GetMinigame("G")->Level, 4);

    std::vector<std::string> here;
    for (const auto& entry : fs::directory_iterator(".")) here.push_back(entry.path().filename().string());
    EXPECT_EQ(here, std::vector<std::string>{"state.bin"});
    EXPECT_EQ(ReadText("state.bin"), "{\"Minigames\":{\"G\":{\"Level\":9}}}");
    // A failed save must not leave a partial temporary file either. The two cases based on a
    // regular file have no directory to look into.
    if (fs::is_directory(c.dataDir)) {
      EXPECT_TRUE(fs::is_empty(c.dataDir));
    }
    // The app ends while its folder is still unusable, so a save at quit cannot succeed late.
    // After that the limit, the rights and the regular file are reset for the next case.
    app.reset();
    AllowWrites();
    std::error_code ec;
    fs::permissions(locked, fs::perms::owner_all, ec);
    fs::remove_all(file, ec);
  }
}

TEST_F(SaveSafetyTest, AChangeIsWrittenWithinASecondAndAtMostOnceASecond) {
  ModelManager* manager = FreshManager();
  auto game = manager->AppModel.GetMinigame("G");
  // Every write makes a new file (inode numbers may come back, times do not).
  std::set<std::tuple<ino_t, long, long>> files;
  auto frame = [&] {
    app->RunFrame();
    // Writing may still be going on when the frame ends, so stat has to wait for it to see the
    // finished file.
    manager->WaitForWrites();
    struct stat info {};
    // The set ignores an identity it already holds, so its size counts the distinct files seen,
    // which is the number of writes.
    if (::stat(State().c_str(), &info) == 0) files.insert({info.st_ino, info.st_mtim.tv_sec, info.st_mtim.tv_nsec});
  };
  for (int i = 0; i < 90; ++i) frame();
  const std::size_t first = files.size();

  game->Level = 3;
  int frames = 0;
  // The cap of 600 frames ends the loop if the change never reaches the disk; the check below then
  // fails.
  while (SavedLevel(State()) != 3 && frames < 600) {
    frame();
    ++frames;
  }
  // Allows one save interval plus two frames, for the frame that notices the change and the one
  // that writes it.
  EXPECT_LE(frames * app->FrameDelta(), ModelManager::kSaveInterval + 2 * app->FrameDelta());

  // A change in every frame for five seconds: about one write a second, and the last one lands.
  const std::size_t before = files.size();
  for (int step = 0; step < 300; ++step) {
    game->Step = step;
    frame();
  }
  // Gives the last change a full interval and two frames to reach the disk.
  for (int i = 0; i < 62; ++i) frame();
  // 362 frames at 60 a second are about six seconds, hence at most six writes; four leaves room
  // for a late start.
  EXPECT_LE(files.size() - before, 6u);
  EXPECT_GE(files.size() - before, 4u);
  auto text = IOSystem::ReadStrings(State().string(), "");
  std::string error;
  EXPECT_EQ(AppModel::FromJson(*text, error)->GetMinigame("G")->Step, 299);

  // Nothing changes: nothing is written.
  const std::size_t idle = files.size();
  for (int i = 0; i < 300; ++i) frame();
  EXPECT_EQ(files.size(), idle);
  // Merely adding the game may cause one write during the first 90 frames, but not a series of
  // them.
  EXPECT_LE(first, 1u);
}

}  // namespace
}  // namespace Common::Model
