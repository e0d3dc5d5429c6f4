/*
 * Maps language names to the folder prefixes of recorded speech, from one fixed table that serves
 * both lookups.
 */
#include "common/localization/language_utils.h"

#include <map>

#include "engine/core/log.h"

namespace Pebblix::Language {

namespace {

// Built on first use, so it is ready even when called during static initialisation elsewhere.
const std::map<std::string, std::string>& Prefixes() {
  static const std::map<std::string, std::string> kPrefixes = {
      {"German", "de"},  {"English", "en-gb"}, {"English_us", "en"}, {"Russian", "ru"},
      {"Chinese", "zh-hans"}, {"Japanese", "ja"}, {"Korean", "ko"},   {"Spanish", "es"},
  };
  return kPrefixes;
}

}  // namespace

// The match is exact, including case: "English_us" gives "en", but "english" gives an empty
// string.
std::string LanguageUtils::LanguageNameToResourcePrefix(const std::string& name) {
  auto it = Prefixes().find(name);
  if (it != Prefixes().end()) return it->second;
  Engine::Log::Warning("LanguageUtils.LanguageNameToResourcePrefix() unknown name");
  return "";
}

// The order follows the sorted language names, not the prefixes: "zh-hans" for Chinese comes
// first, "es" for Spanish last.
std::vector<std::string> LanguageUtils::ResourcePrefixes() {
  std::vector<std::string> prefixes;
  for (const auto& [name, prefix] : Prefixes()) prefixes.push_back(prefix);
  return prefixes;
}

}  // namespace Pebblix::Language
