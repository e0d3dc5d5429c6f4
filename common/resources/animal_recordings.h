// AnimalRecordings: which real recordings each animal key has, from the packaged
// table "Data/animals" (made by the asset build from the Tux Paint stamps). A game's own table of
// counts may promise more than is packaged; picking through here never lands on a missing file.
// A missing or malformed table is one warning and no recordings. Main thread.
#pragma once
#include <map>
#include <random>
#include <string>
#include <vector>

namespace Common {

class AnimalRecordings {
 public:
  static constexpr const char* kTablePath = "Data/animals";

  // The packaged table, read through the AssetCatalog on the first call and kept.
  static const AnimalRecordings& Packaged();
  // A table from its JSON text: {"cat": {"sounds": 2}, ...}.
  static AnimalRecordings Parse(const std::string& json);

  // The number of recordings of the key; 0 when it has none or is unknown.
  int SoundCount(const std::string& key) const;
  // "Sounds/animals/sound-animal-{key}-{number}"; "" unless 1 <= number <= SoundCount(key).
  std::string SoundPath(const std::string& key, int number) const;
  // A recording numbered 1 to min(wanted, SoundCount); wanted <= 0 means all. "" when none.
  std::string PickSound(const std::string& key, std::mt19937& random, int wanted = 0) const;

 private:
  struct Entry {
    int sounds = 0;
  };
  std::map<std::string, Entry> entries;
};

}  // namespace Common
