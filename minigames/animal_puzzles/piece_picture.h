// PiecePicture: a jigsaw piece's picture (or its plain shape, for shadows and silhouettes), drawn
// from a texture of its own. The software renderer fills textured triangles slowly, so the
// piece's mesh is rasterised once into a texture at the size the screen shows it, and every later
// frame draws that texture as a plain, maybe tilted, picture. A new picture (the next animal) or a
// screen of another scale makes it rasterise again. The node's rectangle is the piece's bounds.
// A tilted picture is turned by the renderer, several times the cost of a plain copy; once its
// tilt and size have stayed the same for a frame (or change by less than the eye can tell, as at
// the end of a turn), the turned picture is kept as well, so that a piece that only moves (or
// fades) is drawn as a plain copy. A piece's shadow, once its colour
// stays, is drawn into the piece's own texture, so that a tilted piece is turned once, not twice.
#pragma once
#include <memory>

#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace Engine {
class Texture;
}

namespace Pebblix::Minigames::AnimalPuzzles {

class PiecePicture : public Engine::Image {
 public:
  // The whole picture the piece shows a part of (none: the shape alone, coloured by `color`).
  std::shared_ptr<Engine::Sprite> Picture() const { return picture; }
  void SetPicture(std::shared_ptr<Engine::Sprite> value);
  // True once the shape is drawn from its own texture.
  bool Baked() const { return baked != nullptr && sprite == baked; }
  // True when the last frame drew its kept turned copy.
  bool DrewTurnedCopy() const { return drewTurnedCopy; }

  void Draw(Engine::DrawContext& ctx) override;

  // The shadow this picture casts, drawn just before it (a sibling, not turned against it).
  Engine::Ref<PiecePicture> castShadow;
  // On a shadow: the picture that casts it.
  Engine::Ref<PiecePicture> shadowOf;
  // True while the picture draws its shadow itself.
  bool CarriesShadow() const;

 private:
  void Bake(Engine::DrawContext& ctx, float pixelsPerUnit);
  // What a turned copy depends on besides where it is drawn.
  struct Pose {
    float a = 0, b = 0, c = 0, d = 0;
    const Engine::Sprite* from = nullptr;
    bool operator==(const Pose&) const = default;
  };
  // Whether two poses differ by at most `share` of the larger one's scale.
  static bool Near(const Pose& x, const Pose& y, float share);
  // Draws the kept turned copy; false when there is none for this pose (yet).
  bool DrawPosed(Engine::DrawContext& ctx);
  void BakePosed(Engine::DrawContext& ctx, const Pose& pose, float tx, float ty);
  // What the picture draws from: its own texture, or that with its shadow under it.
  const Engine::Sprite* Source() const { return CarriesShadow() ? carried.get() : baked.get(); }
  Engine::Rect SourceRect() const { return CarriesShadow() ? carriedRect : DrawRect(); }
  void BakeCarried(Engine::DrawContext& ctx, PiecePicture& shadow);
  void DrawCarried(Engine::DrawContext& ctx);

  std::shared_ptr<Engine::Sprite> picture;
  std::shared_ptr<Engine::Sprite> baked;
  const Engine::Texture* bakedFrom = nullptr;
  float bakedScale = 0;
  std::shared_ptr<Engine::Texture> posed;
  Pose posedPose, lastPose;
  // The turned copy's top-left corner from the picture's screen position, in pixels.
  float posedX = 0, posedY = 0;
  bool drewTurnedCopy = false;
  std::shared_ptr<Engine::Sprite> carried;
  Engine::Rect carriedRect;  // in the picture's own units
  Engine::Color carriedColor;
  const Engine::Sprite* carriedShape = nullptr;
  const Engine::Sprite* carriedPicture = nullptr;
  Engine::Color lastShadowColor;
};

}  // namespace Pebblix::Minigames::AnimalPuzzles
