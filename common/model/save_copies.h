// Stamped copies of a save file kept beside it: "<file><tag><YYYYMMDD-HHMMSS>" in UTC, with
// "-2", "-3"… when that name is taken. A copy is never replaced; only the oldest ones beyond the
// cap are removed.
#pragma once
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace Common::Model {

// Copies `source` to a stamped name after `file`; the copy's path, or empty when it could not be
// made (logged).
std::filesystem::path KeepStampedCopy(const std::filesystem::path& source, const std::filesystem::path& file,
                                      const std::string& tag, std::size_t cap, std::time_t now);
// The copies made for `file` and `tag`, oldest first.
std::vector<std::filesystem::path> StampedCopies(const std::filesystem::path& file, const std::string& tag);

}  // namespace Common::Model
