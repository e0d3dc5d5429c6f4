// PushManager: while the app is in the background, 60 reminders wait on the device, one every three
// days at the hour the app was left (never in the night), each a random localized teaser. Coming
// back cancels them. Nothing is planned until notifications were allowed ("IsAllowNotification").
// Created once, after the launch step that stores that preference, so the first run plans too.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "common/utils/persistent_singleton.h"
#include "engagement/push_controller.h"
#include "engine/platform/services/local_time.h"

namespace Pebblix::Engagement {

class PushManager : public Common::Utils::PersistentSingleton<PushManager> {
 public:
  static constexpr const char* kAllowKey = "IsAllowNotification";
  static constexpr int kReminderCount = 60;
  static constexpr int kDaysBetween = 3;
  static constexpr int kNightFrom = 21;  // first hour of the night
  static constexpr int kMorning = 9;     // night reminders move to this hour, minutes kept

  std::array<std::string, 17> pushBodies = MakeBodies();
  IPushController* strategy = nullptr;
  bool recreatePushNotifications = false;
  int notificationIndex = 0;
  std::function<void()> createShedulesPushNotificationsCallback;

  void StartSession();
  void CancelScheduledTasks();
  void CreateSchedulePushes();
  void AllowNotifications();
  void PresentLocalNotificationNow(const std::string& alertAction, const std::string& alertBody,
                                   const std::string& soundName);
  void CreateLocalPush(const std::string& alertAction, const std::string& alertBody, const std::string& soundName,
                       Engine::Platform::LocalTime fireDate);

  // The user's wall clock; tests set a fixed one (nullptr restores the real clock).
  static Engine::Platform::LocalTime Now();
  static void SetClock(std::function<Engine::Platform::LocalTime()> clock);
  // The hour rule alone: 21:00–23:59 moves to 9:mm next day, 0:00–8:59 to 9:mm the same day.
  static Engine::Platform::LocalTime NightCorrected(Engine::Platform::LocalTime when);

 protected:
  void OnCreate() override;
  void OnApplicationPause(bool paused) override;

 private:
  static std::array<std::string, 17> MakeBodies();
  void PlanReminder(int days);
};

}  // namespace Pebblix::Engagement
