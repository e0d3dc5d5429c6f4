/*
 * Checks the planning of reminder notifications around pause and resume, using a replaceable clock
 * and a fake notification service. Pausing with permission plans sixty reminders, three days
 * apart, and resuming cancels them. Times are wall-clock values, and night hours are moved to the
 * morning before they reach the service. The texts come from the packaged localization, so the
 * fixture tests are skipped when those assets are absent. Permission and clock have to be in place
 * before the manager is first used, which Begin takes care of.
 */
#include "engagement/push_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <set>

#include "common/localization/localization.h"
#include "engagement/push_controller_android.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/platform/core/build_info.h"
#include "engine/platform/core/preferences.h"
#include "engine/platform/services/fake_notifications.h"
#include "tests/common/platform_util/services_fixture.h"

namespace Pebblix::Engagement {
namespace {

using Engine::Platform::LocalTime;
using Engine::Platform::MakeLocalTime;
using namespace std::chrono;

// The result is dereferenced without a check, so pass only dates and times that exist.
LocalTime At(int year, int month, int day, int hour, int minute) {
  return *MakeLocalTime(year, month, day, hour, minute, 0);
}

struct Clock24 {
  int hour;
  int minute;
};

// Splits the minutes since midnight: 9:40 is 580 minutes, which gives 9 and 40.
Clock24 HourOf(LocalTime t) {
  auto day = floor<days>(t);
  auto minutes = duration_cast<std::chrono::minutes>(t - day).count();
  return {static_cast<int>(minutes / 60), static_cast<int>(minutes % 60)};
}

// Runs the body with TZ set to a zone, restoring the machine's zone afterwards.
class ScopedZone {
 public:
  explicit ScopedZone(const char* zone) {
    // The comma makes both assignments part of the condition. The flag separates an unset variable
    // from an empty one, and the text is copied because setenv may invalidate the pointer.
    if (const char* old = std::getenv("TZ")) previous = old, hadPrevious = true;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ScopedZone() {
    // A variable that was not set before is removed, since an empty TZ is not the same as none.
    if (hadPrevious) ::setenv("TZ", previous.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::string previous;
  bool hadPrevious = false;
};

class PushManagerTest : public ::testing::Test, public Pebblix::Testing::ServicesFixture {
 protected:
  void SetUp() override {
    // Skipping here also skips the test body, which would otherwise compare against texts that
    // were never loaded.
    if (!Engine::AssetCatalog::Instance().Exists(Common::Localization::Localization::ResourcePath, {".json"})) {
      GTEST_SKIP() << "no packaged assets at " << Engine::AssetCatalog::Instance().Root();
    }
    Engine::BuildInfo::SetLocaleOverride("en-us");
  }
  // Clock and locale are static, so they are put back for the tests that follow.
  void TearDown() override {
    PushManager::SetClock(nullptr);
    Engine::BuildInfo::SetLocaleOverride("");
  }
  Engine::Platform::FakeNotifications& Notifications() {
    // The cast is unchecked and relies on the services fixture having installed the fake.
    return static_cast<Engine::Platform::FakeNotifications&>(*services->notifications);
  }
  PushManager* Begin(int allowed, LocalTime now) {
    Engine::Preferences::SetInt(PushManager::kAllowKey, allowed);
    // The time is captured by value, so the clock stands still however many frames run.
    PushManager::SetClock([now] { return now; });
    PushManager* manager = PushManager::Instance();
    app->RunFrames(2);
    return manager;
  }
  // Collects the texts of the 17 teasers under keys such as "interesting.1.title". They come in
  // the language loaded at the time of the call, so when it is called matters.
  std::set<std::string> Teasers(const char* part) {
    std::set<std::string> texts;
    for (int i = 1; i <= 17; ++i) {
      texts.insert(Common::Localization::Localization::GetValue("interesting." + std::to_string(i) + part));
    }
    return texts;
  }
};

// Needs no app or assets, because the correction works only on the time passed in.
TEST(PushNightTest, NightHoursMoveToNineKeepingTheMinutes) {
  struct Case {
    LocalTime in;
    LocalTime out;
  };
  // Night runs from 21:00 up to but not including 9:00. From 21:00 on the reminder moves to the
  // next day, even across a year's end, while after midnight it stays on the same date.
  const Case cases[] = {
      {At(2026, 5, 10, 22, 40), At(2026, 5, 11, 9, 40)},
      {At(2026, 5, 10, 21, 0), At(2026, 5, 11, 9, 0)},
      {At(2026, 5, 10, 23, 59), At(2026, 5, 11, 9, 59)},
      {At(2026, 5, 10, 0, 15), At(2026, 5, 10, 9, 15)},
      {At(2026, 5, 10, 8, 59), At(2026, 5, 10, 9, 59)},
      {At(2026, 5, 10, 9, 0), At(2026, 5, 10, 9, 0)},
      {At(2026, 5, 10, 20, 59), At(2026, 5, 10, 20, 59)},
      {At(2026, 12, 31, 22, 5), At(2027, 1, 1, 9, 5)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PushManager::NightCorrected(c.in), c.out) << Engine::Platform::FormatLocalTime(c.in);
  }
}

TEST_F(PushManagerTest, PausePlansSixtyRemindersEveryThreeDaysAndResumeCancelsThem) {
  LocalTime now = At(2026, 3, 2, 22, 40);
  Begin(1, now);
  app->GetRuntime().SetPaused(true);

  auto planned = Notifications().Scheduled();
  ASSERT_EQ(planned.size(), 60u);
  std::set<std::string> titles = Teasers(".title"), bodies = Teasers(".body");
  // The first reminder falls on 5 March at 22:40 and moves to 6 March at 9:40, which is 2 March at
  // 9:40 plus 4 days. The last one, with i = 59, is 181 days after that base.
  for (std::size_t i = 0; i < planned.size(); ++i) {
    const auto& n = planned[i].notification;
    // Left at 22:40: three calendar days later at 22:40, moved to the next morning.
    EXPECT_EQ(n.fireTime, At(2026, 3, 2, 9, 40) + days(3 * static_cast<int>(i) + 4)) << i;
    EXPECT_EQ(n.channelId, "Pebblix.notificationChannel");
    // Only membership is checked, so the test does not care which teaser was picked.
    EXPECT_TRUE(titles.count(n.title)) << n.title;
    EXPECT_TRUE(bodies.count(n.text)) << n.text;
    EXPECT_EQ(n.smallIcon, "icon_0");
    EXPECT_EQ(n.largeIcon, "icon_1");
  }
  EXPECT_TRUE(Notifications().channels.count("Pebblix.notificationChannel"));

  // Compared as a difference, because shown notifications may already have been cancelled before
  // this point.
  int cancelsBefore = Notifications().cancelShownCalls;
  app->GetRuntime().SetPaused(false);
  EXPECT_TRUE(Notifications().Scheduled().empty());
  EXPECT_GT(Notifications().cancelShownCalls, cancelsBefore);

  // A second trip to the background plans afresh from the new time.
  PushManager::SetClock([] { return At(2026, 3, 5, 12, 0); });
  app->GetRuntime().SetPaused(true);
  planned = Notifications().Scheduled();
  ASSERT_EQ(planned.size(), 60u);
  EXPECT_EQ(planned.front().notification.fireTime, At(2026, 3, 8, 12, 0));
  // Noon needs no night correction, so the sixtieth reminder is exactly 60 * 3 = 180 days later.
  EXPECT_EQ(planned.back().notification.fireTime, At(2026, 3, 5, 12, 0) + days(180));
}

TEST_F(PushManagerTest, WithoutPermissionNothingIsPlannedOrCancelled) {
  Begin(0, At(2026, 3, 2, 12, 0));
  app->GetRuntime().SetPaused(true);
  app->GetRuntime().SetPaused(false);
  // A full round of pause, resume and pause shows that neither direction touches the service
  // without permission, not even to create the channel.
  app->GetRuntime().SetPaused(true);
  EXPECT_TRUE(Notifications().Scheduled().empty());
  EXPECT_EQ(Notifications().cancelScheduledCalls, 0);
  EXPECT_EQ(Notifications().cancelShownCalls, 0);
  EXPECT_TRUE(Notifications().channels.empty());

  // Allowing later starts the session; the next pause plans.
  PushManager::Instance()->AllowNotifications();
  // The app is still paused from above, so it has to resume before a new pause can count as one.
  app->GetRuntime().SetPaused(false);
  app->GetRuntime().SetPaused(true);
  EXPECT_EQ(Notifications().Scheduled().size(), 60u);
}

TEST_F(PushManagerTest, TeasersFollowTheCurrentLanguage) {
  Engine::BuildInfo::SetLocaleOverride("de");
  // The app is started again after the override so that it loads the German texts.
  Start();
  Begin(1, At(2026, 3, 2, 12, 0));
  std::set<std::string> german = Teasers(".title");
  // The device locale changes without a restart. The reminders must still follow the language the
  // app has loaded, so they are compared with the German set.
  Engine::BuildInfo::SetLocaleOverride("en-us");
  app->GetRuntime().SetPaused(true);
  ASSERT_EQ(Notifications().Scheduled().size(), 60u);
  for (const auto& s : Notifications().Scheduled()) EXPECT_TRUE(german.count(s.notification.title)) << s.notification.title;
}

// The fire time is the wall clock the child sees: the zone is never applied a second time, and a
// daylight-saving change inside the 180 days keeps the hour.
TEST_F(PushManagerTest, RemindersKeepTheLocalHourInEveryZoneAndAcrossDaylightSaving) {
  struct Case {
    const char* zone;
    bool crossesDst;
  };
  // 20 February plus 180 days reaches 19 August, so New York and Berlin put their clocks forward
  // once in that span, while Tokyo and UTC do not change.
  const Case cases[] = {{"Asia/Tokyo", false}, {"America/New_York", true}, {"Europe/Berlin", true}, {"UTC", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    // Set before the app starts, and undone at the end of each pass so that zones do not pile up.
    ScopedZone zone(c.zone);
    Start();
    Begin(1, At(2026, 2, 20, 9, 40));
    app->GetRuntime().SetPaused(true);
    auto planned = Notifications().Scheduled();
    ASSERT_EQ(planned.size(), 60u);
    bool sawShortOrLongGap = false;
    for (std::size_t i = 0; i < planned.size(); ++i) {
      Clock24 hm = HourOf(planned[i].notification.fireTime);
      EXPECT_EQ(hm.hour, 9);
      EXPECT_EQ(hm.minute, 40);
      if (i > 0) {
        // Converts both wall-clock times to real time. Three days at the same hour are normally 72
        // real hours, but only 71 when the clocks go forward in between.
        auto real = Engine::Platform::ToSystem(planned[i].notification.fireTime) -
                    Engine::Platform::ToSystem(planned[i - 1].notification.fireTime);
        if (real != hours(72)) sawShortOrLongGap = true;
      }
    }
    // Checks both ways: a zone with a change must show an odd gap, and one without must show none.
    EXPECT_EQ(sawShortOrLongGap, c.crossesDst);
  }
}

}  // namespace
}  // namespace Pebblix::Engagement
