/*
 * Builds the subject and body of a feedback mail by filling two localized formats with build,
 * device, language and time values. Compose gathers the values and hands TimeStamp the clock's
 * time and the offset apart, as TimeStamp does the shift to local time itself. Nothing is sent
 * here; the caller gets two finished strings.
 */
#include "scene/settings/feedback_mail.h"

#include <cctype>
#include <cstdio>

#include "common/localization/localization.h"
#include "engine/platform/core/build_info.h"
#include "engine/platform/services/device_services.h"
#include "scene/content/placeholder_format.h"

namespace Pebblix::Scene::SettingsScene {

using Content::FillPlaceholders;
namespace {

constexpr const char* kLineBreakTag = "<br>";

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // An empty search text matches at every position, so the loop below would not end.
  if (from.empty()) return;
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // is not replaced again.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

std::string FeedbackMail::TimeStamp(std::chrono::system_clock::time_point now, int offsetMinutes) {
  using namespace std::chrono;
  // Shifting before the split lets the date roll over with the time: 23:30 with an offset of 60
  // becomes 00:30 of the next day.
  const auto local = floor<seconds>(now) + minutes(offsetMinutes);
  const auto day = floor<days>(local);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{local - day};
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                static_cast<long>(time.seconds().count()));
  // Whole hours, cut toward zero: +5:30 writes 5, -3:30 writes -3.
  return std::string(text) + " UTC+" + std::to_string(offsetMinutes / 60);
}

std::string FeedbackMail::LanguageCode(const std::string& locale) {
  // A shorter or empty locale is fine here: substr from 0 then returns what there is.
  std::string code = locale.substr(0, 2);
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return code;
}

FeedbackMail FeedbackMail::Compose() {
  auto* localization = Common::Localization::Localization::Instance();
  std::string subjectFormat = localization ? localization->GetValueByKey(kSubjectKey, "", true) : std::string();
  std::string bodyFormat = localization ? localization->GetValueByKey(kBodyKey, "", true) : std::string();
  // Done before the values go in, so only tags of the format itself become line breaks.
  ReplaceAll(bodyFormat, kLineBreakTag, "\n");
  const std::string locale = localization ? localization->Locale() : std::string();

  // These values stand when there is no device service; the time is then written as UTC.
  std::string model = Engine::BuildInfo::DeviceModel();
  std::string system = Engine::BuildInfo::OperatingSystem();
  std::string systemLanguage = "Unknown";
  int offsetMinutes = 0;
  if (auto* services = Engine::Platform::DeviceServices::Current(); services && services->device) {
    model = services->device->DeviceModel();
    system = services->device->OperatingSystem();
    systemLanguage = services->device->SystemLanguageName();
    offsetMinutes = services->device->TimeZoneOffsetMinutes();
  }

  FeedbackMail mail;
  mail.subject = FillPlaceholders(subjectFormat, {Engine::BuildInfo::ProductName(), Engine::BuildInfo::Version(),
                                                  LanguageCode(locale), "0"});
  mail.body = FillPlaceholders(bodyFormat, {model, system, systemLanguage,
                                            TimeStamp(std::chrono::system_clock::now(), offsetMinutes)});
  return mail;
}

}  // namespace Pebblix::Scene::SettingsScene
