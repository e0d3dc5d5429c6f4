// NotificationSchedule: the desktop's list of pending notifications and its file. The file is
// outside input: anything malformed is dropped with one warning, never trusted or thrown on.
// Saving writes a temporary file and renames it over the old one, so a crash never leaves half.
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

// Writes through a temporary file in the same folder, synced, then renamed over `file`.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& content);

}  // namespace Engine::Platform
