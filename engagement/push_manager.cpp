/*
 * Plans a batch of local reminders when the app is paused and clears waiting ones on both pause
 * and resume. OnCreate adds the controller component first, because the session and the forwarding
 * methods work through the strategy pointer and skip their work while it is null. StartSession
 * initialises the controller if the stored preference is 1, and AllowNotifications writes that
 * preference before calling it. CreateSchedulePushes walks the reminder index, PlanReminder turns
 * a day offset into a text and a local time, and CreateLocalPush hands the result to the strategy.
 */
#include "engagement/push_manager.h"

#include <chrono>

#include "common/localization/localization.h"
#include "engagement/push_controller_android.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/core/preferences.h"

namespace Pebblix::Engagement {
namespace {

// A function-local static is built on first use, so the override does not depend on initialisation
// order. An empty function selects the real clock in Now.
std::function<Engine::Platform::LocalTime()>& Clock() {
  static std::function<Engine::Platform::LocalTime()> clock;
  return clock;
}

}  // namespace

std::array<std::string, 17> PushManager::MakeBodies() {
  std::array<std::string, 17> bodies;
  // The array index starts at 0 but the key numbers at 1, so the stems run from interesting.1 to
  // interesting.17.
  for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i] = "interesting." + std::to_string(i + 1);
  return bodies;
}

Engine::Platform::LocalTime PushManager::Now() {
  return Clock() ? Clock()() : Engine::Platform::LocalNow();
}

void PushManager::SetClock(std::function<Engine::Platform::LocalTime()> clock) { Clock() = std::move(clock); }

// Adding whole hours keeps the minutes: 22:40 gets 24 + 9 - 22 = 11 hours and becomes 9:40 the
// next day, while 3:15 gets 6 hours and becomes 9:15 the same day.
Engine::Platform::LocalTime PushManager::NightCorrected(Engine::Platform::LocalTime when) {
  using namespace std::chrono;
  auto day = floor<days>(when);
  int hour = static_cast<int>(duration_cast<hours>(when - day).count());
  // Wall-clock arithmetic on local time: a daylight-saving change cannot move the hour.
  if (hour >= kNightFrom) return when + hours(24 + kMorning - hour);
  if (hour < kMorning) return when + hours(kMorning - hour);
  return when;
}

// The cancel comes last because the controller ignores requests until it is initialised, which
// StartSession may just have done. Reminders left by an earlier run are cleared this way.
void PushManager::OnCreate() {
  // No vendor push SDK on this platform: there are no arrival events to log.
  strategy = GetNode()->AddComponent<PushController_Android>();
  Engine::Log::Info("PushManager::OnCreate ");
  StartSession();
  CancelScheduledTasks();
}

void PushManager::OnApplicationPause(bool paused) {
  // Cancelling before planning makes a new batch replace the old one, so repeated pauses do not
  // pile up reminders.
  CancelScheduledTasks();
  if (paused) CreateSchedulePushes();
}

void PushManager::StartSession() {
  if (!strategy) {
    Engine::Log::Warning("PushManager::StartSession. Create Strategy before start session");
    return;
  }
  int allowed = Engine::Preferences::GetInt(kAllowKey, 0);
  Engine::Log::Info("PushManager::StartSession is Notification Allowed: " + std::to_string(allowed));
  if (allowed == 1) strategy->Initialize();
}

void PushManager::CancelScheduledTasks() {
  Engine::Log::Info("PushManager.CancelScheduledTasks()");
  if (strategy) strategy->CancelScheduledTasks();
}

void PushManager::AllowNotifications() {
  // Any stored value other than 0 counts as settled, so a repeated call neither writes nor
  // initialises again.
  if (Engine::Preferences::GetInt(kAllowKey, 0) != 0) return;
  Engine::Preferences::SetInt(kAllowKey, 1);
  StartSession();
}

void PushManager::CreateSchedulePushes() {
  recreatePushNotifications = true;
  Engine::Log::Info(std::string("PushManager::CreateSchedulePushes ") + (recreatePushNotifications ? "True" : "False"));
  notificationIndex = 0;
  while (recreatePushNotifications && notificationIndex < kReminderCount) {
    // Index 0 plans day 3, index 1 day 6 and the last index, 59, day 180.
    PlanReminder(notificationIndex * kDaysBetween + kDaysBetween);
    ++notificationIndex;
    if (notificationIndex == kReminderCount) {
      // The flag is cleared before the callback runs, so the callback already sees the batch as
      // finished.
      recreatePushNotifications = false;
      if (createShedulesPushNotificationsCallback) createShedulesPushNotificationsCallback();
      Engine::Log::Info(std::string("PushManager::PlanningPushesWorker Already Finished ") +
                        (recreatePushNotifications ? "True" : "False"));
    }
  }
}

void PushManager::PlanReminder(int days) {
  Engine::Platform::LocalTime now = Now();
  // The size is passed as the upper bound, so the index is valid as long as Range excludes that
  // bound.
  const std::string& stem = pushBodies[Engine::Random::Global().Range(0, static_cast<int>(pushBodies.size()))];
  std::string title = Common::Localization::Localization::GetValue(stem + ".title");
  std::string body = Common::Localization::Localization::GetValue(stem + ".body");
  if (days <= 0) return;
  // Calendar days on the wall clock, not 24-hour steps of real time.
  Engine::Platform::LocalTime when = NightCorrected(now + std::chrono::days(days));
  // An empty title or body drops this reminder while the caller's loop goes on, so a batch can
  // hold fewer than 60.
  if (!title.empty() && !body.empty()) CreateLocalPush(title, body, "", when);
}

void PushManager::PresentLocalNotificationNow(const std::string& alertAction, const std::string& alertBody,
                                              const std::string& soundName) {
  Engine::Log::Info(std::string("PushManager::PresentLocalNotificationNow ") +
                    (recreatePushNotifications ? "True" : "False"));
  if (strategy) strategy->PresentLocalNotificationNow(alertAction, alertBody, soundName);
}

void PushManager::CreateLocalPush(const std::string& alertAction, const std::string& alertBody,
                                  const std::string& soundName, Engine::Platform::LocalTime fireDate) {
  // fireDate is already the user's local time; converting it again would shift it by the zone.
  if (strategy) strategy->CreateLocalPush(alertAction, alertBody, soundName, fireDate);
}

}  // namespace Pebblix::Engagement
