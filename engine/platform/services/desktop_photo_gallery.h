// DesktopPhotoGallery: JPEG files in <pictures folder>/<album>/<file>. The file is created
// exclusively, so two saves of one name (or a photo already there) end as "name (2).jpg" and so on.
// Encoding runs in Save on the caller's thread; the completion still waits for Poll().
#pragma once
#include <filesystem>
#include <string>

#include "engine/platform/services/completion_queue.h"
#include "engine/platform/services/photo_gallery.h"

namespace Engine::Platform {

// What the pictures folder is found from, so the rule is testable without touching the real home.
struct PicturesLookup {
  std::string picturesDirVariable;  // XDG_PICTURES_DIR from the environment
  std::string home;                 // HOME, or the password database's home
  std::string userDirsFile;         // text of ~/.config/user-dirs.dirs, if it exists
};

// XDG_PICTURES_DIR if absolute, else the user-dirs entry, else ~/Pictures; empty when unknown.
std::filesystem::path PicturesFolderFrom(const PicturesLookup& lookup);
std::filesystem::path DefaultPicturesFolder();

class DesktopPhotoGallery final : public PhotoGallery {
 public:
  static constexpr int kJpegQuality = 90;

  explicit DesktopPhotoGallery(std::filesystem::path picturesFolder = DefaultPicturesFolder());

  void Save(RgbaImage image, const std::string& album, const std::string& fileName,
            SavedCallback done) override;
  void Poll() override { completions.Drain(); }

  // The path of the last successful save; for logs and tests.
  const std::filesystem::path& LastSaved() const { return lastSaved; }

 private:
  std::string Write(const RgbaImage& image, const std::string& album, const std::string& fileName);

  std::filesystem::path root;
  std::filesystem::path lastSaved;
  CompletionQueue completions;
};

}  // namespace Engine::Platform
