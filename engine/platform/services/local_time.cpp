/*
 * Converts between system instants, local wall-clock times and their text form. The C library's tm
 * structure is the bridge for time zone rules, while chrono calendar types do the date arithmetic
 * and validation. Parsing checks the shape of the text first, then hands the numbers to the same
 * range checks used for building a time from fields.
 */
#include "engine/platform/services/local_time.h"

#include <cstdio>
#include <ctime>

namespace Engine::Platform {
namespace {

using namespace std::chrono;

LocalTime FromTm(const std::tm& tm) {
  // tm counts years from 1900 and months from 0, so 121 and 2 mean March 2021.
  local_days day{year{tm.tm_year + 1900} / month{static_cast<unsigned>(tm.tm_mon + 1)} /
                 static_cast<unsigned>(tm.tm_mday)};
  return day + hours{tm.tm_hour} + minutes{tm.tm_min} + seconds{tm.tm_sec};
}

// The caller must make sure that at + count lies within the text; there is no bounds check here.
// On failure, out may hold a partial number.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  out = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

LocalTime LocalNow() { return ToLocal(floor<seconds>(system_clock::now())); }

LocalTime ToLocal(sys_seconds instant) {
  std::time_t t = system_clock::to_time_t(instant);
  std::tm tm{};
  localtime_r(&t, &tm);
  return FromTm(tm);
}

sys_seconds ToSystem(LocalTime local) {
  // floor, unlike truncation, goes to the earlier midnight before 1970 too: one second before the
  // epoch becomes the previous day at 23:59:59.
  auto day = floor<days>(local);
  year_month_day ymd{day};
  hh_mm_ss<seconds> hms{local - day};
  std::tm tm{};
  tm.tm_year = static_cast<int>(ymd.year()) - 1900;
  tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
  tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
  tm.tm_hour = static_cast<int>(hms.hours().count());
  tm.tm_min = static_cast<int>(hms.minutes().count());
  tm.tm_sec = static_cast<int>(hms.seconds().count());
  // A negative value makes mktime work out whether daylight saving applies; 0 would declare
  // standard time even in summer.
  tm.tm_isdst = -1;
  return time_point_cast<seconds>(system_clock::from_time_t(std::mktime(&tm)));
}

int TimeZoneOffsetMinutes(sys_seconds instant) {
  std::time_t t = system_clock::to_time_t(instant);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_gmtoff is in seconds east of UTC: 19800 / 60 gives 330.
  return static_cast<int>(tm.tm_gmtoff / 60);
}

std::string FormatLocalTime(LocalTime local) {
  auto day = floor<days>(local);
  year_month_day ymd{day};
  hh_mm_ss<seconds> hms{local - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                static_cast<int>(hms.seconds().count()));
  return text;
}

std::optional<LocalTime> ParseLocalTime(std::string_view text) {
  // The length is tested first, which makes the fixed indexes here and in the Digits calls valid.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
      text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  int y, mo, d, h, mi, s;
  if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) ||
      !Digits(text, 11, 2, h) || !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s)) {
    return std::nullopt;
  }
  return MakeLocalTime(y, mo, d, h, mi, s);
}

std::optional<LocalTime> MakeLocalTime(int y, int mo, int d, int h, int mi, int s) {
  // Checked before the casts below, because negative or large values wouldn't survive conversion
  // to chrono's small unsigned month and day.
  if (mo < 1 || mo > 12 || d < 1 || d > 31) return std::nullopt;
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // ok() catches dates that pass the simple ranges, such as 30 February.
  if (!ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
  return local_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace Engine::Platform
