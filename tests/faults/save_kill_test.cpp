// Progress survives the process being killed in the middle of a save: a child saves once and is
// killed (SIGKILL) at a random moment of it, a hundred times in a row; state.bin must always read
// back as the model from before that save or the one it was writing, never a mix or nothing.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "common/model/app_model.h"
#include "common/model/model_manager.h"
#include "common/model/save_copies.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/core/data_folder.h"
#include "engine/testing/test_app.h"
#include "scene/navigation/scene_class.h"

namespace {

namespace fs = std::filesystem;
using Common::Model::AppModel;
using Common::Model::ModelManager;

constexpr int kKills = 100;
constexpr int kProgressValues = 64;  // a large file keeps each save open for longer

// Every game carries the generation, so a torn or mixed file shows as games that disagree.
AppModel ModelAt(int generation) {
  AppModel model;
  for (const Pebblix::Scene::SceneClass* game : Pebblix::Scene::SceneClasses::Minigames()) {
    auto m = model.GetMinigame(game->sceneName);
    m->HasProgress = true;
    m->Level = generation;
    m->Step = generation;
    m->Location = "location-" + std::to_string(generation);
    m->ProgressValues = std::vector<float>(kProgressValues, float(generation) / 7.0f);
  }
  return model;
}

// The generation state.bin reads back as through the app's own loader; -1 for no file, an
// unreadable one, or games that disagree.
int LoadedGeneration() {
  Engine::Runtime runtime;
  ModelManager* manager = ModelManager::Instance();
  const auto& games = manager->AppModel.Minigames;
  if (games.size() != Pebblix::Scene::SceneClasses::Minigames().size()) return -1;
  int generation = games.begin()->second->Level;
  for (const auto& [name, game] : games) {
    if (game->Level != generation || game->Step != generation ||
        game->Location != "location-" + std::to_string(generation))
      return -1;
  }
  return generation;
}

// Saves `generation` in a child process; returns its pid once it is about to write.
pid_t StartSavingChild(int generation) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    Engine::Runtime runtime;
    ModelManager* manager = ModelManager::Instance();
    manager->AppModel = ModelAt(generation);
    char go = 'g';
    ssize_t ignored = write(ready[1], &go, 1);
    (void)ignored;
    manager->Save();
    _exit(0);
  }
  close(ready[1]);
  char go = 0;
  pollfd wait{ready[0], POLLIN, 0};
  if (pid > 0 && (poll(&wait, 1, 10000) != 1 || read(ready[0], &go, 1) != 1)) go = 0;
  close(ready[0]);
  return go == 'g' ? pid : -pid;
}

class SaveKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("pebblix-save-kill-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    Engine::DataFolder::SetOverride(folder);
    Engine::Log::SetConsoleEnabled(false);
  }
  void TearDown() override {
    Engine::Log::SetConsoleEnabled(true);
    Engine::DataFolder::ClearOverride();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  fs::path folder;
};

TEST_F(SaveKillTest, StateBinIsAlwaysTheOldOrTheNewModel) {
  {
    Engine::Runtime runtime;
    ModelManager::Instance()->AppModel = ModelAt(0);
    ASSERT_TRUE(ModelManager::Instance()->Save());
  }
  // How long one save takes here, so that the kills spread over the whole of it and past it.
  auto start = std::chrono::steady_clock::now();
  {
    Engine::Runtime runtime;
    ModelManager::Instance()->AppModel = ModelAt(0);
    ASSERT_TRUE(ModelManager::Instance()->Save());
  }
  auto saveMicros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
  std::mt19937 random(20240611);
  std::uniform_int_distribution<long> delay(0, std::max<long>(50, saveMicros * 3 / 2));

  int current = 0, keptOld = 0, tookNew = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    pid_t pid = StartSavingChild(current + 1);
    ASSERT_GT(pid, 0) << "the saving child did not start";
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);

    int loaded = LoadedGeneration();
    ASSERT_TRUE(loaded == current || loaded == current + 1)
        << "kill " << kill << ": state.bin read as generation " << loaded << ", not " << current << " or "
        << current + 1;
    (loaded == current ? keptOld : tookNew)++;
    current = loaded;
  }
  // Both outcomes must occur, or the kills never landed inside a save and proved nothing.
  EXPECT_GT(keptOld, 0) << "no kill interrupted a save (one save takes " << saveMicros << " us)";
  EXPECT_GT(tookNew, 0) << "no save ever completed before its kill";
  EXPECT_TRUE(Common::Model::StampedCopies(folder / "state.bin", ModelManager::kDamagedTag).empty())
      << "a kill left a file the loader refused";
}

// A child plays: its progress moves on in every frame, and it is killed at a random moment of
// play. What it had saved may be behind what it had reached by at most about a second.
TEST_F(SaveKillTest, AChildKilledWhilePlayingLosesAtMostTheLastSecond) {
  void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  auto* reached = new (shared) std::atomic<int>(0);
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> playMillis(100, 1600);
  float frameDelta = 0;
  int worstLoss = 0;
  for (int kill = 0; kill < 12; ++kill) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      Engine::Testing::TestApp app;
      auto game = ModelManager::Instance()->AppModel.GetMinigame("G");
      // Frames as long as they would be on a device, so a write takes as many frames as there.
      auto next = std::chrono::steady_clock::now();
      for (int step = game->Step + 1;; ++step) {
        game->Step = step;
        reached->store(step);
        app.RunFrame();
        next += std::chrono::microseconds(static_cast<long>(app.FrameDelta() * 1e6f));
        std::this_thread::sleep_until(next);
      }
    }
    {
      Engine::Testing::TestApp measure;
      frameDelta = measure.FrameDelta();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(playMillis(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);

    Engine::Runtime runtime;
    ModelManager* manager = ModelManager::Instance();
    ASSERT_TRUE(manager->AppModel.HasMinigame("G") || reached->load() * frameDelta <= ModelManager::kSaveInterval)
        << "kill " << kill << ": nothing was saved";
    const int saved = manager->AppModel.HasMinigame("G") ? manager->AppModel.GetMinigame("G")->Step : 0;
    const int lost = reached->load() - saved;
    EXPECT_GE(lost, 0) << "kill " << kill;
    worstLoss = std::max(worstLoss, lost);
  }
  EXPECT_GT(reached->load(), 0);
  munmap(shared, sizeof(std::atomic<int>));
  // A second, the frames of the write, and a frame either side.
  EXPECT_LE(worstLoss * frameDelta, ModelManager::kSaveInterval + 4 * frameDelta)
      << "a kill lost " << worstLoss << " frames of progress";
}

}  // namespace
