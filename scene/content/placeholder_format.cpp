#include "scene/content/placeholder_format.h"

#include <cctype>

namespace Pebblix::Scene::Content {

std::string FillPlaceholders(const std::string& format, std::initializer_list<std::string> values) {
  // One pass over the format, so a value that itself contains "{1}" (a device name is outside
  // input) is never filled again.
  std::string result;
  result.reserve(format.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      std::size_t close = format.find('}', i + 1);
      if (close != std::string::npos && close > i + 1 && close - i - 1 <= 2) {
        bool digits = true;
        for (std::size_t j = i + 1; j < close; ++j) digits = digits && std::isdigit(static_cast<unsigned char>(format[j]));
        if (digits) {
          std::size_t index = std::stoul(format.substr(i + 1, close - i - 1));
          if (index < values.size()) {
            result += *(values.begin() + index);
            i = close;
            continue;
          }
        }
      }
    }
    result += format[i];
  }
  return result;
}

}  // namespace Pebblix::Scene::Content
