// A packaged asset that is damaged or missing — of every kind the app ships: PNG, OGG, SVG, font,
// JSON — is a warning and a running app. Each kind's own loader is handed damaged copies of a
// real asset; then the whole app runs with the monkey over a tree in which every asset of one
// kind is damaged or gone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "common/localization/localization.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/platform/core/data_folder.h"
#include "engine/render/sprite.h"
#include "engine/testing/test_app.h"
#include "engine/text/font_library.h"
#include "engine/vector/vector_drawing.h"

// Two tests share the table `kKinds` and the helper `WriteDamaged`. The first writes one damaged
// file per kind and damage into its own root under `scratch` and calls that kind's `load` in this
// process, then loads the untouched files as a control. The second mirrors the packaged tree with
// `ShadowTree`, starts the real executable on it through `RunApp`, and judges the exit code,
// report and log. The asset catalog's root and the data folder override are shared state: they
// must be set before `load`, and `TearDown` puts them back.
extern char** environ;

namespace {

namespace fs = std::filesystem;

enum class Damage { Garbage, Truncated, Empty, Missing };
const char* DamageName(Damage d) {
  switch (d) {
    case Damage::Garbage: return "garbage";
    case Damage::Truncated: return "truncated";
    case Damage::Empty: return "empty";
    case Damage::Missing: return "missing";
  }
  // The switch covers all four values; this return only gives the function a result on the path
  // after it.
  return "";
}

struct Kind {
  const char* name;
  // Compared exactly with `path::extension()`, so each entry needs its leading dot and a file
  // named `.PNG` would not count as `.png`.
  std::set<std::string> extensions;
  // Loads the asset at `relative` (its path with extension) below `root`; true when something
  // usable came back.
  std::function<bool(const fs::path& root, const fs::path& relative)> load;
};

// The catalog is asked for assets without their extension: `ui/cat.png` becomes `ui/cat`, and a
// file at the top of the tree just its stem.
std::string WithoutExtension(const fs::path& relative) { return (relative.parent_path() / relative.stem()).string(); }

const Kind kKinds[] = {
    {"picture", {".webp", ".png", ".jpg"}, [](const fs::path&, const fs::path& relative) {
       // The app has to outlive the load: the result is compared with null, and any temporary
       // handle released, before `app` is destroyed on return.
       Engine::Testing::TestApp app({.width = 64, .height = 64});
       return Engine::AssetCatalog::Instance().Load<Engine::Sprite>(WithoutExtension(relative)) != nullptr;
     }},
    {"sound",
     {Engine::AudioClip::Extensions().begin(), Engine::AudioClip::Extensions().end()},
     [](const fs::path&, const fs::path& relative) {
       Engine::Testing::TestApp app({.audio = true});
       return Engine::AssetCatalog::Instance().Load<Engine::AudioClip>(WithoutExtension(relative)) != nullptr;
     }},
    {"svg", {".svg"}, [](const fs::path& root, const fs::path& relative) {
       // This loader takes a file path, not a catalog name, so the root is joined on and the
       // extension stays.
       return !Engine::Vector::VectorDrawing::Load((root / relative).string()).Empty();
     }},
    {"font", {".ttf", ".otf", ".ttc"}, [](const fs::path& root, const fs::path& relative) {
       Engine::FontLibrary fonts;
       return fonts.Load((root / relative).string()) != Engine::kNoFont;
     }},
    {"json", {".json"}, [](const fs::path&, const fs::path&) {
       // Both arguments are unused: what is read depends on the root the catalog was given
       // beforehand, and the result is whether localization data is there once the app is up.
       Engine::Testing::TestApp app;
       auto* localization = Common::Localization::Localization::Instance();
       return localization && localization->Localizations() != nullptr;
     }},
};

fs::path PackagedAssets() {
  // An unset variable gives an empty path, which `SetUp` turns into a skip.
  const char* env = std::getenv("PEBBLIX_ASSETS");
  return env ? fs::path(env) : fs::path();
}

// The first packaged file of a kind, by relative path, so that runs are repeatable.
fs::path FirstOfKind(const fs::path& assets, const Kind& kind) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(assets)) {
    if (entry.is_regular_file() && kind.extensions.count(entry.path().extension().string()))
      found.push_back(fs::relative(entry.path(), assets));
  }
  // Directory iteration order is unspecified, so the first file found could differ between
  // machines without the sort.
  std::sort(found.begin(), found.end());
  return found.empty() ? fs::path() : found.front();
}

void WriteDamaged(const fs::path& source, const fs::path& target, Damage damage) {
  fs::create_directories(target.parent_path());
  // The parent folder is made even here, so the loader meets an existing root that merely lacks
  // the file.
  if (damage == Damage::Missing) return;
  std::ifstream in(source, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (damage == Damage::Garbage) {
    // Seeding with the file's size gives the same garbage on each run. The length is kept, so only
    // the content is wrong.
    std::mt19937 random(static_cast<unsigned>(bytes.size()));
    for (char& c : bytes) c = static_cast<char>(random());
  } else if (damage == Damage::Truncated) {
    // Half, rounded down: 101 bytes become 50.
    bytes.resize(bytes.size() / 2);
  } else {
    bytes.clear();
  }
  // Opening the stream creates the file even when `bytes` is empty, which is what sets `Empty`
  // apart from `Missing`.
  std::ofstream(target, std::ios::binary) << bytes;
}

// The packaged tree as links, with every file of `kind` damaged.
void ShadowTree(const fs::path& assets, const fs::path& shadow, const Kind& kind, Damage damage) {
  for (const auto& entry : fs::recursive_directory_iterator(assets)) {
    fs::path target = shadow / fs::relative(entry.path(), assets);
    if (entry.is_directory()) {
      fs::create_directories(target);
    } else if (kind.extensions.count(entry.path().extension().string())) {
      WriteDamaged(entry.path(), target, damage);
    } else {
      fs::create_directories(target.parent_path());
      // The link target must be absolute, because a relative one would be resolved from the link's
      // own folder in the shadow tree. Removing `scratch` later deletes the links, not the
      // packaged files behind them.
      fs::create_symlink(fs::absolute(entry.path()), target);
    }
  }
}

class AssetFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets = PackagedAssets();
    if (assets.empty() || !fs::exists(assets / "manifest.json")) GTEST_SKIP() << "no packaged assets";
    // The process id keeps test processes running side by side out of each other's folder; the
    // removal below clears leftovers of an earlier process with the same id.
    scratch = fs::temp_directory_path() / ("pebblix-asset-fault-" + std::to_string(getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
  }
  // Runs after a skipped `SetUp` too, when `scratch` may still be empty. The `error_code` overload
  // keeps a failed removal from throwing.
  void TearDown() override {
    Engine::AssetCatalog::Instance().SetRoot(assets);
    Engine::DataFolder::ClearOverride();
    std::error_code ec;
    fs::remove_all(scratch, ec);
  }
  fs::path assets;
  fs::path scratch;
};

TEST_F(AssetFaultTest, EachKindsLoaderWarnsAndGivesNothingForADamagedFile) {
  for (const Kind& kind : kKinds) {
    fs::path relative = FirstOfKind(assets, kind);
    ASSERT_FALSE(relative.empty()) << "no packaged " << kind.name;
    for (Damage damage : {Damage::Garbage, Damage::Truncated, Damage::Empty, Damage::Missing}) {
      SCOPED_TRACE(std::string(kind.name) + " " + DamageName(damage) + ": " + relative.string());
      // A separate root per case, with its data folder inside, so no file from one case can reach
      // the next.
      fs::path root = scratch / kind.name / DamageName(damage);
      WriteDamaged(assets / relative, root / relative, damage);
      Engine::AssetCatalog::Instance().SetRoot(root);
      Engine::DataFolder::SetOverride(root / "data");

      Engine::LogCapture log;
      bool usable = kind.load(root, relative);
      EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << "a damaged asset is a warning, not an error";
      // A cut file may still hold a usable start (a decoder can take the first part).
      if (damage != Damage::Truncated) {
        EXPECT_FALSE(usable);
      }
      // Holds for a truncated file too: it may load or not, but a load that fails must leave a
      // warning.
      if (!usable) {
        EXPECT_GE(log.Count(Engine::LogLevel::Warning), 1u) << "nothing came back and nothing was said";
      }
    }
  }
  // The untouched file of each kind does load: the cases above test damage, not a broken loader.
  for (const Kind& kind : kKinds) {
    // The loop above left the catalog on the last damaged root.
    Engine::AssetCatalog::Instance().SetRoot(assets);
    Engine::DataFolder::SetOverride(scratch / "clean-data");
    EXPECT_TRUE(kind.load(assets, FirstOfKind(assets, kind))) << kind.name;
  }
}

// Runs the executable headless with the monkey; its exit code, with the report in `report`.
int RunApp(const fs::path& assetRoot, const fs::path& folder, nlohmann::json& report) {
  // The executable is expected beside the asset folder: assets in `out/assets` mean
  // `out/app/pebblix`.
  fs::path app = PackagedAssets().parent_path() / "app" / "pebblix";
  fs::path reportFile = folder / "report.json", logFile = folder / "log.txt";
  std::vector<std::string> args{app.string(), "--headless", "--monkey", "--seed", "5", "--size", "320x180",
                                "--seconds", "12", "--assets", assetRoot.string(), "--data-dir",
                                (folder / "data").string(), "--report", reportFile.string()};
  std::vector<char*> argv;
  // `argv` points into the strings of `args`, so `args` must not change or go away before the
  // spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // File actions run in the order added: stdout must already be the log file when stderr is made a
  // copy of it.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, app.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Must return before `waitpid`: `pid` would still be 0, which means any child of the process
  // group.
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(reportFile);
  // With exceptions off, a missing or malformed report gives a discarded value, which the caller's
  // `is_object` check catches.
  report = nlohmann::json::parse(in, nullptr, false);
  // A death by signal becomes 128 plus its number, so a crash by signal 11 gives 139 and cannot
  // pass for a normal exit with 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(AssetFaultTest, TheAppRunsOnWithEveryAssetOfAKindDamagedOrGone) {
  if (!fs::exists(PackagedAssets().parent_path() / "app" / "pebblix")) GTEST_SKIP() << "the executable is not built";
  for (const Kind& kind : kKinds) {
    for (Damage damage : {Damage::Truncated, Damage::Missing}) {
      std::string name = std::string(kind.name) + "-" + DamageName(damage);
      SCOPED_TRACE(name);
      fs::path folder = scratch / name;
      // This also creates `folder`, which must exist before `RunApp` opens the log in it. For the
      // JSON kind, `manifest.json` is damaged along with the rest.
      ShadowTree(assets, folder / "assets", kind, damage);
      nlohmann::json report;
      int code = RunApp(folder / "assets", folder, report);
      std::ifstream log(folder / "log.txt");
      std::string output((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
      // Shows at most the last 4000 characters: of 5000, those from 1000 on. A fatal check, since
      // the report is of no use after a failed run.
      ASSERT_EQ(code, 0) << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
      ASSERT_TRUE(report.is_object()) << "no report";
      EXPECT_EQ(report["log"]["error"], 0) << output;
      // The 12 matches `--seconds` in `RunApp`: at 60 frames a second that is 720 frames, with one
      // frame of slack, so at least 719.
      EXPECT_GE(report["frames"].get<int>(), 12 * 60 - 1);
      EXPECT_GT(report["actions"].get<int>(), 0) << "the monkey did not play";
    }
  }
}

}  // namespace
