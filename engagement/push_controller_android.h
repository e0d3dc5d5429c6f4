// PushController_Android: the reminder strategy over the device set's LocalNotifications (the
// phone's notification service there, notify-send on the desktop). It ignores every request until
// Initialize has run, so a user who never allowed notifications is never scheduled or cancelled.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engagement/push_controller.h"
#include "engine/core/component.h"
#include "engine/platform/services/notifications.h"

namespace Pebblix::Engagement {

class PushController_Android : public Engine::Component, public IPushController {
 public:
  static constexpr const char* kChannelSuffix = ".notificationChannel";
  static constexpr const char* kSmallIcon = "icon_0";
  static constexpr const char* kLargeIcon = "icon_1";

  bool initialized = false;
  int counter = 0;

  static Engine::Platform::NotificationChannel Channel();
  // The packaged pictures behind the two icon names.
  static std::vector<std::string> IconAssets();

  void Initialize() override;
  void CancelScheduledTasks() override;
  void CreateLocalPush(const std::string& alertAction, const std::string& alertBody, const std::string& soundName,
                       Engine::Platform::LocalTime fireDate) override;
  void PresentLocalNotificationNow(const std::string& alertAction, const std::string& alertBody,
                                   const std::string& soundName) override;

 private:
  // The current device set's service; none in tests without device services.
  static Engine::Platform::LocalNotifications* Service();
};

}  // namespace Pebblix::Engagement
