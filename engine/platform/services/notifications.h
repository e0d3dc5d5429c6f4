// LocalNotifications: reminders the device shows outside the app — scheduled for a local date-time
// or shown now, on a channel registered first. Main thread only. A notification on a channel that
// was never registered is refused (id 0), as the phones do.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/services/local_time.h"

namespace Engine::Platform {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // 0 (none) to 4 (high), as on phones
  bool lights = false;
  bool vibration = false;
  bool badge = true;
};

struct Notification {
  std::string channelId;
  std::string title;
  std::string text;
  LocalTime fireTime{};  // ignored by ShowNow
  std::string smallIcon;  // picture names; the desktop shows neither
  std::string largeIcon;
  std::optional<std::uint32_t> accentColour;  // 0xRRGGBB
};

struct ScheduledNotification {
  int id = 0;
  Notification notification;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;

  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Returns the new notification's id, or 0 when refused.
  virtual int Schedule(const Notification& notification) = 0;
  virtual int ShowNow(const Notification& notification) = 0;
  virtual void CancelAllScheduled() = 0;
  virtual void CancelAllShown() = 0;
  virtual std::vector<ScheduledNotification> Scheduled() const = 0;

  // The app reports pause and resume; while in the foreground nothing fires unless allowed.
  virtual void SetForeground(bool foreground) = 0;
  virtual void SetShowWhileForeground(bool allowed) = 0;
  // Fires what is due and writes pending changes; call once per frame.
  virtual void Poll() = 0;
  // Writes pending changes now (the OS is about to end the app).
  virtual void Flush() = 0;
};

}  // namespace Engine::Platform
