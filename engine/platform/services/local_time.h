// Local wall-clock time: what the user's clock shows, as used for reminders ("9:40 in three days")
// and the time zone offset. Conversions go through the C library, so TZ and daylight saving
// rules are the system's; a local time that does not exist (a DST gap) moves forward.
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Platform {

using LocalTime = std::chrono::local_seconds;

LocalTime LocalNow();
LocalTime ToLocal(std::chrono::sys_seconds instant);
std::chrono::sys_seconds ToSystem(LocalTime local);

// Minutes east of UTC at that instant (+330 for India, -300 for New York in winter).
int TimeZoneOffsetMinutes(std::chrono::sys_seconds instant);

// "2021-03-04T05:06:07"; Parse accepts exactly that form with a valid date, else nothing.
std::string FormatLocalTime(LocalTime local);
std::optional<LocalTime> ParseLocalTime(std::string_view text);

// Builds a local time from calendar fields; nothing when they are out of range.
std::optional<LocalTime> MakeLocalTime(int year, int month, int day, int hour, int minute,
                                       int second);

}  // namespace Engine::Platform
