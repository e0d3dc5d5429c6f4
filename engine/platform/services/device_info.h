// DeviceInfo: facts about the device the app runs on — system language, time zone, model and
// operating system. Values are read when asked (the user may change them while the app runs);
// unknown values come back neutral ("en-US", "Unknown"), never empty.
#pragma once
#include <string>
#include <string_view>

namespace Engine::Platform {

class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  // Language and country as "en-US", "ru-RU"; only the language ("de") when no country is known.
  virtual std::string SystemLanguageCode() = 0;
  // The language's English name ("English", "Russian"); "Unknown" for languages not listed.
  virtual std::string SystemLanguageName() = 0;
  // Minutes east of UTC now (+330 in India).
  virtual int TimeZoneOffsetMinutes() = 0;
  virtual std::string DeviceModel() = 0;
  virtual std::string OperatingSystem() = 0;
};

// "ru_RU.UTF-8" -> "ru-RU", "sr_RS@latin" -> "sr-RS", "C" / "POSIX" / malformed -> "en-US".
std::string LanguageCodeFromLocale(std::string_view locale);
std::string LanguageNameFromCode(std::string_view code);

// Desktop: BuildInfo's locale (so --lang applies), model and system; the C library's zone.
class DesktopDeviceInfo final : public DeviceInfo {
 public:
  std::string SystemLanguageCode() override;
  std::string SystemLanguageName() override;
  int TimeZoneOffsetMinutes() override;
  std::string DeviceModel() override;
  std::string OperatingSystem() override;
};

class FakeDeviceInfo final : public DeviceInfo {
 public:
  std::string SystemLanguageCode() override { return languageCode; }
  std::string SystemLanguageName() override { return LanguageNameFromCode(languageCode); }
  int TimeZoneOffsetMinutes() override { return offsetMinutes; }
  std::string DeviceModel() override { return model; }
  std::string OperatingSystem() override { return system; }

  std::string languageCode = "en-US";
  int offsetMinutes = 0;
  std::string model = "Test Device";
  std::string system = "Test OS";
};

}  // namespace Engine::Platform
