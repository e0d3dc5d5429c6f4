// Texture: pixels on the render device. Made from encoded image bytes (PNG, JPEG), from RGBA
// pixels at run time, or as a render target. Owned through shared_ptr; the SDL texture is freed
// with the last owner. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

class Texture {
 public:
  Texture(SDL_Texture* texture, int width, int height, std::string name);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  SDL_Texture* Handle() const { return texture; }
  int Width() const { return width; }
  int Height() const { return height; }
  const std::string& Name() const { return name; }
  // The pixels it holds, as the memory accounts count them (4 bytes a pixel).
  std::size_t Bytes() const;
  // Names what the pixels show: a new id whenever they are written again (a render target drawn
  // into), so that the draw pass can tell a changed picture from an unchanged one.
  std::uint64_t ContentId() const;
  void ContentChanged();
  // The content id of any SDL texture made through this class; 0 for others.
  static std::uint64_t ContentIdOf(SDL_Texture* texture);
  // Textures made so far (uploads and render targets), for traces of what a frame did.
  static std::uint64_t Made();

  static std::shared_ptr<Texture> FromEncoded(SDL_Renderer* renderer, const std::vector<std::uint8_t>& bytes,
                                              const std::string& name);
  // Uploads `surface` (it stays the caller's; free it after, so that its pixels are not held twice).
  static std::shared_ptr<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& name);
  // `rgba` holds width × height × 4 bytes, rows top to bottom, straight alpha.
  static std::shared_ptr<Texture> FromPixels(SDL_Renderer* renderer, int width, int height, const std::uint8_t* rgba,
                                             const std::string& name);
  static std::shared_ptr<Texture> RenderTarget(SDL_Renderer* renderer, int width, int height, const std::string& name);
  // A target without an alpha channel, for a picture that covers all of itself (a snapshot of the
  // screen): the software renderer blends it at a see-through alpha several times faster than a
  // picture with alpha of its own.
  static std::shared_ptr<Texture> OpaqueRenderTarget(SDL_Renderer* renderer, int width, int height,
                                                     const std::string& name);

 private:
  SDL_Texture* texture;
  int width;
  int height;
  std::string name;
};

}  // namespace Engine
