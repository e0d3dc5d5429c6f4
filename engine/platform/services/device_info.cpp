/*
 * Answers the desktop's questions about language, time zone, model and system by forwarding to
 * BuildInfo and the local time helpers, keeping no state of its own. A language query reduces the
 * raw locale to a code such as "pt-BR"; the name query takes the same path and then looks the
 * language part up in a fixed table. The character checks are plain ASCII comparisons, so the C
 * library's current locale has no effect on them. Text that can't be parsed gives a fixed fallback
 * instead of an error.
 */
#include "engine/platform/services/device_info.h"

#include <array>
#include <chrono>

#include "engine/platform/core/build_info.h"
#include "engine/platform/services/local_time.h"

namespace Engine::Platform {
namespace {

constexpr const char* kFallbackCode = "en-US";

struct LanguageName {
  const char* code;
  const char* name;
};

// Names as the app's language tables spell them.
constexpr std::array kLanguageNames = {
    LanguageName{"af", "Afrikaans"}, LanguageName{"ar", "Arabic"},     LanguageName{"be", "Belarusian"},
    LanguageName{"bg", "Bulgarian"}, LanguageName{"ca", "Catalan"},    LanguageName{"cs", "Czech"},
    LanguageName{"da", "Danish"},    LanguageName{"de", "German"},     LanguageName{"el", "Greek"},
    LanguageName{"en", "English"},   LanguageName{"es", "Spanish"},    LanguageName{"et", "Estonian"},
    LanguageName{"eu", "Basque"},    LanguageName{"fa", "Persian"},    LanguageName{"fi", "Finnish"},
    LanguageName{"fo", "Faroese"},   LanguageName{"fr", "French"},     LanguageName{"he", "Hebrew"},
    LanguageName{"hi", "Hindi"},     LanguageName{"hr", "Croatian"},   LanguageName{"hu", "Hungarian"},
    LanguageName{"id", "Indonesian"}, LanguageName{"is", "Icelandic"}, LanguageName{"it", "Italian"},
    LanguageName{"ja", "Japanese"},  LanguageName{"ka", "Georgian"},   LanguageName{"kk", "Kazakh"},
    LanguageName{"ko", "Korean"},    LanguageName{"lt", "Lithuanian"}, LanguageName{"lv", "Latvian"},
    LanguageName{"ms", "Malay"},     LanguageName{"nb", "Norwegian"},  LanguageName{"nl", "Dutch"},
    LanguageName{"nn", "Norwegian"}, LanguageName{"no", "Norwegian"},  LanguageName{"pl", "Polish"},
    LanguageName{"pt", "Portuguese"}, LanguageName{"ro", "Romanian"},  LanguageName{"ru", "Russian"},
    LanguageName{"sk", "Slovak"},    LanguageName{"sl", "Slovenian"},  LanguageName{"sr", "Serbian"},
    LanguageName{"sv", "Swedish"},   LanguageName{"th", "Thai"},       LanguageName{"tr", "Turkish"},
    LanguageName{"uk", "Ukrainian"}, LanguageName{"uz", "Uzbek"},      LanguageName{"vi", "Vietnamese"},
    LanguageName{"zh", "Chinese"},
};

// Both length bounds are inclusive, and a single non-ASCII byte rejects the whole string.
bool Letters(std::string_view s, std::size_t min, std::size_t max) {
  if (s.size() < min || s.size() > max) return false;
  for (char c : s) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

bool Digits(std::string_view s, std::size_t count) {
  if (s.size() != count) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string Case(std::string_view s, bool upper) {
  std::string out(s);
  for (char& c : out) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

std::string LanguageCodeFromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  std::size_t cut = locale.find_first_of(".@");
  // With no codeset or modifier, cut is npos and substr keeps the whole string.
  std::string_view base = locale.substr(0, cut);
  // Accepting '-' as well as '_' lets a finished code such as "en-US" pass through unchanged.
  std::size_t sep = base.find_first_of("_-");
  std::string_view language = base.substr(0, sep);
  // The npos test matters: npos + 1 wraps to 0, so "de" would be taken as its own country and
  // become "de-DE".
  std::string_view country = sep == std::string_view::npos ? std::string_view() : base.substr(sep + 1);
  if (!Letters(language, 2, 3)) return kFallbackCode;  // also "C" and "POSIX"
  std::string code = Case(language, false);
  // Three digits cover region numbers, so "es_419" gives "es-419". Any other tail is dropped:
  // "zh_Hans_CN" leaves "Hans_CN" as the country, which fails both checks, and the result is "zh".
  if (Letters(country, 2, 2) || Digits(country, 3)) return code + "-" + Case(country, true);
  return code;
}

std::string LanguageNameFromCode(std::string_view code) {
  // Only '-' separates here, so "pt-BR" looks up "pt", while a raw "pt_BR" matches no entry.
  std::string language = Case(code.substr(0, code.find('-')), false);
  for (const auto& entry : kLanguageNames) {
    if (language == entry.code) return entry.name;
  }
  return "Unknown";
}

std::string DesktopDeviceInfo::SystemLanguageCode() {
  return LanguageCodeFromLocale(BuildInfo::SystemLocale());
}

std::string DesktopDeviceInfo::SystemLanguageName() {
  return LanguageNameFromCode(SystemLanguageCode());
}

int DesktopDeviceInfo::TimeZoneOffsetMinutes() {
  // The Platform:: qualifier is required, because the member function of the same name hides the
  // free one.
  return Platform::TimeZoneOffsetMinutes(
      std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
}

std::string DesktopDeviceInfo::DeviceModel() { return BuildInfo::DeviceModel(); }

std::string DesktopDeviceInfo::OperatingSystem() { return BuildInfo::OperatingSystem(); }

}  // namespace Engine::Platform
