// DesktopNotifications: the schedule lives in the data folder (notifications.json) and fires from
// Poll() while the app runs in the background; the desktop has no service that would wake a closed
// app. A notification that comes due while the app is in the foreground is dropped, not queued.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "engine/platform/services/notification_schedule.h"
#include "engine/platform/services/notifications.h"
#include "engine/platform/services/notify_send_presenter.h"

namespace Engine::Platform {

class DesktopNotifications final : public LocalNotifications {
 public:
  using ClockFunction = std::function<LocalTime()>;
  static constexpr const char* kFileName = "notifications.json";
  static constexpr std::size_t kMaxScheduled = 500;

  DesktopNotifications(std::filesystem::path dataFolder,
                       std::unique_ptr<NotificationPresenter> presenter,
                       ClockFunction clock = LocalNow);
  ~DesktopNotifications() override;  // writes pending changes

  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const Notification& notification) override;
  int ShowNow(const Notification& notification) override;
  void CancelAllScheduled() override;
  void CancelAllShown() override;
  std::vector<ScheduledNotification> Scheduled() const override { return schedule.entries; }
  void SetForeground(bool value) override;
  void SetShowWhileForeground(bool allowed) override { showWhileForeground = allowed; }
  void Poll() override;
  void Flush() override { Write(true); }

 private:
  const NotificationChannel* Channel(const std::string& id) const;
  void Present(const Notification& notification);
  void Changed();
  void Write(bool evenAfterFailure);

  std::filesystem::path file;
  std::unique_ptr<NotificationPresenter> presenter;
  ClockFunction clock;
  std::map<std::string, NotificationChannel> channels;
  NotificationSchedule schedule;
  bool foreground = true;
  bool showWhileForeground = false;
  bool dirty = false;
  bool writeFailed = false;  // no retry every frame; the next change or Flush tries again
};

}  // namespace Engine::Platform
