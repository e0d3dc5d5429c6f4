/*
 * Follows a photo from an arbitrary name to a JPEG on disk. Tables check the two pure steps,
 * cleaning a file name and choosing the pictures folder. The gallery tests then save small solid
 * images into a temporary folder and look at the resulting paths, sizes and pixels. Save hands
 * back no result itself: the completion runs in a later Poll, for failures as well as successes.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/services/desktop_photo_gallery.h"
#include "engine/testing/temp_folder.h"

namespace Engine::Platform {
namespace {

using Engine::Testing::TempFolder;

// Builds an opaque image with four bytes per pixel, so 4 by 4 gives 64 bytes, the size a valid
// image must have.
RgbaImage Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  RgbaImage image{w, h, {}};
  for (int i = 0; i < w * h; ++i) image.pixels.insert(image.pixels.end(), {r, g, b, 255});
  return image;
}

TEST(SafeFileNameTest, UntrustedNamesBecomeOneHarmlessComponent) {
  struct Case {
    const char* input;
    const char* expected;
  };
  // Separators, control characters and reserved punctuation each become one underscore, as do
  // leading dots. So "../../etc/passwd" first reads ".._.._etc_passwd", and its two leading dots
  // then turn into "__". Trailing dots and spaces are dropped, and a name with nothing left gives
  // the fallback.
  const Case cases[] = {
      {"HomeDecoration_2021-03-04T05:06:07.jpg", "HomeDecoration_2021-03-04T05_06_07.jpg"},
      {"a/b\\c", "a_b_c"},
      {"../../etc/passwd", "___.._etc_passwd"},
      {"..", "fallback"},
      {".", "fallback"},
      {"", "fallback"},
      {"   ", "fallback"},
      {".hidden", "_hidden"},
      {"tab\there\nnew", "tab_here_new"},
      {"Фото дома", "Фото дома"},
      {"name. . ", "name"},
      {"what?<is>|\"this\"*", "what__is___this__"},
  };
  for (const Case& c : cases) EXPECT_EQ(SafeFileName(c.input, "fallback"), c.expected) << c.input;

  // The first Ж fills bytes 199 and 200 and stays. The second would pass the limit and is dropped
  // whole, so the cut never leaves half a character.
  std::string longName(198, 'a');
  longName += "Ж";  // two bytes, straddling the 200-byte limit
  longName += "Ж";
  std::string cut = SafeFileName(longName, "x");
  EXPECT_EQ(cut, std::string(198, 'a') + "Ж");
}

TEST(PicturesFolderTest, EnvironmentThenUserDirsThenHome) {
  struct Case {
    PicturesLookup lookup;
    const char* expected;
  };
  // Each lookup holds the environment value, the home folder and the text of the user-dirs file,
  // tried in that order. A relative environment value is skipped, and an unquoted or relative file
  // entry falls through to Pictures under home. Without a home the result is empty, even when the
  // file has a $HOME entry.
  const Case cases[] = {
      {{"/media/photos", "/home/kid", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"}, "/media/photos"},
      {{"relative/path", "/home/kid", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"}, "/home/kid/Bilder"},
      {{"", "/home/kid", "# comment\nXDG_MUSIC_DIR=\"$HOME/Music\"\n  XDG_PICTURES_DIR=\"/srv/pics\"\n"},
       "/srv/pics"},
      {{"", "/home/kid", "XDG_PICTURES_DIR=$HOME/unquoted\n"}, "/home/kid/Pictures"},
      {{"", "/home/kid", "XDG_PICTURES_DIR=\"relative\"\n"}, "/home/kid/Pictures"},
      {{"", "/home/kid", ""}, "/home/kid/Pictures"},
      {{"", "", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PicturesFolderFrom(c.lookup), std::filesystem::path(c.expected)) << c.expected;
  }
}

class PhotoGalleryTest : public ::testing::Test {
 protected:
  // Saves and polls; returns the completion's error text.
  std::string SaveNow(RgbaImage image, const std::string& album, const std::string& name) {
    // A marker that differs from the empty text meaning success, so a completion that never ran
    // cannot pass for a good save.
    std::string error = "not called";
    gallery.Save(std::move(image), album, name, [&](const std::string& e) { error = e; });
    EXPECT_EQ(error, "not called") << "the completion waits for Poll";
    gallery.Poll();
    return error;
  }

  LogCapture log;
  TempFolder folder;
  // Built from `folder`, so it has to be declared after it. It is also destroyed before it.
  DesktopPhotoGallery gallery{folder.Path()};
};

TEST_F(PhotoGalleryTest, SavesAJpegUnderASafeNameAndNeverOverwrites) {
  const std::string name = "HomeDecoration_2021-03-04T05:06:07.jpg";
  // ASSERT rather than EXPECT, because file_size below throws when the file does not exist.
  ASSERT_EQ(SaveNow(Solid(32, 16, 200, 40, 40), "Brindle", name), "");
  const auto first = folder.Path() / "Brindle" / "HomeDecoration_2021-03-04T05_06_07.jpg";
  EXPECT_EQ(gallery.LastSaved(), first);
  auto firstSize = std::filesystem::file_size(first);

  // A different size and colour under the same name, so overwriting the first photo would show in
  // its file size. The counter goes before the extension: " (2)", then " (3)".
  ASSERT_EQ(SaveNow(Solid(8, 8, 0, 0, 255), "Brindle", name), "");
  const auto second = folder.Path() / "Brindle" / "HomeDecoration_2021-03-04T05_06_07 (2).jpg";
  EXPECT_EQ(gallery.LastSaved(), second);
  EXPECT_EQ(std::filesystem::file_size(first), firstSize) << "the first photo is untouched";
  ASSERT_EQ(SaveNow(Solid(8, 8, 0, 0, 255), "Brindle", name), "");
  EXPECT_EQ(gallery.LastSaved().filename(), "HomeDecoration_2021-03-04T05_06_07 (3).jpg");

  SDL_Surface* loaded = IMG_Load(first.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  EXPECT_EQ(loaded->w, 32);
  EXPECT_EQ(loaded->h, 16);
  // RGBA32 fixes the byte order as red, green, blue, alpha on every platform, so p[0] to p[2] can
  // be read directly.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* p = static_cast<const std::uint8_t*>(rgba->pixels);
  // JPEG is lossy, so the colours only have to come back within 12 steps of 200, 40, 40.
  EXPECT_NEAR(p[0], 200, 12);
  EXPECT_NEAR(p[1], 40, 12);
  EXPECT_NEAR(p[2], 40, 12);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
}

TEST_F(PhotoGalleryTest, HostileNamesStayInsideTheFolderAndGetTheExtension) {
  ASSERT_EQ(SaveNow(Solid(4, 4, 1, 2, 3), "../../outside", "../x"), "");
  // Both paths are resolved first, so a leftover ".." could not make an outside path look like an
  // inside one. The file must then lie exactly one folder below the root.
  auto saved = std::filesystem::weakly_canonical(gallery.LastSaved());
  auto root = std::filesystem::weakly_canonical(folder.Path());
  EXPECT_EQ(saved.parent_path().parent_path(), root);
  EXPECT_EQ(saved.extension(), ".jpg");
  // An empty album adds no subfolder and an empty name becomes "Photo", so the file lands directly
  // in the root.
  ASSERT_EQ(SaveNow(Solid(4, 4, 1, 2, 3), "", ""), "");
  EXPECT_EQ(gallery.LastSaved(), folder.Path() / "Photo.jpg");
}

TEST_F(PhotoGalleryTest, FailuresReportAnErrorText) {
  RgbaImage wrongSize = Solid(4, 4, 0, 0, 0);
  // Leaves 63 bytes where a 4 by 4 image needs 64.
  wrongSize.pixels.pop_back();
  EXPECT_EQ(SaveNow(wrongSize, "a", "b.jpg"), "invalid image");
  EXPECT_EQ(SaveNow(RgbaImage{0, 0, {}}, "a", "b.jpg"), "invalid image");
  // A file where the pictures folder should be: no folder can be made, even by root.
  std::ofstream(folder.Path() / "not-a-folder") << "x";
  DesktopPhotoGallery blocked{folder.Path() / "not-a-folder"};
  std::string error = "not called";
  blocked.Save(Solid(2, 2, 0, 0, 0), "album", "x.jpg", [&](const std::string& e) { error = e; });
  blocked.Poll();
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
  // An empty path stands for no pictures folder at all. `error` still holds the "cannot create"
  // text from before, so the exact match below also proves that this completion ran.
  DesktopPhotoGallery nowhere{std::filesystem::path()};
  nowhere.Save(Solid(2, 2, 0, 0, 0), "album", "x.jpg", [&](const std::string& e) { error = e; });
  nowhere.Poll();
  EXPECT_EQ(error, "no pictures folder");
}

}  // namespace
}  // namespace Engine::Platform
