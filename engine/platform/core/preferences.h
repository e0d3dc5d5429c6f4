// Preferences: the persistent key-value store (ints, floats and strings by key) in the data
// folder's "preferences.json". Writes go to memory; Save() writes the file atomically. A corrupt
// file gives a warning and empty preferences; it is kept as "preferences.json.bad", never lost.
#pragma once
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace Engine {

class Preferences {
 public:
  static constexpr const char* kFileName = "preferences.json";

  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static bool Save();
  // Forgets what is in memory and reads the file of the current data folder again.
  static void Reload();

 private:
  struct Value {
    enum class Kind { Int, Float, String } kind;
    int i = 0;
    float f = 0;
    std::string s;
  };
  static void EnsureLoaded();
  static std::filesystem::path FilePath();

  static std::mutex mutex;
  static std::map<std::string, Value> values;
  static bool loaded;
  static bool dirty;
};

}  // namespace Engine
