// FeedbackMail: the prepared feedback message of the settings scene — a subject naming the app,
// its version and the language, and a body with the device, system, system language and local
// time, from the localized formats. Missing formats give an empty subject and body.
#pragma once
#include <chrono>
#include <string>

namespace Pebblix::Scene::SettingsScene {

struct FeedbackMail {
  static constexpr const char* kSubjectKey = "showcase.settings.feedback.title";
  static constexpr const char* kBodyKey = "showcase.settings.feedback.text";

  std::string subject;
  std::string body;

  // From the current language, the build and the device.
  static FeedbackMail Compose();

  // "2026-03-04 05:06:07 UTC+5": the local date and time, then the whole hours of the offset
  // (a negative offset shows its sign after the plus).
  static std::string TimeStamp(std::chrono::system_clock::time_point now, int offsetMinutes);
  // The first two letters of a locale code in upper case ("en-gb" → "EN").
  static std::string LanguageCode(const std::string& locale);
};

}  // namespace Pebblix::Scene::SettingsScene
