// NotificationSchedule: the desktop's list of pending notifications and its file. The file is
// outside input: anything malformed is dropped with one warning, never trusted or thrown on.
// Saving goes through WriteFileAtomically, so a crash never leaves half a file.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/services/notifications.h"

namespace Engine::Platform {

struct NotificationSchedule {
  int nextId = 1;
  std::vector<ScheduledNotification> entries;

  static NotificationSchedule FromJson(const std::string& text);
  std::string ToJson() const;

  // A missing file is an empty schedule without a warning.
  static NotificationSchedule Load(const std::filesystem::path& file);
  bool Save(const std::filesystem::path& file) const;
};

}  // namespace Engine::Platform
