// TextureCache: packaged pictures decoded at the size they are shown at. Pictures are drawn for
// the 1080-unit-high canvas at one pixel a unit, so a picture shown at S units needs S × (screen
// height / 1080) pixels, never more than it has: a 2400-pixel backdrop on a 720-high window is
// decoded at 1600, a 640-pixel tile shown at 420 units at 280. The sprite keeps its size in
// units whatever it was decoded at. A sprite shown larger later is decoded again, larger, in
// place, so every holder of it sees the sharper texture. The asset catalog owns the sharing and
// the release of sprites; this class only decides their pixels. Main thread, except
// PrepareOnWorker.
#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/math.h"

struct SDL_Surface;

namespace Engine {

struct Sprite;

class TextureCache {
 public:
  // Shown sizes within this fraction of a decode are drawn from it as they are.
  static constexpr float kTolerance = 0.05f;

  static TextureCache& Instance();

  // The packaged picture's sprite, sharp when shown at `shownUnits` (zero: its own size). Later
  // loads of the same picture share it.
  std::shared_ptr<Sprite> Load(const std::string& assetPath, Vec2 shownUnits = {});
  // Tells ahead of a load (a scene's declared assets) the size a picture will be shown at, so
  // that a background load decodes it at that size.
  void ExpectShown(const std::string& assetPath, Vec2 shownUnits);
  // Decodes the picture again when `screenPixels` (its whole region on screen) needs more
  // pixels than it holds; true when it did.
  bool EnsureShownAt(Sprite& sprite, Vec2 screenPixels);

  // On the worker of a background load: decodes a declared picture ahead of its scene; false
  // for assets that are no pictures, and for pictures past the budget of decodes waiting to be
  // taken (those are decoded when first loaded).
  bool PrepareOnWorker(const std::string& assetPath);
  // A scene may declare far more pictures than its first build shows (every level's, every
  // animal's); decoding them all ahead held them all at once.
  static constexpr std::size_t kDefaultPreparedBudget = 12u << 20;
  void SetPreparedBudget(std::size_t bytes);
  std::size_t PreparedBytes() const;
  // The asset catalog's sprite loader.
  std::shared_ptr<Sprite> MakeSprite(const std::string& assetPath, const std::vector<std::uint8_t>& bytes);
  // Drops the decodes prepared for a scene that did not take them.
  void DropPrepared();
  // Forgets everything (another asset folder, another app).
  void Clear();

 private:
  struct Prepared {
    SDL_Surface* surface = nullptr;
    int sourceWidth = 0;
    int sourceHeight = 0;
  };

  TextureCache() = default;
  ~TextureCache();
  // Scale of the decode against the picture's own pixels, 0..1.
  float ScaleFor(const std::string& assetPath, int sourceWidth, int sourceHeight);
  bool Take(const std::string& assetPath, Prepared& out);

  mutable std::mutex mutex;
  std::map<std::string, Vec2> expected;  // largest size in units asked for, by asset path
  std::map<std::string, Prepared> prepared;
  std::size_t preparedBytes = 0;
  std::size_t preparedBudget = kDefaultPreparedBudget;
};

}  // namespace Engine
