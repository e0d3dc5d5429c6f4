// FontAsset and FontMaterialAsset: the substitute fonts and custom materials that localization
// registers by name. They name a packaged file that exists; loading one only checks that it is
// there, because the text component opens the font itself from the path.
#pragma once
#include <memory>
#include <string>

#include "common/resources/resource_loader.h"

namespace Common::Localization {

struct FontAsset {
  std::string path;
};

struct FontMaterialAsset {
  std::string path;
};

namespace detail {
std::shared_ptr<FontAsset> FindFont(const std::string& path);
std::shared_ptr<FontMaterialAsset> FindFontMaterial(const std::string& path);
}  // namespace detail

}  // namespace Common::Localization

namespace Common {

template <>
struct ResourceTraits<Localization::FontAsset> {
  static std::shared_ptr<Localization::FontAsset> Load(const std::string& path) {
    return Localization::detail::FindFont(path);
  }
};

template <>
struct ResourceTraits<Localization::FontMaterialAsset> {
  static std::shared_ptr<Localization::FontMaterialAsset> Load(const std::string& path) {
    return Localization::detail::FindFontMaterial(path);
  }
};

}  // namespace Common
