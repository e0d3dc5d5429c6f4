#include "engine/platform/services/desktop_notifications.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Engine::Platform {

DesktopNotifications::DesktopNotifications(std::filesystem::path dataFolder,
                                           std::unique_ptr<NotificationPresenter> presenter_,
                                           ClockFunction clock_)
    // Without a data folder the schedule lives in memory only, never in the working directory.
    : file(dataFolder.empty() ? std::filesystem::path() : std::move(dataFolder) / kFileName),
      presenter(std::move(presenter_)),
      clock(clock_ ? std::move(clock_) : ClockFunction(LocalNow)),
      schedule(NotificationSchedule::Load(file)) {}

DesktopNotifications::~DesktopNotifications() { Flush(); }

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
  if (channel.id.empty()) {
    Log::Warning("Notifications: a channel needs an id");
    return;
  }
  channels[channel.id] = channel;
}

const NotificationChannel* DesktopNotifications::Channel(const std::string& id) const {
  auto it = channels.find(id);
  return it == channels.end() ? nullptr : &it->second;
}

int DesktopNotifications::Schedule(const Notification& notification) {
  if (!Channel(notification.channelId)) {
    Log::Warning("Notifications: unknown channel \"" + notification.channelId + "\"");
    return 0;
  }
  if (schedule.entries.size() >= kMaxScheduled) {
    Log::Warning("Notifications: too many scheduled; refused \"" + notification.title + "\"");
    return 0;
  }
  int id = schedule.nextId++;
  schedule.entries.push_back({id, notification});
  Changed();
  return id;
}

int DesktopNotifications::ShowNow(const Notification& notification) {
  if (!Channel(notification.channelId)) {
    Log::Warning("Notifications: unknown channel \"" + notification.channelId + "\"");
    return 0;
  }
  int id = schedule.nextId++;
  Changed();
  Present(notification);
  return id;
}

void DesktopNotifications::Present(const Notification& notification) {
  const NotificationChannel* channel = Channel(notification.channelId);
  int importance = channel ? channel->importance : NotificationChannel{}.importance;
  if (presenter) {
    presenter->Show(notification.title, notification.text, importance);
  } else {
    Log::Info("Notification: " + notification.title + " - " + notification.text);
  }
}

void DesktopNotifications::CancelAllScheduled() {
  if (schedule.entries.empty()) return;
  schedule.entries.clear();
  Changed();
}

void DesktopNotifications::CancelAllShown() {
  if (presenter) presenter->CloseAll();
}

void DesktopNotifications::SetForeground(bool value) {
  foreground = value;
  // Going to the background is when a closed app would lose unsaved changes.
  if (!foreground) Flush();
}

void DesktopNotifications::Poll() {
  if (schedule.entries.empty()) {
    Write(false);
    return;
  }
  LocalTime now = clock();
  std::vector<ScheduledNotification> due;
  std::erase_if(schedule.entries, [&](const ScheduledNotification& e) {
    if (e.notification.fireTime > now) return false;
    due.push_back(e);
    return true;
  });
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    return a.notification.fireTime < b.notification.fireTime;
  });
  if (!due.empty()) Changed();
  for (const auto& e : due) {
    if (foreground && !showWhileForeground) {
      Log::Info("Notifications: \"" + e.notification.title + "\" came due in the foreground; dropped");
      continue;
    }
    Present(e.notification);
  }
  Write(false);
}

void DesktopNotifications::Changed() {
  dirty = true;
  writeFailed = false;
}

void DesktopNotifications::Write(bool evenAfterFailure) {
  if (!dirty || (writeFailed && !evenAfterFailure) || file.empty()) return;
  writeFailed = !schedule.Save(file);
  dirty = writeFailed;
}

}  // namespace Engine::Platform
