// TextImage: the pixels a text render produces, independent of any renderer. RGBA8 in byte order
// R, G, B, A (SDL_PIXELFORMAT_RGBA32), straight (not premultiplied) alpha, rows top-down, no
// padding: stride is width * 4.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

struct TextImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  bool Empty() const { return width <= 0 || height <= 0; }
  int Stride() const { return width * 4; }
  const std::uint8_t* PixelAt(int x, int y) const { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

}  // namespace Engine
