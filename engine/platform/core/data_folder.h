// DataFolder: the per-user folder where the app keeps its files (preferences, the save file,
// schedules). By default the platform's folder for company "Brindle" and product "Pebblix";
// --data-dir and tests override it.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

class DataFolder {
 public:
  static constexpr const char* kCompany = "Brindle";
  static constexpr const char* kProduct = "Pebblix";

  // Created on first use; an empty path when no folder could be made (logged). Callers never
  // fall back to the working directory: an empty path means nothing is read or written.
  static std::filesystem::path Path();
  // Why the last Path() came back empty (the OS reason); empty when it gave a folder.
  static std::string LastError();
  // Writes and removes a small probe file in `folder`: the OS reason it cannot be written
  // there, or empty when it can.
  static std::string WriteProbe(const std::filesystem::path& folder);
  static void SetOverride(const std::filesystem::path& folder);
  static void ClearOverride();
};

// Writes `bytes` to `target` so that a crash leaves either the old or the new file: a temporary
// file in the same folder is written, flushed to disk and renamed over the target. The temporary
// is named for its writer ("<target>.tmp-<pid>-<n>"), so two processes saving the same file at
// once never write into one temporary and rename a mix of both. With a
// `backup` path the replaced target is moved there first, so it survives as the previous
// version. `error`, when given, receives what failed and the OS reason.
bool WriteFileAtomically(const std::filesystem::path& target, const std::string& bytes,
                         std::string* error = nullptr, const std::filesystem::path& backup = {});
// Removes the temporaries of `target` left by writers that are gone (a kill in the middle of a
// save), including the old single name "<target>.tmp"; a live process's temporary is kept.
// Returns the files removed.
std::vector<std::filesystem::path> RemoveStrayTemporaries(const std::filesystem::path& target);
// The whole file, or false when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& file, std::string& out);

}  // namespace Engine
