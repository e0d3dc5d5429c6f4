/*
 * Holds how many recordings each animal key has and builds asset paths from that. Parse drops what
 * it cannot use, PickSound draws a number within the count, and SoundPath turns it into a path. An
 * unusable table or count ends as zero recordings, and zero ends as an empty path, so callers have
 * one case to check.
 */
#include "common/resources/animal_recordings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/core/asset_catalog.h"

namespace Common {

namespace {

// A recording count past this is a corrupt table, not a real one.
constexpr int kMostRecordings = 64;

// With 3 available, wanted 2 gives 1 or 2, while wanted 0 or 5 gives 1 to 3. With none available
// the result is 0, which SoundPath answers with an empty string.
int PickNumber(int available, int wanted, std::mt19937& random) {
  const int upper = wanted > 0 ? std::min(wanted, available) : available;
  if (upper <= 0) return 0;
  return std::uniform_int_distribution<int>(1, upper)(random);
}

}  // namespace

const AnimalRecordings& AnimalRecordings::Packaged() {
  static const AnimalRecordings table = [] {
    auto text = Engine::AssetCatalog::Instance().LoadText(kTablePath);
    return text ? Parse(*text) : AnimalRecordings();
  }();
  return table;
}

AnimalRecordings AnimalRecordings::Parse(const std::string& text) {
  AnimalRecordings table;
  // With exceptions off, malformed text yields a discarded value, which fails the object test
  // below.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) {
    Engine::Log::Warning(std::string("AnimalRecordings: ") + kTablePath + " is not a JSON object");
    return table;
  }
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_object()) {
      Engine::Log::Warning("AnimalRecordings: the entry of " + key + " is not an object");
      continue;
    }
    Entry entry;
    const auto sounds = value.find("sounds");
    if (sounds != value.end() && sounds->is_number_integer()) {
      const auto count = sounds->get<long long>();
      // Checked as long long, before the cast to int could cut a huge number down to a plausible
      // one.
      if (count >= 0 && count <= kMostRecordings) {
        entry.sounds = static_cast<int>(count);
      } else {
        Engine::Log::Warning("AnimalRecordings: " + key + " claims " + std::to_string(count) + " recordings");
      }
    }
    table.entries[key] = std::move(entry);
  }
  return table;
}

int AnimalRecordings::SoundCount(const std::string& key) const {
  auto it = entries.find(key);
  return it == entries.end() ? 0 : it->second.sounds;
}

std::string AnimalRecordings::SoundPath(const std::string& key, int number) const {
  if (number < 1 || number > SoundCount(key)) return "";
  return "Sounds/animals/sound-animal-" + key + "-" + std::to_string(number);
}

std::string AnimalRecordings::PickSound(const std::string& key, std::mt19937& random, int wanted) const {
  return SoundPath(key, PickNumber(SoundCount(key), wanted, random));
}

}  // namespace Common
