// PiecePicture: a jigsaw piece's picture (or its plain shape, for shadows and silhouettes), drawn
// from a texture of its own. The software renderer fills textured triangles slowly, so the
// piece's mesh is rasterised once into a texture at the size the screen shows it, and every later
// frame draws that texture as a plain, maybe tilted, picture. A new picture (the next animal) or a
// screen of another scale makes it rasterise again. The node's rectangle is the piece's bounds.
#pragma once
#include <memory>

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

  void Draw(Engine::DrawContext& ctx) override;

 private:
  void Bake(Engine::DrawContext& ctx, float pixelsPerUnit);

  std::shared_ptr<Engine::Sprite> picture;
  std::shared_ptr<Engine::Sprite> baked;
  const Engine::Texture* bakedFrom = nullptr;
  float bakedScale = 0;
};

}  // namespace Pebblix::Minigames::AnimalPuzzles
