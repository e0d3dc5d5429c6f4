// A fresh data folder for a test's app: a test never reads or writes the user's own progress and
// preferences, and tests running side by side never share one file.
#pragma once
#include <filesystem>

#include "engine/platform/core/data_folder.h"
#include "engine/testing/temp_folder.h"

namespace Engine::Testing {

class ScopedDataFolder {
 public:
  ScopedDataFolder() { DataFolder::SetOverride(folder.Path()); }
  ~ScopedDataFolder() { DataFolder::ClearOverride(); }
  ScopedDataFolder(const ScopedDataFolder&) = delete;
  ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;
  const std::filesystem::path& Path() const { return folder.Path(); }

 private:
  TempFolder folder;
};

}  // namespace Engine::Testing
