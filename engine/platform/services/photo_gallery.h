// PhotoGallery: saves pictures where the user's photos live, under an album and a file name.
// The completion runs from Poll() on the main thread with an error text, empty on success. An
// existing photo is never overwritten; names are made safe for the file system first.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine::Platform {

// Rows top to bottom, 4 bytes per pixel in the order R, G, B, A.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  bool Valid() const;
};

using SavedCallback = std::function<void(const std::string& error)>;

class PhotoGallery {
 public:
  virtual ~PhotoGallery() = default;
  virtual void Save(RgbaImage image, const std::string& album, const std::string& fileName,
                    SavedCallback done) = 0;
  virtual void Poll() = 0;
};

// A single path component made from untrusted text: no separators, ":" or control characters,
// no leading dot, never "." or "..", at most 200 bytes; empty results become `fallback`.
std::string SafeFileName(const std::string& name, const std::string& fallback);

}  // namespace Engine::Platform
