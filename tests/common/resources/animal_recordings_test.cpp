/*
 * Exercises a table of per-animal sound counts read from JSON and the paths picked from it with a
 * caller's random generator. Two tests parse text held in memory, one with well-formed entries and
 * one with malformed ones. The last writes the well-formed text under a temporary asset root and
 * reads it through the shared packaged table, which is filled on its first use.
 */
#include "common/resources/animal_recordings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/platform/core/asset_catalog.h"

namespace Common {
namespace {

const char* kTable = R"({
  "cow": {"sounds": 2},
  "giraffe": {"sounds": 0}
})";

TEST(AnimalRecordings, PicksOnlyWhatIsPackagedWhateverTheGameAsksFor) {
  const AnimalRecordings table = AnimalRecordings::Parse(kTable);
  std::mt19937 random(7);
  struct Case {
    std::string key;
    int wanted;
    std::set<std::string> possible;
  };
  const Case cases[] = {
      {"cow", 0, {"Sounds/animals/sound-animal-cow-1", "Sounds/animals/sound-animal-cow-2"}},
      {"cow", 5, {"Sounds/animals/sound-animal-cow-1", "Sounds/animals/sound-animal-cow-2"}},  // game says 5
      {"cow", 1, {"Sounds/animals/sound-animal-cow-1"}},
      {"giraffe", 3, {""}},
      {"unicorn", 2, {""}},
  };
  for (const Case& c : cases) {
    std::set<std::string> seen;
    // 64 draws from a fixed seed collect the distinct paths, so the comparison fails both when a
    // recording is never picked and when an unexpected one turns up. For cow, wanting 0 or 5 gives
    // both recordings, while wanting 1 keeps the pick to the first.
    for (int i = 0; i < 64; ++i) seen.insert(table.PickSound(c.key, random, c.wanted));
    EXPECT_EQ(seen, c.possible) << c.key << " wanted " << c.wanted;
  }
  EXPECT_EQ(table.SoundCount("cow"), 2);
  // Recordings are numbered from 1, so with two of them 3 is past the end and 0 before the start.
  EXPECT_EQ(table.SoundPath("cow", 3), "");
  EXPECT_EQ(table.SoundPath("cow", 0), "");
}

TEST(AnimalRecordings, MalformedTablesGiveNoRecordingsInsteadOfBadPaths) {
  const char* cases[] = {
      "",
      "not json",
      "[1, 2]",
      R"({"cow": 3})",
      R"({"cow": {"sounds": -1}})",
      R"({"cow": {"sounds": 100000}})",
      R"({"cow": {"sounds": "2"}})",
      R"({"cow": {"sounds": 1.5}})",
  };
  std::mt19937 random(1);
  for (const char* text : cases) {
    const AnimalRecordings table = AnimalRecordings::Parse(text);
    EXPECT_EQ(table.SoundCount("cow"), 0) << text;
    EXPECT_EQ(table.PickSound("cow", random), "") << text;
  }
  // A table written when it still listed photos reads as before.
  const AnimalRecordings table = AnimalRecordings::Parse(R"({"cow": {"sounds": 1, "photos": [3, "", "a"]}})");
  EXPECT_EQ(table.SoundCount("cow"), 1);
}

TEST(AnimalRecordings, PackagedTableIsReadThroughTheCatalog) {
  const auto folder = std::filesystem::temp_directory_path() / ("pebblix-animal-table-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "Data");
  std::ofstream(folder / "Data" / "animals.json") << kTable;
  const auto previous = Engine::AssetCatalog::Instance().Root();
  Engine::AssetCatalog::Instance().SetRoot(folder);
  // This call must come while the root points at the temporary folder. The counts are checked
  // after the folder is gone, so the table has to hold its own data.
  const AnimalRecordings& table = AnimalRecordings::Packaged();
  Engine::AssetCatalog::Instance().SetRoot(previous);
  std::filesystem::remove_all(folder);
  EXPECT_EQ(table.SoundCount("cow"), 2);
  EXPECT_EQ(&table, &AnimalRecordings::Packaged()) << "read once";
}

}  // namespace
}  // namespace Common
