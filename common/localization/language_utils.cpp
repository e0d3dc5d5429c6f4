#include "common/localization/language_utils.h"

#include <map>

#include "engine/core/log.h"

namespace Pebblix::Language {

std::string LanguageUtils::LanguageNameToResourcePrefix(const std::string& name) {
  static const std::map<std::string, std::string> kPrefixes = {
      {"German", "de"},  {"English", "en-gb"}, {"English_us", "en"}, {"Russian", "ru"},
      {"Chinese", "zh-hans"}, {"Japanese", "ja"}, {"Korean", "ko"},   {"Spanish", "es"},
  };
  auto it = kPrefixes.find(name);
  if (it != kPrefixes.end()) return it->second;
  Engine::Log::Warning("LanguageUtils.LanguageNameToResourcePrefix() unknown name");
  return "";
}

}  // namespace Pebblix::Language
