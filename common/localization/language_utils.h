// LanguageUtils: the per-language prefix of speech clip paths (Sounds/speech/{prefix}/...).
// "English" speaks British English ("en-gb"), "English_us" American English ("en"). A language
// without recorded speech gives "" and a warning.
#pragma once
#include <string>
#include <vector>

namespace Pebblix::Language {

class LanguageUtils {
 public:
  static std::string LanguageNameToResourcePrefix(const std::string& name);
  // Every speech prefix, one per voice (for the asset lists of spoken words).
  static std::vector<std::string> ResourcePrefixes();
};

}  // namespace Pebblix::Language
