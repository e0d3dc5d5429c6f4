// AppModel: every game's MinigameModel under the game's scene name, and its save-file JSON.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/model/minigame_model.h"

namespace Common::Model {

class AppModel {
 public:
  // The stored model, or a fresh one stored under `key` first.
  std::shared_ptr<MinigameModel> GetMinigame(const std::string& key);
  bool HasMinigame(const std::string& key) const { return Minigames.count(key) > 0; }
  void SetMinigame(const std::string& key, std::shared_ptr<MinigameModel> model);
  void ApplyModel();

  // Indented JSON with the members in the save file's order; none-valued members left out.
  std::string ToJson() const;
  // Nullopt for malformed JSON or "null" (`error` says why). Members of the wrong type or out of
  // range are dropped with a warning rather than failing the whole file; `repaired` tells
  // whether anything was dropped.
  static std::optional<AppModel> FromJson(const std::string& text, std::string& error, bool* repaired = nullptr);

  std::map<std::string, std::shared_ptr<MinigameModel>> Minigames;
};

}  // namespace Common::Model
