// The records of the localization resource "Localization/GameLocalize" (JSON; member names are
// the JSON names) and the one reader that makes them from outside text. The reader never
// throws: text that is not a JSON object, or whose members have the wrong shape, gives nullopt
// and a description of the problem; single entries of the wrong type are skipped and counted.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/localization/ordered_map.h"

namespace Common::Localization {

enum class HorizontalAlignment { Left, Center, Right };

// "Left", "Center", "Right"; nullopt for anything else.
std::optional<HorizontalAlignment> ParseHorizontalAlignment(std::string_view name);

struct LocalizeRules {
  std::map<HorizontalAlignment, HorizontalAlignment> alignments;
  std::map<std::string, std::string> fonts;
  std::map<std::string, std::string> styledFonts;
};

struct KeyValueLocalize {
  // Present unless the resource says null.
  std::optional<LocalizeRules> rules = LocalizeRules{};
  std::unordered_map<std::string, std::string> localizeItems;
};

struct LocalizeLanguages {
  OrderedMap<std::string> fonts;
  OrderedMap<std::string> styledFonts;
  OrderedMap<std::string> fontsCustomMaterials;
  OrderedMap<std::string> locales;  // locale code (lower case) → language name
  OrderedMap<KeyValueLocalize> localization;
};

struct ParseReport {
  std::string problem;        // why the text was refused; empty when it was read
  std::size_t skipped = 0;    // entries of the wrong type that were left out
  std::string firstSkipped;   // where the first of them was
};

std::optional<LocalizeLanguages> ParseLocalizeLanguages(std::string_view json, ParseReport& report);

}  // namespace Common::Localization
