// The packaged assets as a tree of links in a scratch folder, for the tests of damaged or missing
// assets: some files left out, one replaced by a fixture. The catalog reads from the tree after
// Use() until Restore() (or the end of the object).
#pragma once
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "engine/platform/core/asset_catalog.h"

namespace Pebblix::Minigames::Testing {

class AssetLinks {
 public:
  ~AssetLinks() { Restore(); }

  // Links every packaged file below `folder`/assets but for those `leftOut` names (by path
  // relative to the asset root).
  template <class LeftOut>
  void Link(const std::filesystem::path& folder, LeftOut leftOut) {
    namespace fs = std::filesystem;
    if (original.empty()) original = Engine::AssetCatalog::Instance().Root();
    scratch = folder / "assets";
    fs::remove_all(scratch);
    for (const auto& entry : fs::recursive_directory_iterator(original)) {
      const fs::path relative = fs::relative(entry.path(), original);
      if (leftOut(relative)) continue;
      const fs::path target = scratch / relative;
      if (entry.is_directory()) {
        fs::create_directories(target);
      } else {
        fs::create_directories(target.parent_path());
        fs::create_symlink(fs::absolute(entry.path()), target);
      }
    }
  }
  // The file at `relative` replaced by `text`, or taken away when there is none.
  void Replace(const std::string& relative, const std::optional<std::string>& text) {
    std::filesystem::remove(scratch / relative);
    if (text) std::ofstream(scratch / relative) << *text;
  }
  void Use() {
    Engine::AssetCatalog::Instance().SetRoot(scratch);
    Engine::AssetCatalog::Instance().ClearCache();
  }
  void Restore() {
    if (!original.empty()) Engine::AssetCatalog::Instance().SetRoot(original);
    Engine::AssetCatalog::Instance().ClearCache();
    std::error_code ec;
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
    original.clear();
    scratch.clear();
  }

 private:
  std::filesystem::path original;
  std::filesystem::path scratch;
};

}  // namespace Pebblix::Minigames::Testing
