// BuildInfo: what the app knows about itself and the device it runs on.
#pragma once
#include <string>

namespace Engine {

struct BuildInfo {
  static std::string ProductName();  // "Pebblix"
  static std::string Version();      // from the build
  static std::string CompanyName();  // "Brindle"
  static std::string Identifier();   // "com.brindle.pebblix"
  static std::string DeviceModel();
  static std::string OperatingSystem();
  // The user's preferred locale as language-country ("en-US"); "en-US" when unknown.
  static std::string SystemLocale();
  // --lang: the locale the device reports from now on (empty: ask the system again).
  static void SetLocaleOverride(const std::string& locale);
  static bool IsDebugBuild();
};

}  // namespace Engine
