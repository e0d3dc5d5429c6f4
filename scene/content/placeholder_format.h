// FillPlaceholders: the texts of the settings scene ("{0} {1} feedback") with their "{i}"
// placeholders filled in one pass; a placeholder without a value, or any other brace, stays.
#pragma once
#include <initializer_list>
#include <string>

namespace Pebblix::Scene::SettingsScene {

std::string FillPlaceholders(const std::string& format, std::initializer_list<std::string> values);

}  // namespace Pebblix::Scene::SettingsScene
