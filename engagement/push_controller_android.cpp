/*
 * Passes reminders to the Android notification service under a single channel. Initialize must
 * come first: it registers the channel, and until then cancelling and scheduling do nothing. The
 * service is fetched again through Service() for each operation, so a run without device services
 * simply schedules nothing. counter follows the successful schedules since the last cancel.
 */
#include "engagement/push_controller_android.h"

#include "engagement/push_manager.h"
#include "engine/platform/core/build_info.h"
#include "engine/platform/services/device_services.h"

namespace Pebblix::Engagement {

Engine::Platform::NotificationChannel PushController_Android::Channel() {
  Engine::Platform::NotificationChannel channel;
  // CreateLocalPush takes its channel id from here too, so scheduled notifications match the
  // registered channel.
  channel.id = Engine::BuildInfo::ProductName() + kChannelSuffix;
  channel.name = "Default Channel";
  channel.description = "Generic notifications";
  channel.importance = 4;
  channel.lights = true;
  channel.vibration = true;
  channel.badge = false;
  return channel;
}

std::vector<std::string> PushController_Android::IconAssets() {
  return {std::string("Textures/notifications/") + kSmallIcon, std::string("Textures/notifications/") + kLargeIcon};
}

Engine::Platform::LocalNotifications* PushController_Android::Service() {
  auto* services = Engine::Platform::DeviceServices::Current();
  return services ? services->notifications.get() : nullptr;
}

void PushController_Android::Initialize() {
  if (initialized) return;
  // Set even when there is no service, so later calls do not try the registration again.
  initialized = true;
  if (auto* service = Service()) service->RegisterChannel(Channel());
}

void PushController_Android::CancelScheduledTasks() {
  if (!initialized) return;
  if (auto* service = Service()) {
    service->CancelAllShown();
    service->CancelAllScheduled();
  }
  counter = 0;
}

void PushController_Android::CreateLocalPush(const std::string& alertAction, const std::string& alertBody,
                                             const std::string& /*soundName*/, Engine::Platform::LocalTime fireDate) {
  if (!initialized) return;
  auto* service = Service();
  if (!service) return;
  Engine::Platform::Notification notification;
  notification.channelId = Channel().id;
  notification.title = alertAction;
  notification.text = alertBody;
  notification.smallIcon = kSmallIcon;
  notification.largeIcon = kLargeIcon;
  notification.accentColour = 0x000000;
  notification.fireTime = fireDate;
  // A result of 0 is not counted as scheduled.
  if (service->Schedule(notification) != 0) ++counter;
}

void PushController_Android::PresentLocalNotificationNow(const std::string& alertAction, const std::string& alertBody,
                                                         const std::string& soundName) {
  // Immediate display is an ordinary schedule with the current time as fireDate, so the same
  // checks apply.
  CreateLocalPush(alertAction, alertBody, soundName, PushManager::Now());
}

}  // namespace Pebblix::Engagement
