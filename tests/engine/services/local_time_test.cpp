/*
 * Checks conversion between system time and local time under several time zones, and the text form
 * of local times. The zone comes from the TZ environment variable, which is process-wide, so each
 * case sets it through a scoped helper that restores it.
 */
#include "engine/platform/services/local_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace Engine::Platform {
namespace {

using namespace std::chrono;

// Sets TZ for one test and restores the previous zone afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    const char* old = std::getenv("TZ");
    hadOld = old != nullptr;
    // Copied, since the setenv below may invalidate the string getenv points to.
    if (old) previous = old;
    setenv("TZ", zone, 1);
    // Makes the C library read TZ again; without it, conversions could go on using the old zone.
    tzset();
  }
  ~ScopedTimeZone() {
    if (hadOld) {
      setenv("TZ", previous.c_str(), 1);
    } else {
      // An unset TZ and an empty one can mean different zones, so the variable is removed if it
      // was not there before.
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool hadOld = false;
  std::string previous;
};

TEST(LocalTimeTest, OffsetFollowsTheZoneIncludingHalfHours) {
  struct Case {
    const char* zone;
    int offsetMinutes;
  };
  // POSIX zone strings count west as positive, hence the inverted signs.
  const Case cases[] = {
      {"UTC0", 0}, {"IST-5:30", 330}, {"NPT-5:45", 345}, {"EST5", -300}, {"NST3:30", -210},
  };
  const sys_seconds instant = sys_days{2024y / January / 15} + 12h;
  for (const Case& c : cases) {
    // For IST-5:30 the offset is 330, so 12:00 in system time becomes 17:30 local, and ToSystem
    // must bring it back to 12:00.
    ScopedTimeZone zone(c.zone);
    EXPECT_EQ(TimeZoneOffsetMinutes(instant), c.offsetMinutes) << c.zone;
    LocalTime local = ToLocal(instant);
    EXPECT_EQ(local.time_since_epoch(), instant.time_since_epoch() + minutes(c.offsetMinutes));
    EXPECT_EQ(ToSystem(local), instant) << c.zone;
  }
}

TEST(LocalTimeTest, FormatAndParseRoundTripAndRejectMalformedText) {
  auto t = MakeLocalTime(2021, 3, 4, 5, 6, 7);
  ASSERT_TRUE(t);
  EXPECT_EQ(FormatLocalTime(*t), "2021-03-04T05:06:07");
  EXPECT_EQ(ParseLocalTime("2021-03-04T05:06:07"), t);
  // 2024 is a leap year, so 29 February parses; the same day in 2023 is among the refused texts
  // below.
  EXPECT_EQ(ParseLocalTime("2024-02-29T23:59:59"), MakeLocalTime(2024, 2, 29, 23, 59, 59));
  // Fields have a fixed width and must be in range, the separator must be T, and nothing may
  // follow the seconds.
  const char* bad[] = {"",
                       "2021-03-04 05:06:07",
                       "2021-3-4T05:06:07",
                       "2021-02-30T00:00:00",
                       "2023-02-29T00:00:00",
                       "2021-13-01T00:00:00",
                       "2021-03-04T24:00:00",
                       "2021-03-04T05:60:00",
                       "2021-03-04T05:06:07Z",
                       "20x1-03-04T05:06:07"};
  for (const char* text : bad) EXPECT_FALSE(ParseLocalTime(text)) << text;
}

}  // namespace
}  // namespace Engine::Platform
