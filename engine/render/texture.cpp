/*
 * Wraps SDL textures in shared owners that register their memory and carry a content id. The
 * factories check their input, make the SDL texture, turn on alpha blending and hand it to the
 * constructor, which tracks the bytes, counts the texture and stamps its first id. That id sits in
 * the SDL texture's user data, so the raw handle is enough to look it up. Rejected arguments give
 * a quiet null; a refused decode or upload is logged first.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/memory_accounts.h"

namespace Engine {
namespace {
// Starts at 1, since ContentIdOf answers 0 for a null texture or one without user data.
std::uint64_t nextContentId = 1;
std::uint64_t texturesMade = 0;
}  // namespace

std::uint64_t Texture::Made() { return texturesMade; }

namespace {
constexpr std::size_t kBytesPerPixel = 4;
}

Texture::Texture(SDL_Texture* t, int w, int h, std::string n) : texture(t), width(w), height(h), name(std::move(n)) {
  // `n` is already moved from here, so the label reads the member `name`.
  MemoryAccounts::Track(MemoryAccounts::Kind::Textures, this, Bytes(),
                        name + " " + std::to_string(width) + "x" + std::to_string(height));
  ++texturesMade;
  ContentChanged();
}

std::uint64_t Texture::ContentId() const { return ContentIdOf(texture); }

void Texture::ContentChanged() {
  // The pointer value is itself the id; nothing is allocated or read through it. One counter
  // serves every texture, so a write to one and then to another gives, say, 7 and 8.
  if (texture) SDL_SetTextureUserData(texture, reinterpret_cast<void*>(static_cast<std::uintptr_t>(nextContentId++)));
}

std::uint64_t Texture::ContentIdOf(SDL_Texture* texture) {
  return texture ? static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture))) : 0;
}

Texture::~Texture() {
  MemoryAccounts::Untrack(this);
  if (texture) SDL_DestroyTexture(texture);
}

std::size_t Texture::Bytes() const {
  // Widened before multiplying, so the product does not overflow int, and a negative side counts
  // as 0. 1280 x 720 gives 3,686,400.
  return static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * kBytesPerPixel;
}

std::shared_ptr<Texture> Texture::FromEncoded(SDL_Renderer* renderer, const std::vector<std::uint8_t>& bytes,
                                              const std::string& name) {
  if (!renderer || bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes IMG_Load_RW close `rw`, on failure too.
  SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!surface) {
    Log::Warning("Texture: cannot decode '" + name + "': " + IMG_GetError());
    return nullptr;
  }
  std::shared_ptr<Texture> texture = FromSurface(renderer, surface, name);
  // FromSurface leaves the surface with its caller, so it is freed here whether or not the upload
  // worked.
  SDL_FreeSurface(surface);
  return texture;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& name) {
  if (!renderer || !surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (!texture) {
    Log::Warning("Texture: cannot upload '" + name + "': " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return std::make_shared<Texture>(texture, surface->w, surface->h, name);
}

std::shared_ptr<Texture> Texture::FromPixels(SDL_Renderer* renderer, int width, int height, const std::uint8_t* rgba,
                                             const std::string& name) {
  if (!renderer || width <= 0 || height <= 0 || !rgba) return nullptr;
  // Through a surface, so that SDL picks the renderer's own pixel format: the software renderer
  // copies its own format several times faster than one it has to convert on every draw.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_ABGR8888);
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
  // The surface only borrows `rgba`, and the texture has its own copy by now, so this leaves the
  // caller's buffer untouched.
  if (surface) SDL_FreeSurface(surface);
  if (!texture) {
    Log::Warning("Texture: cannot create '" + name + "': " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return std::make_shared<Texture>(texture, width, height, name);
}

namespace {
// Nothing is drawn or cleared here. Code that later draws into the target has to call
// ContentChanged itself, or the id stays the one from construction.
std::shared_ptr<Texture> MakeTarget(SDL_Renderer* renderer, Uint32 format, int width, int height, const std::string& name) {
  if (!renderer || width <= 0 || height <= 0) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!texture) {
    Log::Warning("Texture: cannot create the target '" + name + "': " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return std::make_shared<Texture>(texture, width, height, name);
}
}  // namespace

std::shared_ptr<Texture> Texture::RenderTarget(SDL_Renderer* renderer, int width, int height, const std::string& name) {
  return MakeTarget(renderer, SDL_PIXELFORMAT_ARGB8888, width, height, name);
}

std::shared_ptr<Texture> Texture::OpaqueRenderTarget(SDL_Renderer* renderer, int width, int height,
                                                     const std::string& name) {
  // The blend mode set in MakeTarget still matters without an alpha channel: it lets a texture
  // alpha modulation fade the picture.
  return MakeTarget(renderer, SDL_PIXELFORMAT_RGB888, width, height, name);
}

}  // namespace Engine
