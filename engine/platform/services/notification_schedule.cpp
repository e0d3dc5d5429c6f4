/*
 * Turns the list of scheduled notifications into JSON and back, and keeps it in a file. Load
 * checks that the file exists and is not too large, then hands its text to FromJson, which checks
 * root, version and list before ReadEntry judges the entries one by one. A bad root gives an empty
 * schedule, while a bad entry costs just itself. Save writes what ToJson builds, so a key added
 * there must also be read back here.
 */
#include "engine/platform/services/notification_schedule.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/core/data_folder.h"

namespace Engine::Platform {
namespace {

constexpr int kVersion = 1;
// 4u << 20 is 4 MiB; a larger file is refused before its content is read into memory.
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

using Json = nlohmann::json;

// Fills `out` as the checks go along, so after a false return it may be half filled and the caller
// must discard it.
bool ReadEntry(const Json& e, ScheduledNotification& out) {
  if (!e.is_object()) return false;
  auto text = [&](const char* key, std::string& to) {
    auto it = e.find(key);
    if (it == e.end() || !it->is_string()) return false;
    to = it->get<std::string>();
    return true;
  };
  auto id = e.find("id");
  if (id == e.end() || !id->is_number_integer()) return false;
  auto value = id->get<std::int64_t>();
  // The largest int itself is refused too, so FromJson can compute maxId + 1 without overflow.
  if (value <= 0 || value >= std::numeric_limits<int>::max()) return false;
  out.id = static_cast<int>(value);
  std::string when;
  if (!text("channel", out.notification.channelId) || !text("title", out.notification.title) ||
      !text("text", out.notification.text) || !text("fireTime", when)) {
    return false;
  }
  auto time = ParseLocalTime(when);
  if (!time) return false;
  out.notification.fireTime = *time;
  // Icons came later: files without them stay valid.
  text("smallIcon", out.notification.smallIcon);
  text("largeIcon", out.notification.largeIcon);
  auto accent = e.find("accent");
  if (accent != e.end() && accent->is_number_unsigned()) {
    // Keeps the low 24 bits, so 0xFF102030 becomes 0x102030. A missing, negative or non-integer
    // accent leaves the colour unset and the entry valid.
    out.notification.accentColour = static_cast<std::uint32_t>(accent->get<std::uint64_t>() & 0xffffffu);
  }
  return true;
}

}  // namespace

NotificationSchedule NotificationSchedule::FromJson(const std::string& text) {
  NotificationSchedule schedule;
  try {
    // With exceptions switched off, malformed JSON comes back as a discarded value, which the next
    // check catches; the catch below is for what else may throw.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
      Log::Warning("Notifications: the schedule file is not valid; starting with none scheduled");
      return {};
    }
    auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer() || version->get<int>() != kVersion) {
      Log::Warning("Notifications: unknown schedule version; starting with none scheduled");
      return {};
    }
    auto list = root.find("scheduled");
    if (list == root.end() || !list->is_array()) {
      Log::Warning("Notifications: the schedule file has no list; starting with none scheduled");
      return {};
    }
    int dropped = 0;
    int maxId = 0;
    for (const Json& e : *list) {
      ScheduledNotification entry;
      bool valid = ReadEntry(e, entry);
      // On a duplicate id the first entry wins and the later one counts as dropped.
      for (const auto& kept : schedule.entries) valid = valid && kept.id != entry.id;
      if (!valid) {
        ++dropped;
        continue;
      }
      maxId = std::max(maxId, entry.id);
      schedule.entries.push_back(std::move(entry));
    }
    if (dropped > 0) {
      Log::Warning("Notifications: dropped " + std::to_string(dropped) +
                   " malformed entries of the schedule file");
    }
    auto next = root.find("nextId");
    // Kept ids 3 and 7 with a stored nextId of 5 give max(5, 8) = 8. A missing or out-of-range
    // nextId counts as 1.
    int stored = 1;
    if (next != root.end() && next->is_number_integer()) {
      auto v = next->get<std::int64_t>();
      if (v > 0 && v < std::numeric_limits<int>::max()) stored = static_cast<int>(v);
    }
    // Ids must never repeat, whatever the file claims.
    schedule.nextId = std::max(stored, maxId + 1);
  } catch (const std::exception& error) {
    Log::Warning(std::string("Notifications: unreadable schedule file: ") + error.what());
    return {};
  }
  return schedule;
}

std::string NotificationSchedule::ToJson() const {
  Json list = Json::array();
  for (const auto& e : entries) {
    Json entry = {{"id", e.id},
                  {"channel", e.notification.channelId},
                  {"title", e.notification.title},
                  {"text", e.notification.text},
                  {"fireTime", FormatLocalTime(e.notification.fireTime)}};
    // Unset optional fields get no key at all; ReadEntry accepts their absence.
    if (!e.notification.smallIcon.empty()) entry["smallIcon"] = e.notification.smallIcon;
    if (!e.notification.largeIcon.empty()) entry["largeIcon"] = e.notification.largeIcon;
    if (e.notification.accentColour) entry["accent"] = *e.notification.accentColour;
    list.push_back(std::move(entry));
  }
  Json root = {{"version", kVersion}, {"nextId", nextId}, {"scheduled", std::move(list)}};
  // Replace, not throw, on text that is not valid UTF-8.
  return root.dump(2, ' ', false, Json::error_handler_t::replace);
}

NotificationSchedule NotificationSchedule::Load(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return {};
  auto size = std::filesystem::file_size(file, error);
  if (error || size > kMaxFileBytes) {
    Log::Warning("Notifications: the schedule file is unreadable or too large; starting with none");
    return {};
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    Log::Warning("Notifications: could not read " + file.string());
    return {};
  }
  return FromJson(text.str());
}

bool NotificationSchedule::Save(const std::filesystem::path& file) const {
  std::error_code error;
  // The folder may not exist at the first save. Passing `error` picks the overload that reports
  // failure without throwing.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  return WriteFileAtomically(file, ToJson());
}

}  // namespace Engine::Platform
