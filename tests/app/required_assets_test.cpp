/*
 * Looks up each path from RequiredAssets in the packaged folder that PEBBLIX_ASSETS names, and is
 * skipped when that variable is unset or empty.
 */
#include "app/required_assets.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/scene_table.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/core/asset_catalog.h"

namespace Pebblix {
namespace {

TEST(RequiredAssetsTest, EveryAssetTheAppCanAskForIsPackaged) {
  const char* root = std::getenv("PEBBLIX_ASSETS");
  if (!root || !*root) GTEST_SKIP() << "PEBBLIX_ASSETS names no packaged asset folder";
  Engine::AssetCatalog::Instance().SetRoot(root);
  RegisterScenes();
  std::vector<std::string> paths = RequiredAssets();
  // Guards against a nearly empty list, with which the loop would pass without checking much.
  EXPECT_GT(paths.size(), 20u);
  for (const std::string& path : paths) {
    EXPECT_TRUE(Engine::AssetCatalog::Instance().Exists(path, Engine::AssetCatalog::AllExtensions()))
        << "missing asset: " << path;
  }
  // The registry is shared by the whole process, so the scenes are removed again.
  Engine::SceneRegistry::Clear();
}

}  // namespace
}  // namespace Pebblix
