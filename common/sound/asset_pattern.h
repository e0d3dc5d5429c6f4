// Asset path patterns such as "Sounds/ui/click-{0}": the one place their placeholder is filled.
// A pattern without "{0}" is returned unchanged.
#pragma once
#include <string>
#include <string_view>

namespace Common::Sound {

inline std::string FillAssetPattern(std::string pattern, const std::string& value) {
  static constexpr std::string_view kPlaceholder = "{0}";
  if (auto at = pattern.find(kPlaceholder); at != std::string::npos) pattern.replace(at, kPlaceholder.size(), value);
  return pattern;
}

}  // namespace Common::Sound
