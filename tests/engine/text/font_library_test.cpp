// Opening fonts: once per file and face, and a bad file is a warning and kNoFont, never a crash.
#include "engine/text/font_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/text/text_renderer.h"
#include "text_test_fonts.h"

namespace Engine::TextTests {
namespace {

// The CJK path is loaded twice with different face indexes, so the id must depend on path and face
// together; one keyed on the path alone would hand the Japanese face to Korean text.
TEST(FontLibraryTest, SameFileAndFaceGiveTheSameId) {
  FontLibrary library;
  FontId a = library.Load(kAndikaPath);
  EXPECT_NE(a, kNoFont);
  EXPECT_EQ(library.Load(kAndikaPath), a);
  FontId japanese = library.Load(kCjkPath, 0), korean = library.Load(kCjkPath, 1);
  EXPECT_NE(japanese, korean);
  EXPECT_EQ(library.FamilyName(japanese), "Noto Sans CJK JP");
  EXPECT_EQ(library.FamilyName(korean), "Noto Sans CJK KR");
  EXPECT_TRUE(library.HasGlyph(a, U'Ж'));
  EXPECT_FALSE(library.HasGlyph(a, U'猫'));
  EXPECT_TRUE(library.HasGlyph(japanese, U'猫'));
}

TEST(FontLibraryTest, UnusableFilesWarnOnceAndGiveNoFont) {
  std::filesystem::path garbage = std::filesystem::temp_directory_path() / "pebblix-text-garbage.ttf";
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // first load reads them.
  std::ofstream(garbage) << "not a font at all";
  struct Case {
    const char* name;
    std::string path;
    int face;
  };
  const Case cases[] = {
      {"missing file", "/nonexistent/Fonts/Missing.ttf", 0},
      {"not a font", garbage.string(), 0},
      {"face past the end", kCjkPath, 99},
      {"negative face", kAndikaPath, -1},
      {"a folder", "/usr/share/fonts", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new library and log for each case start the count at zero. The second load must fail again
    // without a second warning, which needs the library to remember the failure.
    FontLibrary library;
    LogCapture log;
    EXPECT_EQ(library.Load(c.path, c.face), kNoFont);
    EXPECT_EQ(library.Load(c.path, c.face), kNoFont);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  }
  std::filesystem::remove(garbage);
}

TEST(FontLibraryTest, TextWithAMissingFontDrawsNothingAndDoesNotCrash) {
  FontLibrary library;
  LogCapture log;
  TextStyle style;
  // Three kinds of unusable id: the result of a failed load, kNoFont itself, and 42, which this
  // library never gave out. The capture starts earlier because the warning is expected from this
  // load, not from rendering.
  style.fonts = {library.Load("/nonexistent/Fonts/Missing.ttf"), kNoFont, 42};
  TextRenderer renderer(library);
  auto result = renderer.Render("مرحبا Hello 猫", style, {300, 100});
  EXPECT_TRUE(result->image.Empty());
  EXPECT_TRUE(result->layout.glyphs.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Missing.ttf"));
  EXPECT_FALSE(library.HasGlyph(kNoFont, U'a'));
  EXPECT_EQ(library.FaceAt(kNoFont, 32), nullptr);
}

}  // namespace
}  // namespace Engine::TextTests
