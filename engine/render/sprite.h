// Sprite: a named region of a texture with a pivot. One texture pixel is one canvas unit at the
// reference height of 1080 (pixelsPerUnit 1), so pictures rasterised for 1080p show 1:1.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace Engine {

struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect region;               // in texture pixels, y down from the top-left
  Vec2 pivot{0.5f, 0.5f};    // 0..1 of the region, y up
  std::string name;
  float pixelsPerUnit = 1;
  // A packaged picture: its asset path and its own pixels, whatever size it was decoded at.
  std::string source;
  int sourceWidth = 0;
  int sourceHeight = 0;

  Vec2 Size() const {
    if (sourceWidth > 0 && sourceHeight > 0) return {static_cast<float>(sourceWidth), static_cast<float>(sourceHeight)};
    return {region.width / pixelsPerUnit, region.height / pixelsPerUnit};
  }
  static std::shared_ptr<Sprite> WholeTexture(std::shared_ptr<Texture> texture, std::string name);
};

}  // namespace Engine
