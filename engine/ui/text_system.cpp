#include "engine/ui/text_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/core/asset_catalog.h"

namespace Engine {

TextSystem& TextSystem::Instance() {
  static TextSystem system;
  return system;
}

// The asset pipeline keeps every localized text's characters in these faces
// (tools/assets/pipeline/fonts.py, FALLBACK_FONTS): change both together.
TextSystem::TextSystem()
    : renderer(fonts), fallbacks{"Andika-Regular", "NotoSansCJKjp-Regular", "NotoSansArabic-Regular"} {}

FontId TextSystem::FontByName(const std::string& name) {
  AssetCatalog& catalog = AssetCatalog::Instance();
  if (catalog.Root().string() != cachedRoot) {
    // Another asset folder (tests switch it): names may point at other files now.
    cachedRoot = catalog.Root().string();
    byName.clear();
  }
  if (auto it = byName.find(name); it != byName.end()) return it->second;
  std::string path = name.rfind(kFontFolder, 0) == 0 ? name : kFontFolder + name;
  FontId id = kNoFont;
  if (auto file = catalog.Resolve(path, {".ttf", ".otf", ".ttc"})) {
    id = fonts.Load(file->string());
  } else if (warned.insert(path).second) {
    Log::Warning("Text: no font '" + path + "'");
  }
  byName[name] = id;
  return id;
}

std::vector<FontId> TextSystem::FontChain(const std::string& primary) {
  std::vector<FontId> chain;
  auto add = [&](const std::string& name) {
    if (name.empty()) return;
    FontId id = FontByName(name);
    if (id != kNoFont && std::find(chain.begin(), chain.end(), id) == chain.end()) chain.push_back(id);
  };
  add(primary);
  for (const std::string& name : fallbacks) add(name);
  return chain;
}

}  // namespace Engine
