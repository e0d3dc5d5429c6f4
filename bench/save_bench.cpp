// Saving and loading a full save file — every game of the table with progress in every field —
// through ModelManager, as the app does at a pause and at start-up (scrambled, atomic write).
#include "bench/save_bench.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "common/model/model_manager.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/core/data_folder.h"
#include "scene/navigation/scene_class.h"

namespace Pebblix::Bench {
namespace {

using Common::Model::ModelManager;

void FillEveryGame(Common::Model::AppModel& model) {
  int i = 0;
  for (const Scene::SceneClass* game : Scene::SceneClasses::Minigames()) {
    auto m = model.GetMinigame(game->sceneName);
    m->HasProgress = true;
    m->Location = "location-" + std::to_string(i);
    m->Background = "background-" + std::to_string(i % 4);
    m->Character = "character-" + std::to_string(i % 6);
    m->Level = 1 + i % 9;
    m->VariationIndex = i % 5;
    m->Variations = std::vector<int>{4, 2, 0, 3, 1, 5, 7, 6};
    m->ProgressValues = std::vector<float>(24, 0.25f + 0.01f * float(i));
    m->Numbers = std::set<int>{1, 3, 5, 7, 9, 11};
    m->Step = i;
    m->Characters = std::vector<std::string>{"cat", "dog", "owl", "fox", "bear"};
    m->Colors = std::vector<int>{0, 2, 4, 6, 8, 10, 12};
    m->Dictionary = std::map<int, std::string>{{0, "red"}, {1, "green"}, {2, "blue"}, {3, "yellow"}};
    std::map<std::string, std::array<float, 4>> positions;
    for (int p = 0; p < 16; ++p) positions["piece-" + std::to_string(p)] = {float(p) * 10.5f, float(-p), 0, 1};
    m->Positions = positions;
    ++i;
  }
}

class SaveFixture {
 public:
  SaveFixture() {
    Engine::Log::SetConsoleEnabled(false);
    folder = std::filesystem::temp_directory_path() / ("pebblix-save-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Engine::DataFolder::SetOverride(folder);
    manager = ModelManager::Instance();
    FillEveryGame(manager->AppModel);
    manager->Save();
  }
  ~SaveFixture() {
    runtime.Scenes().UnloadAll();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    Engine::DataFolder::ClearOverride();
  }
  std::filesystem::path folder;
  Engine::Runtime runtime;
  ModelManager* manager = nullptr;
};

void SaveFullFile(benchmark::State& state) {
  SaveFixture f;
  for (auto _ : state) benchmark::DoNotOptimize(f.manager->Save());
  state.counters["bytes"] = double(std::filesystem::file_size(f.manager->Filename()));
}

void LoadFullFile(benchmark::State& state) {
  SaveFixture f;
  for (auto _ : state) benchmark::DoNotOptimize(f.manager->Load());
  state.counters["games"] = double(f.manager->AppModel.Minigames.size());
}

// The once-a-second check for changed progress when nothing changed: what play pays each second.
void ChangeCheckUnchanged(benchmark::State& state) {
  SaveFixture f;
  for (auto _ : state) f.runtime.RunFrame(ModelManager::kSaveInterval);
}

// Progress changed: what the frame that sees it pays (serializing and handing it to the writer).
void ChangeCheckChanged(benchmark::State& state) {
  SaveFixture f;
  auto game = f.manager->AppModel.GetMinigame(Scene::SceneClasses::Minigames().front()->sceneName);
  for (auto _ : state) {
    ++game->Step;
    f.runtime.RunFrame(ModelManager::kSaveInterval);
    state.PauseTiming();
    f.manager->WaitForWrites();
    state.ResumeTiming();
  }
}

// The same with the worker's write (flushed, with the backup) until it is on disk.
void DebouncedSave(benchmark::State& state) {
  SaveFixture f;
  auto game = f.manager->AppModel.GetMinigame(Scene::SceneClasses::Minigames().front()->sceneName);
  for (auto _ : state) {
    ++game->Step;
    f.runtime.RunFrame(ModelManager::kSaveInterval);
    f.manager->WaitForWrites();
  }
}

}  // namespace

void RegisterSaveBenchmarks() {
  benchmark::RegisterBenchmark("SaveFile/Save", SaveFullFile)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("SaveFile/Load", LoadFullFile)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("SaveFile/ChangeCheckUnchanged", ChangeCheckUnchanged)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("SaveFile/ChangeCheckChanged", ChangeCheckChanged)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("SaveFile/DebouncedSave", DebouncedSave)->Unit(benchmark::kMicrosecond);
}

}  // namespace Pebblix::Bench
