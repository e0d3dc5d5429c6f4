// FontLibrary: opens font files (TTF, OTF, or one face of a TTC) once and keeps them open for its
// own lifetime, handing out small FontIds. Loading the same file and face again gives the same id.
// A file that cannot be used logs one warning and gives kNoFont (it is not tried again); every
// query on kNoFont answers "nothing". Main thread only: faces carry a current pixel size that
// layout and raster set.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;

namespace Engine {

using FontId = int;
inline constexpr FontId kNoFont = -1;

// Vertical metrics in pixels at one size; the descender is negative (below the baseline).
struct FontMetrics {
  float ascender = 0;
  float descender = 0;
  float lineGap = 0;
};

class FontLibrary {
 public:
  // Sizes are clamped to this range so that a bad value cannot ask for a giant raster.
  static constexpr float kMinPixelSize = 1;
  static constexpr float kMaxPixelSize = 1024;

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  FontId Load(const std::string& path, int faceIndex = 0);

  bool IsValid(FontId font) const;
  bool HasGlyph(FontId font, char32_t codePoint) const;
  std::string FamilyName(FontId font) const;
  FontMetrics Metrics(FontId font, float pixelSize);

  // For the layout and the rasteriser: the face and its shaper font set to `pixelSize`.
  // Both stay valid as long as the library; nullptr for kNoFont.
  FT_FaceRec_* FaceAt(FontId font, float pixelSize);
  hb_font_t* ShaperAt(FontId font, float pixelSize);
  FT_LibraryRec_* FreeType() const { return library; }

 private:
  struct Face;
  Face* Find(FontId font) const;
  Face* Sized(FontId font, float pixelSize);

  FT_LibraryRec_* library = nullptr;
  std::vector<std::unique_ptr<Face>> faces;
  // Failed loads are remembered as kNoFont so that a missing file warns once, not every frame.
  std::map<std::pair<std::string, int>, FontId> byPath;
};

}  // namespace Engine
