// MinigameModel: one game's saved progress, shared by reference between AppModel and the game's
// view. What each field means is the game's business. NextState lives only in memory.
#pragma once
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/model/domain_object.h"

namespace Common::Model {

class MinigameModel : public Domain::DomainObject {
 public:
  bool HasProgress = false;
  std::optional<std::string> Location;
  std::optional<std::string> Background;
  std::optional<std::string> Character;
  int Level = 1;
  int VariationIndex = 0;
  std::optional<std::vector<int>> Variations;
  std::optional<std::vector<float>> ProgressValues;
  std::optional<std::set<int>> Numbers;
  int Step = 0;
  std::optional<std::vector<std::string>> Characters;
  std::optional<std::vector<int>> Colors;
  std::optional<std::map<int, std::string>> Dictionary;
  std::optional<std::map<std::string, std::array<float, 4>>> Positions;
  bool NextState = false;
};

}  // namespace Common::Model
