// Image: draws a sprite (or a plain colour) in its node's rectangle: simple, filled
// (horizontal, vertical or radial with a fill amount) or as a custom vertex-coloured mesh in the
// node's local space (vector drawings, soft bodies). Plain opaque copies are the fast path of
// the software renderer; a tint that stays the same is baked into a shared copy and drawn plain,
// so only changing tints (fades) pay for modulation.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

struct SDL_Texture;
struct SDL_Rect;

namespace Engine {

struct MeshVertex {
  Vec2 position;  // local units
  Color color = Color::White();
  Vec2 uv;        // 0..1 over the sprite's region
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled, Mesh };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  enum class FillOrigin { Left = 0, Bottom = 0, Right = 1, Top = 1 };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // Left/Bottom = 0, Right/Top = 1; radial: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;
  float fillAmount = 1;
  bool preserveAspect = false;
  std::vector<MeshVertex> meshVertices;
  std::vector<std::uint32_t> meshIndices;

  void SetNativeSize();
  void SetMesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
  // The rectangle actually drawn, in local units (the rect, or its aspect-fitted part).
  Rect DrawRect() const;

  void Draw(DrawContext& ctx) override;
  // "fillAmount" besides the colour channels.
  float* FloatField(const std::string& name) override;

 private:
  // A tint seen in two draws running is baked into a shared copy of the sprite (TintCache).
  struct Baked {
    std::shared_ptr<Texture> copy;
    const Texture* source = nullptr;
    Rect region;
    std::uint32_t tint = 0;
  };
  struct BakeChoice {
    bool valid = false;
    std::uint32_t tint = 0;
    bool baked = false;
  };
  SDL_Texture* BakedTexture(DrawContext& ctx, const Color& tint, SDL_Rect& src);
  SDL_Texture* DecideBake(DrawContext& ctx, const Color& tint, std::uint32_t key, SDL_Rect& src);
  SDL_Texture* BakedRegion(SDL_Rect& src) const;
  void DrawGeometry(DrawContext& ctx, const Affine2D& toScreen, const Rect& local, SDL_Texture* texture,
                    const Color& tint);

  Baked baked;
  std::uint32_t lastTint = 0xffffffffu;
  BakeChoice measuredBake;
};

}  // namespace Engine
