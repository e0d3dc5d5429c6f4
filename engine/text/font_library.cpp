/*
 * Owns FreeType faces, each with a HarfBuzz font on top, and addresses them by their index in one
 * list. Load opens a file and caches the outcome, good or bad. Queries look a face up through
 * Find, and those that need a size go through Sized, which resizes the shared face in place. A
 * pointer from FaceAt or ShaperAt therefore follows the latest size requested for that font, so
 * use it before asking for another.
 */
#include "engine/text/font_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/memory_accounts.h"

namespace Engine {

// Hinting is off for both shaping and raster: advances stay fractional and the same at every
// size, so a line measured for layout is exactly the line drawn.
constexpr int kLoadFlags = FT_LOAD_NO_HINTING;

struct FontLibrary::Face {
  FT_Face face = nullptr;
  hb_font_t* shaper = nullptr;
  // Zero means no size set yet; it lies below kMinPixelSize, so the first Sized call always sets
  // one.
  float size = 0;
  ~Face() {
    MemoryAccounts::Untrack(this);
    if (shaper) hb_font_destroy(shaper);  // releases its reference to the face
    if (face) FT_Done_Face(face);
  }
};

FontLibrary::FontLibrary() {
  if (FT_Init_FreeType(&library) != 0) {
    library = nullptr;
    Log::Error("FontLibrary: FreeType failed to start; no text will be drawn");
  }
}

FontLibrary::~FontLibrary() {
  // Faces go first: FT_Done_FreeType frees any that remain, and ~Face would then release them a
  // second time.
  faces.clear();
  if (library) FT_Done_FreeType(library);
}

FontId FontLibrary::Load(const std::string& path, int faceIndex) {
  auto key = std::make_pair(path, faceIndex);
  if (auto it = byPath.find(key); it != byPath.end()) return it->second;
  // Recorded as failed up front, so every early return below leaves that answer cached; success
  // overwrites it at the end.
  byPath[key] = kNoFont;

  std::error_code ec;
  if (!library) return kNoFont;
  if (faceIndex < 0) {
    Log::Warning("FontLibrary: bad face index " + std::to_string(faceIndex) + " for \"" + path + "\"");
    return kNoFont;
  }
  if (!std::filesystem::is_regular_file(path, ec)) {
    Log::Warning("FontLibrary: no font file \"" + path + "\" (face " + std::to_string(faceIndex) + ")");
    return kNoFont;
  }
  auto entry = std::make_unique<Face>();
  if (FT_New_Face(library, path.c_str(), faceIndex, &entry->face) != 0) {
    entry->face = nullptr;
    Log::Warning("FontLibrary: cannot open font \"" + path + "\" face " + std::to_string(faceIndex));
    return kNoFont;
  }
  if (!FT_IS_SCALABLE(entry->face)) {
    Log::Warning("FontLibrary: \"" + path + "\" is not a scalable font");
    return kNoFont;
  }
  // FreeType maps the file and reads it in as glyphs are needed; counted whole, as the worst case.
  std::uintmax_t fileBytes = std::filesystem::file_size(path, ec);
  MemoryAccounts::Track(MemoryAccounts::Kind::Fonts, entry.get(), ec ? 0 : static_cast<std::size_t>(fileBytes),
                        std::filesystem::path(path).filename().string());
  entry->shaper = hb_ft_font_create_referenced(entry->face);
  hb_ft_font_set_load_flags(entry->shaper, kLoadFlags);
  faces.push_back(std::move(entry));
  // Entries are never removed while the library lives, so an index stays a valid id.
  FontId id = static_cast<FontId>(faces.size() - 1);
  byPath[key] = id;
  return id;
}

FontLibrary::Face* FontLibrary::Find(FontId font) const {
  if (font < 0 || static_cast<std::size_t>(font) >= faces.size()) return nullptr;
  return faces[static_cast<std::size_t>(font)].get();
}

FontLibrary::Face* FontLibrary::Sized(FontId font, float pixelSize) {
  Face* f = Find(font);
  if (!f) return nullptr;
  // std::clamp would let NaN through, and NaN never equals the stored size. Infinity also becomes
  // the minimum, not the maximum.
  if (!std::isfinite(pixelSize)) pixelSize = kMinPixelSize;
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  if (f->size != pixelSize) {
    // FreeType takes 26.6 fixed point: 16.5 pixels become 1056. At 72 dpi one point is one pixel.
    FT_F26Dot6 size26 = static_cast<FT_F26Dot6>(std::lround(pixelSize * 64));
    if (FT_Set_Char_Size(f->face, 0, size26, 72, 72) != 0) return nullptr;
    // HarfBuzz keeps its own scale from the face and would go on shaping at the old size without
    // this call.
    hb_ft_font_changed(f->shaper);
    f->size = pixelSize;
  }
  return f;
}

bool FontLibrary::IsValid(FontId font) const { return Find(font) != nullptr; }

bool FontLibrary::HasGlyph(FontId font, char32_t codePoint) const {
  Face* f = Find(font);
  // Glyph index 0 is the font's missing-glyph entry.
  return f && FT_Get_Char_Index(f->face, static_cast<FT_ULong>(codePoint)) != 0;
}

std::string FontLibrary::FamilyName(FontId font) const {
  Face* f = Find(font);
  return f && f->face->family_name ? std::string(f->face->family_name) : std::string();
}

FontMetrics FontLibrary::Metrics(FontId font, float pixelSize) {
  Face* f = Sized(font, pixelSize);
  if (!f) return {};
  hb_font_extents_t extents{};
  hb_font_get_h_extents(f->shaper, &extents);
  return {extents.ascender / 64.0f, extents.descender / 64.0f, extents.line_gap / 64.0f};
}

FT_FaceRec_* FontLibrary::FaceAt(FontId font, float pixelSize) {
  Face* f = Sized(font, pixelSize);
  return f ? f->face : nullptr;
}

hb_font_t* FontLibrary::ShaperAt(FontId font, float pixelSize) {
  Face* f = Sized(font, pixelSize);
  return f ? f->shaper : nullptr;
}

}  // namespace Engine
