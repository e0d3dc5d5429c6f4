/*
 * Keeps the preferences in one static map that is filled from the JSON file on first use. Each
 * public method takes the mutex and then calls EnsureLoaded, so getters and setters work on memory
 * alone after that. A key has one value of one kind, though the file sorts keys into a section per
 * kind. Changes reach the disk only through Save.
 */
#include "engine/platform/core/preferences.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/core/data_folder.h"

namespace Engine {

// Not recursive: public methods must not call each other while holding it, and the private helpers
// rely on the caller's lock.
std::mutex Preferences::mutex;
std::map<std::string, Preferences::Value> Preferences::values;
bool Preferences::loaded = false;
bool Preferences::dirty = false;

std::filesystem::path Preferences::FilePath() {
  std::filesystem::path folder = DataFolder::Path();
  return folder.empty() ? std::filesystem::path() : folder / kFileName;
}

void Preferences::EnsureLoaded() {
  if (loaded) return;
  // Set before reading, so a missing or unreadable file is tried once and not on every access;
  // Reload resets it.
  loaded = true;
  values.clear();
  std::filesystem::path file = FilePath();
  std::string text;
  if (file.empty() || !std::filesystem::exists(file) || !ReadWholeFile(file, text)) return;
  // The false turns off exceptions: bad JSON comes back as a discarded value, tested next.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Warning("Preferences: " + file.string() + " is unreadable; starting empty, kept as .bad");
    std::error_code ec;
    std::filesystem::copy_file(file, file.string() + ".bad", std::filesystem::copy_options::overwrite_existing, ec);
    return;
  }
  auto section = [&](const char* name) -> const nlohmann::json* {
    // A section that is absent or not an object is skipped, and the others still load.
    auto it = doc.find(name);
    return it != doc.end() && it->is_object() ? &*it : nullptr;
  };
  // A value the type cannot hold is skipped: kept, a float would become infinity, which saves as
  // null and is lost on the next read; an int would be saved as another number.
  auto outOfRange = [&](const std::string& key) {
    Log::Warning("Preferences: " + key + " in " + file.string() + " is out of range; using the default");
  };
  if (auto* ints = section("ints")) {
    for (auto& [key, v] : ints->items()) {
      if (!v.is_number_integer()) continue;
      // Unsigned values are compared as unsigned, because 18446744073709551615 read as int64 would
      // be -1 and seem to fit. 3000000000 exceeds 2147483647 and is skipped; -5 takes the signed
      // branch and is kept.
      const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                               : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                     v.get<std::int64_t>() <= std::numeric_limits<int>::max();
      if (fits) {
        values[key] = {Value::Kind::Int, static_cast<int>(v.get<std::int64_t>()), 0, {}};
      } else {
        outOfRange(key);
      }
    }
  }
  if (auto* floats = section("floats")) {
    for (auto& [key, v] : floats->items()) {
      // Integers pass as well, so a 2 written by hand in this section loads as 2.0.
      if (!v.is_number()) continue;
      const double d = v.get<double>();
      // 1e39 is finite as a double but above the largest float, about 3.4e38, so it is skipped. A
      // key found in two sections keeps the value loaded last: floats replace ints, and strings
      // replace both.
      if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) {
        values[key] = {Value::Kind::Float, 0, static_cast<float>(d), {}};
      } else {
        outOfRange(key);
      }
    }
  }
  if (auto* strings = section("strings")) {
    for (auto& [key, v] : strings->items()) {
      if (v.is_string()) values[key] = {Value::Kind::String, 0, 0, v.get<std::string>()};
    }
  }
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
  std::lock_guard lock(mutex);
  EnsureLoaded();
  auto it = values.find(key);
  // Kinds are not converted: GetInt on a key stored as a float returns the default.
  return it != values.end() && it->second.kind == Value::Kind::Int ? it->second.i : defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
  std::lock_guard lock(mutex);
  EnsureLoaded();
  auto it = values.find(key);
  return it != values.end() && it->second.kind == Value::Kind::Float ? it->second.f : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
  std::lock_guard lock(mutex);
  EnsureLoaded();
  auto it = values.find(key);
  return it != values.end() && it->second.kind == Value::Kind::String ? it->second.s : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
  std::lock_guard lock(mutex);
  EnsureLoaded();
  // Replaces the whole value including its kind, so after SetInt a GetString on the same key gives
  // its default.
  values[key] = {Value::Kind::Int, value, 0, {}};
  dirty = true;
}

void Preferences::SetFloat(const std::string& key, float value) {
  std::lock_guard lock(mutex);
  EnsureLoaded();
  values[key] = {Value::Kind::Float, 0, value, {}};
  dirty = true;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex);
  EnsureLoaded();
  values[key] = {Value::Kind::String, 0, 0, value};
  dirty = true;
}

bool Preferences::HasKey(const std::string& key) {
  std::lock_guard lock(mutex);
  EnsureLoaded();
  // True for a value of any kind, so a getter of another kind may still return its default.
  return values.count(key) > 0;
}

void Preferences::DeleteKey(const std::string& key) {
  std::lock_guard lock(mutex);
  EnsureLoaded();
  dirty = values.erase(key) > 0 || dirty;
}

void Preferences::DeleteAll() {
  std::lock_guard lock(mutex);
  EnsureLoaded();
  // Clears memory only; the file keeps its old contents until Save.
  values.clear();
  dirty = true;
}

bool Preferences::Save() {
  std::lock_guard lock(mutex);
  EnsureLoaded();
  std::filesystem::path file = FilePath();
  // With no data folder nothing is written, and the values stay in memory.
  if (file.empty()) return false;
  nlohmann::json doc = {{"ints", nlohmann::json::object()},
                        {"floats", nlohmann::json::object()},
                        {"strings", nlohmann::json::object()}};
  // Each value goes to the section of its kind, the same layout EnsureLoaded reads; a kind added
  // here needs a matching section there.
  for (auto& [key, v] : values) {
    switch (v.kind) {
      case Value::Kind::Int: doc["ints"][key] = v.i; break;
      case Value::Kind::Float: doc["floats"][key] = v.f; break;
      case Value::Kind::String: doc["strings"][key] = v.s; break;
    }
  }
  // Invalid UTF-8 in a stored string must not abort the save.
  std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  // On failure the map is untouched, so a later Save can try again with the same values.
  if (!WriteFileAtomically(file, text)) return false;
  dirty = false;
  return true;
}

void Preferences::Reload() {
  std::lock_guard lock(mutex);
  // Makes EnsureLoaded clear the map and read again, which drops changes that were not saved.
  loaded = false;
  dirty = false;
  EnsureLoaded();
}

}  // namespace Engine
