// TextSystem: the fonts and the rendered-text cache that every Text component shares. Fonts are
// packaged assets named "Fonts/<name>" (a .ttf, .otf or .ttc); each Text uses its own font first,
// then the fallback fonts, so a line mixing scripts finds a glyph for every character. A font
// that is missing is left out of the chains with one warning. Main thread only.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/text/font_library.h"
#include "engine/text/text_renderer.h"

namespace Engine {

class TextSystem {
 public:
  static constexpr const char* kFontFolder = "Fonts/";

  static TextSystem& Instance();
  TextSystem(const TextSystem&) = delete;
  TextSystem& operator=(const TextSystem&) = delete;

  TextRenderer& Renderer() { return renderer; }
  FontLibrary& Fonts() { return fonts; }

  // A font by name ("Andika-Regular" or "Fonts/Andika-Regular"); kNoFont when missing.
  FontId FontByName(const std::string& name);
  // `primary`, then the fallbacks, without duplicates or missing fonts.
  std::vector<FontId> FontChain(const std::string& primary);

  // Latin and Cyrillic, Han, kana and Hangul, then Arabic by default.
  void SetFallbackFonts(std::vector<std::string> names) { fallbacks = std::move(names); }
  const std::vector<std::string>& FallbackFonts() const { return fallbacks; }

 private:
  TextSystem();

  FontLibrary fonts;
  TextRenderer renderer;
  std::vector<std::string> fallbacks;
  std::string cachedRoot;  // the asset folder the name cache belongs to
  std::map<std::string, FontId> byName;
  std::set<std::string> warned;
};

}  // namespace Engine
