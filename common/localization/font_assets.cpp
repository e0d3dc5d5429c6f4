/*
 * Turns a resource path into a font or material asset if the asset catalog knows a file there with
 * a fitting extension. Otherwise it logs a warning and returns null, so callers must check the
 * pointer. No font data is read.
 */
#include "common/localization/font_assets.h"

#include "engine/core/log.h"
#include "engine/platform/core/asset_catalog.h"

namespace Common::Localization::detail {
namespace {
const std::vector<std::string> kFontExtensions = {".ttf", ".otf", ".ttc"};
const std::vector<std::string> kMaterialExtensions = {".json"};

// kind only words the warning, so that a missing font and a missing material can be told apart in
// the log.
bool Exists(const std::string& path, const std::vector<std::string>& extensions, const char* kind) {
  if (Engine::AssetCatalog::Instance().Exists(path, extensions)) return true;
  Engine::Log::Warning(std::string("Localization: missing ") + kind + " '" + path + "'");
  return false;
}
}  // namespace

std::shared_ptr<FontAsset> FindFont(const std::string& path) {
  if (!Exists(path, kFontExtensions, "font")) return nullptr;
  return std::make_shared<FontAsset>(FontAsset{path});
}

std::shared_ptr<FontMaterialAsset> FindFontMaterial(const std::string& path) {
  if (!Exists(path, kMaterialExtensions, "font material")) return nullptr;
  return std::make_shared<FontMaterialAsset>(FontMaterialAsset{path});
}

}  // namespace Common::Localization::detail
