/*
 * Wraps a whole texture as a sprite; `source` stays empty, so TextureCache::EnsureShownAt leaves
 * it alone.
 */
#include "engine/render/sprite.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::WholeTexture(std::shared_ptr<Texture> texture, std::string name) {
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  // Measured before the move below empties `texture`.
  sprite->region = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  sprite->texture = std::move(texture);
  sprite->name = std::move(name);
  return sprite;
}

}  // namespace Engine
