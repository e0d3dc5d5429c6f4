// FakePhotoGallery: keeps saved pictures in memory; the next result is settable.
#pragma once
#include <vector>

#include "engine/platform/services/completion_queue.h"
#include "engine/platform/services/photo_gallery.h"

namespace Engine::Platform {

class FakePhotoGallery final : public PhotoGallery {
 public:
  struct Saved {
    RgbaImage image;
    std::string album;
    std::string fileName;
  };

  void Save(RgbaImage image, const std::string& album, const std::string& fileName,
            SavedCallback done) override {
    // Copied, not consumed: nextError keeps failing later saves until the test clears it.
    std::string error = nextError;
    if (error.empty()) saved.push_back({std::move(image), album, fileName});
    // The callback carries its own copy of the error, so changing nextError before Poll doesn't
    // alter a result already queued. A null callback posts nothing.
    if (done) completions.Post([done = std::move(done), error] { done(error); });
  }
  void Poll() override { completions.Drain(); }

  std::vector<Saved> saved;
  std::string nextError;

 private:
  CompletionQueue completions;
};

}  // namespace Engine::Platform
