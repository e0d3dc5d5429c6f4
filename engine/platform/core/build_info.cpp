/*
 * Reports facts about the app and its host from build-time constants, uname, SDL and the locale
 * environment variables. Results are worked out anew on each call; the one thing remembered is the
 * locale override, which SystemLocale consults first.
 */
#include "engine/platform/core/build_info.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>

#include "engine/platform/core/data_folder.h"

#ifndef PEBBLIX_VERSION
#define PEBBLIX_VERSION "0.0.0"
#endif

namespace Engine {

std::string BuildInfo::ProductName() { return DataFolder::kProduct; }
std::string BuildInfo::Version() { return PEBBLIX_VERSION; }
std::string BuildInfo::CompanyName() { return DataFolder::kCompany; }
std::string BuildInfo::Identifier() { return "com.brindle.pebblix"; }

std::string BuildInfo::DeviceModel() {
  utsname name{};
  if (uname(&name) == 0) return std::string("Desktop ") + name.machine;
  return "Desktop";
}

std::string BuildInfo::OperatingSystem() {
  utsname name{};
  std::string os = SDL_GetPlatform();
  if (uname(&name) == 0) os += std::string(" ") + name.release;
  return os;
}

namespace {
std::string localeOverride;
}

void BuildInfo::SetLocaleOverride(const std::string& locale) { localeOverride = locale; }

// The first source that names a language wins: the override, then LC_ALL, LC_MESSAGES and LANG,
// then SDL, then "en-US".
std::string BuildInfo::SystemLocale() {
  if (!localeOverride.empty()) return localeOverride;
  // LANG-style variables win over SDL's guess so that tests and --lang can set them.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (!value || !*value) continue;
    std::string v = value;
    // These name no language, so "C.UTF-8" in LC_ALL still lets LANG decide.
    if (v == "C" || v.rfind("C.", 0) == 0 || v == "POSIX") continue;
    // "de_at.UTF-8@euro" is cut to "de_at", split into "de" and "at", and returned as "de-AT"; a
    // bare "fr" stays "fr".
    v = v.substr(0, v.find_first_of(".@"));
    std::string lang = v.substr(0, v.find('_'));
    std::string country = v.find('_') == std::string::npos ? "" : v.substr(v.find('_') + 1);
    for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return country.empty() ? lang : lang + "-" + country;
  }
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string result;
    if (locales[0].language) {
      result = locales[0].language;
      if (locales[0].country) result += std::string("-") + locales[0].country;
    }
    // The language and country strings belong to this block, so they are copied into result first.
    SDL_free(locales);
    if (!result.empty()) return result;
  }
  return "en-US";
}

bool BuildInfo::IsDebugBuild() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

}  // namespace Engine
