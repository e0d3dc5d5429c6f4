// FakeNotifications: remembers channels, the schedule and what was shown; nothing fires by itself.
#pragma once
#include <map>

#include "engine/platform/services/notifications.h"

namespace Engine::Platform {

// Stores what it is given in public fields so that a test can inspect them directly. Scheduling
// and showing both require a channel registered beforehand, and both draw ids from one counter.
class FakeNotifications final : public LocalNotifications {
 public:
  void RegisterChannel(const NotificationChannel& channel) override { channels[channel.id] = channel; }
  int Schedule(const Notification& n) override {
    // Ids start at 1, so 0 unambiguously means the notification was refused, and nothing is
    // recorded.
    if (!channels.count(n.channelId)) return 0;
    scheduled.push_back({nextId, n});
    // Returns the id just stored, then advances; cancelling never resets the counter, so ids
    // aren't reused.
    return nextId++;
  }
  int ShowNow(const Notification& n) override {
    if (!channels.count(n.channelId)) return 0;
    shown.push_back({nextId, n});
    return nextId++;
  }
  void CancelAllScheduled() override {
    scheduled.clear();
    // Counts the call even when the list was already empty.
    ++cancelScheduledCalls;
  }
  void CancelAllShown() override {
    shown.clear();
    ++cancelShownCalls;
  }
  std::vector<ScheduledNotification> Scheduled() const override { return scheduled; }
  void SetForeground(bool value) override { foreground = value; }
  void SetShowWhileForeground(bool allowed) override { showWhileForeground = allowed; }
  void Poll() override {}
  void Flush() override { ++flushes; }

  std::map<std::string, NotificationChannel> channels;
  std::vector<ScheduledNotification> scheduled;
  std::vector<ScheduledNotification> shown;
  int cancelScheduledCalls = 0;
  int cancelShownCalls = 0;
  bool foreground = true;
  bool showWhileForeground = false;
  int flushes = 0;

 private:
  int nextId = 1;
};

}  // namespace Engine::Platform
