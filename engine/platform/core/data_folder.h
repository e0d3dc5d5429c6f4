// DataFolder: the per-user folder where the app keeps its files (preferences, the save file,
// schedules). By default the platform's folder for company "Brindle" and product "Pebblix";
// --data-dir and tests override it.
#pragma once
#include <filesystem>
#include <string>

namespace Engine {

class DataFolder {
 public:
  static constexpr const char* kCompany = "Brindle";
  static constexpr const char* kProduct = "Pebblix";

  // Created on first use; an empty path when no folder could be made (logged).
  static std::filesystem::path Path();
  static void SetOverride(const std::filesystem::path& folder);
  static void ClearOverride();
};

// Writes `bytes` to `target` so that a crash leaves either the old or the new file: a temporary
// file in the same folder is written, flushed to disk and renamed over the target.
bool WriteFileAtomically(const std::filesystem::path& target, const std::string& bytes);
// The whole file, or false when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& file, std::string& out);

}  // namespace Engine
