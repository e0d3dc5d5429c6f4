/*
 * Converts the game models to and from save-file JSON and hands them out by key. Writing runs
 * ModelToJson on each game; reading runs one ModelReader per game, which starts from a default
 * model and overwrites just the members that fit. Dropped members, set entries and whole games
 * raise one shared flag, which FromJson passes out as `repaired`. Member names are spelled out in
 * both directions, so a new member needs a line in ModelToJson and another in ModelReader::Read.
 */
#include "common/model/app_model.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace Common::Model {
namespace {
using Json = nlohmann::ordered_json;

// The shortest text that reads back as the same float, so 0.1f is saved as 0.1.
double FloatForJson(float value) {
  // JSON has no NaN or infinity: they would be written as null, and on reading a null entry drops
  // the whole list or all positions.
  if (!std::isfinite(value)) return 0.0;
  char buffer[32];
  // The shortest form of a finite float is well under 32 characters, which leaves room for the
  // terminator.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  *result.ptr = '\0';
  // Widening 0.1f directly would save 0.10000000149011612; reading "0.1" as a double saves 0.1.
  return std::strtod(buffer, nullptr);
}

Json ModelToJson(const MinigameModel& m) {
  Json j = Json::object();
  j["HasProgress"] = m.HasProgress;
  if (m.Location) j["Location"] = *m.Location;
  if (m.Background) j["Background"] = *m.Background;
  if (m.Character) j["Character"] = *m.Character;
  j["Level"] = m.Level;
  j["VariationIndex"] = m.VariationIndex;
  if (m.Variations) j["Variations"] = *m.Variations;
  if (m.ProgressValues) {
    Json values = Json::array();
    for (float v : *m.ProgressValues) values.push_back(FloatForJson(v));
    j["ProgressValues"] = values;
  }
  if (m.Numbers) j["Numbers"] = Json(std::vector<int>(m.Numbers->begin(), m.Numbers->end()));
  j["Step"] = m.Step;
  if (m.Characters) j["Characters"] = *m.Characters;
  if (m.Colors) j["Colors"] = *m.Colors;
  if (m.Dictionary) {
    Json dict = Json::object();
    // JSON object keys are strings, so 7 is written as "7" and ReadDictionary parses it back.
    for (auto& [key, value] : *m.Dictionary) dict[std::to_string(key)] = value;
    j["Dictionary"] = dict;
  }
  if (m.Positions) {
    Json positions = Json::object();
    for (auto& [key, v] : *m.Positions) {
      positions[key] = {{"x", FloatForJson(v[0])}, {"y", FloatForJson(v[1])}, {"z", FloatForJson(v[2])},
                        {"w", FloatForJson(v[3])}};
    }
    j["Positions"] = positions;
  }
  return j;
}

// Reads one model, dropping what does not fit; `where` names it in warnings.
class ModelReader {
 public:
  ModelReader(const Json& source, std::string name, bool& repairedFlag)
      : j(source), where(std::move(name)), repaired(repairedFlag) {}

  MinigameModel Read() {
    MinigameModel m;
    Bool("HasProgress", m.HasProgress);
    String("Location", m.Location);
    String("Background", m.Background);
    String("Character", m.Character);
    Int("Level", m.Level);
    Int("VariationIndex", m.VariationIndex);
    IntList("Variations", m.Variations);
    FloatList("ProgressValues", m.ProgressValues);
    IntSet("Numbers", m.Numbers);
    Int("Step", m.Step);
    StringList("Characters", m.Characters);
    IntList("Colors", m.Colors);
    ReadDictionary(m);
    ReadPositions(m);
    return m;
  }

 private:
  // Absent and null count alike: the member keeps its default, with no warning and no repair.
  const Json* Member(const char* name) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return nullptr;
    return &*it;
  }
  void Drop(const char* name) {
    Engine::Log::Warning("AppModel: " + where + "." + name + " has the wrong type; dropped");
    repaired = true;
  }
  // Writes `out` only on success, so a refused number leaves the default. 3.0 parses as a float
  // and is refused.
  static bool AsInt(const Json& v, int& out) {
    if (!v.is_number_integer()) return false;
    auto wide = v.get<std::int64_t>();
    // Checked apart from the signed range, because a huge unsigned value wraps when read as
    // signed: 18446744073709551615 would become -1 and pass the test below.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      return false;
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(wide);
    return true;
  }
  void Bool(const char* name, bool& out) {
    if (const Json* v = Member(name)) {
      if (v->is_boolean()) out = v->get<bool>(); else Drop(name);
    }
  }
  void Int(const char* name, int& out) {
    if (const Json* v = Member(name)) {
      if (!AsInt(*v, out)) Drop(name);
    }
  }
  void String(const char* name, std::optional<std::string>& out) {
    if (const Json* v = Member(name)) {
      if (v->is_string()) out = v->get<std::string>(); else Drop(name);
    }
  }
  void IntList(const char* name, std::optional<std::vector<int>>& out) {
    const Json* v = Member(name);
    if (!v) return;
    if (!v->is_array()) return Drop(name);
    // Filled aside and moved in at the end, so one bad entry leaves the member unset instead of
    // holding a shortened list.
    std::vector<int> list;
    for (const Json& item : *v) {
      int value;
      if (!AsInt(item, value)) return Drop(name);
      list.push_back(value);
    }
    out = std::move(list);
  }
  // A set of found items: each entry stands alone, so a bad one costs only itself.
  void IntSet(const char* name, std::optional<std::set<int>>& out) {
    const Json* v = Member(name);
    if (!v) return;
    if (!v->is_array()) return Drop(name);
    std::set<int> set;
    for (const Json& item : *v) {
      int value;
      if (AsInt(item, value)) {
        set.insert(value);
        continue;
      }
      Engine::Log::Warning("AppModel: " + where + "." + name + " entry " +
                           (item.is_number() ? item.dump() : std::string(item.type_name())) +
                           " is not a 32-bit integer; dropped");
      repaired = true;
    }
    // Set even when no entry was usable: [2.5] gives an empty set, whereas a member that is not an
    // array stays unset.
    out = std::move(set);
  }
  void FloatList(const char* name, std::optional<std::vector<float>>& out) {
    const Json* v = Member(name);
    if (!v) return;
    if (!v->is_array()) return Drop(name);
    std::vector<float> list;
    for (const Json& item : *v) {
      // Integers pass too: [1, 0.5] reads as 1.0 and 0.5.
      if (!item.is_number()) return Drop(name);
      list.push_back(item.get<float>());
    }
    out = std::move(list);
  }
  void StringList(const char* name, std::optional<std::vector<std::string>>& out) {
    const Json* v = Member(name);
    if (!v) return;
    if (!v->is_array()) return Drop(name);
    std::vector<std::string> list;
    for (const Json& item : *v) {
      if (!item.is_string()) return Drop(name);
      list.push_back(item.get<std::string>());
    }
    out = std::move(list);
  }
  void ReadDictionary(MinigameModel& m) {
    const Json* v = Member("Dictionary");
    if (!v) return;
    if (!v->is_object()) return Drop("Dictionary");
    std::map<int, std::string> dict;
    for (auto& [key, value] : v->items()) {
      int number = 0;
      // The whole key must be a number in int's range: "12" passes, while "12a", "" and
      // "99999999999" drop the dictionary. "7" and "07" are the same key, and the later one wins.
      auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), number);
      if (ec != std::errc() || ptr != key.data() + key.size() || !value.is_string()) return Drop("Dictionary");
      dict[number] = value.get<std::string>();
    }
    m.Dictionary = std::move(dict);
  }
  void ReadPositions(MinigameModel& m) {
    const Json* v = Member("Positions");
    if (!v) return;
    if (!v->is_object()) return Drop("Positions");
    std::map<std::string, std::array<float, 4>> positions;
    for (auto& [key, value] : v->items()) {
      // Takes either an object or an array of exactly four numbers; ModelToJson writes the object
      // form. Missing components read as 0, so {"x": 1, "y": 2} gives 1, 2, 0, 0, but a component
      // that is present and null drops all positions.
      std::array<float, 4> vec{};
      if (value.is_object()) {
        const char* names[] = {"x", "y", "z", "w"};
        for (int i = 0; i < 4; ++i) {
          auto it = value.find(names[i]);
          if (it != value.end() && !it->is_number()) return Drop("Positions");
          vec[i] = it == value.end() ? 0.0f : it->get<float>();
        }
      } else if (value.is_array() && value.size() == 4) {
        for (int i = 0; i < 4; ++i) {
          if (!value[i].is_number()) return Drop("Positions");
          vec[i] = value[i].get<float>();
        }
      } else {
        return Drop("Positions");
      }
      positions[key] = vec;
    }
    m.Positions = std::move(positions);
  }

  // Both references must outlive the reader; FromJson uses it as a temporary within one statement.
  const Json& j;
  std::string where;
  bool& repaired;
};
}  // namespace

// The map and the caller share the model, so changes made through the result appear in the next
// ToJson. A null entry in the public map is replaced by a fresh model.
std::shared_ptr<MinigameModel> AppModel::GetMinigame(const std::string& key) {
  auto it = Minigames.find(key);
  if (it != Minigames.end() && it->second) return it->second;
  auto model = std::make_shared<MinigameModel>();
  Minigames[key] = model;
  return model;
}

// Null is stored as a fresh model, because ApplyModel and ToJson dereference each entry unchecked.
// Holders of the replaced model keep it, but it is no longer saved.
void AppModel::SetMinigame(const std::string& key, std::shared_ptr<MinigameModel> model) {
  Minigames[key] = model ? std::move(model) : std::make_shared<MinigameModel>();
}

void AppModel::ApplyModel() {
  // A copy: an observer may add a game to the map while it is notified.
  auto models = Minigames;
  // The copied map holds the same shared models, so the commits reach the stored ones. A game
  // added during the loop is not notified in this round.
  for (auto& [key, model] : models) model->CommitAndNotify();
}

std::string AppModel::ToJson() const {
  Json games = Json::object();
  for (auto& [key, model] : Minigames) games[key] = ModelToJson(*model);
  Json root = Json::object();
  root["Minigames"] = games;
  // The replace handler writes invalid UTF-8 as the replacement character; the default handler
  // would throw and the save would fail.
  return root.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::optional<AppModel> AppModel::FromJson(const std::string& text, std::string& error, bool* repaired) {
  bool dropped = false;
  // Cleared up front, so a refused file reports false; the real value is stored only once all
  // games are read.
  if (repaired) *repaired = false;
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = "malformed JSON";
    return std::nullopt;
  }
  if (root.is_null()) {
    error = "Deserialized null!";
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = "the save file is not a JSON object";
    return std::nullopt;
  }
  AppModel model;
  auto games = root.find("Minigames");
  // A file without games is valid and gives an empty model, not an error.
  if (games == root.end() || games->is_null()) return model;
  if (!games->is_object()) {
    error = "\"Minigames\" is not an object";
    return std::nullopt;
  }
  // A game that is not an object is left out alone; GetMinigame makes a fresh model when it is
  // next asked for.
  for (auto& [key, value] : games->items()) {
    if (!value.is_object()) {
      Engine::Log::Warning("AppModel: the model of " + key + " is not an object; dropped");
      dropped = true;
      continue;
    }
    model.Minigames[key] = std::make_shared<MinigameModel>(ModelReader(value, key, dropped).Read());
  }
  if (repaired) *repaired = dropped;
  return model;
}

}  // namespace Common::Model
