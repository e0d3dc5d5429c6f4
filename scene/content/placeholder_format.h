// FillPlaceholders: a localized text ("{0} {1} feedback") with its "{i}" placeholders filled in
// one pass; a placeholder without a value, or any other brace, stays.
#pragma once
#include <initializer_list>
#include <string>

namespace Pebblix::Scene::Content {

std::string FillPlaceholders(const std::string& format, std::initializer_list<std::string> values);

}  // namespace Pebblix::Scene::Content
