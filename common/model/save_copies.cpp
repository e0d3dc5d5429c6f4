/*
 * Makes time-stamped copies of a save file in that file's folder and removes the oldest ones past
 * a cap. KeepStampedCopy lists the existing copies through StampedCopies to choose a number,
 * copies the source, then lists them again to prune. CopyKey decides which file names count as
 * copies, so files with other names are neither counted nor removed.
 */
#include "common/model/save_copies.h"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "engine/core/log.h"

namespace Common::Model {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kStampLength = 15;  // YYYYMMDD-HHMMSS

// UTC with fixed-width fields makes the text order of stamps match their time order, whatever the
// local time zone does.
std::string Stamp(std::time_t now) {
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// Sorts copies by time, then by their number ("-10" after "-9"); false for other names.
bool CopyKey(const std::string& rest, std::tuple<std::string, int>& key) {
  if (rest.size() < kStampLength) return false;
  std::string stamp = rest.substr(0, kStampLength);
  if (stamp[8] != '-' || !std::all_of(stamp.begin(), stamp.begin() + 8, ::isdigit) ||
      !std::all_of(stamp.begin() + 9, stamp.end(), ::isdigit))
    return false;
  int number = 1;
  if (rest.size() > kStampLength) {
    if (rest[kStampLength] != '-') return false;
    const char* first = rest.data() + kStampLength + 1;
    const char* last = rest.data() + rest.size();
    auto [ptr, ec] = std::from_chars(first, last, number);
    // The digits must reach the end of the name: "-12" gives 12, while "-12x" or a bare "-" is
    // refused.
    if (ec != std::errc() || ptr != last || first == last) return false;
  }
  key = {stamp, number};
  return true;
}

}  // namespace

std::vector<fs::path> StampedCopies(const fs::path& file, const std::string& tag) {
  const std::string prefix = file.filename().string() + tag;
  std::vector<std::pair<std::tuple<std::string, int>, fs::path>> found;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), ec)) {
    std::string name = entry.path().filename().string();
    std::tuple<std::string, int> key;
    if (name.compare(0, prefix.size(), prefix) == 0 && CopyKey(name.substr(prefix.size()), key))
      found.emplace_back(key, entry.path());
  }
  std::sort(found.begin(), found.end());
  std::vector<fs::path> copies;
  for (auto& [key, path] : found) copies.push_back(path);
  return copies;
}

fs::path KeepStampedCopy(const fs::path& source, const fs::path& file, const std::string& tag, std::size_t cap,
                         std::time_t now) {
  const std::string stamp = Stamp(now);
  const std::string base = file.string() + tag + stamp;
  // After the newest copy of this second, even when older ones were pruned, so names keep their order.
  int number = 1;
  std::vector<fs::path> existing = StampedCopies(file, tag);
  const std::string prefix = file.filename().string() + tag;
  // With only the bare stamp of this second present the number becomes 2; with "-9" and "-10"
  // present it becomes 11.
  for (const fs::path& path : existing) {
    std::tuple<std::string, int> key;
    if (CopyKey(path.filename().string().substr(prefix.size()), key) && std::get<0>(key) == stamp)
      number = std::max(number, std::get<1>(key) + 1);
  }
  fs::path copy;
  std::error_code ec;
  for (int tries = 0; tries < 1000; ++tries, ++number) {
    fs::path candidate = number == 1 ? base : base + "-" + std::to_string(number);
    ec.clear();
    // Without overwrite the copy fails on an existing name, so an older copy is never lost.
    if (fs::copy_file(source, candidate, fs::copy_options::none, ec)) {
      copy = candidate;
      break;
    }
    // Only a taken name is worth trying the next number; another error, such as a missing source,
    // ends the loop at once.
    if (ec != std::errc::file_exists) break;
  }
  if (copy.empty()) {
    Engine::Log::Warning("ModelManager: cannot keep a copy of " + source.string() + ": " + ec.message());
    return {};
  }
  std::vector<fs::path> copies = StampedCopies(file, tag);
  // With 7 copies and a cap of 5, indexes 0 and 1 are removed, the two oldest. A failed removal is
  // ignored, since the new copy already exists.
  for (std::size_t i = 0; i + cap < copies.size(); ++i) fs::remove(copies[i], ec);
  return copy;
}

}  // namespace Common::Model
