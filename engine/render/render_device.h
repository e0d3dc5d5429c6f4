// RenderDevice: the window (or, headless, an in-memory surface drawn by SDL's software
// renderer) and its SDL renderer. One per app; the draw pass, textures and screenshots use it.
// Window pixels have y down; everything above this class uses world units with y up.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL_rect.h>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

class Texture;

class RenderDevice {
 public:
  struct Options {
    bool headless = true;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string title = "Pebblix";
  };

  // Nullptr (with an error logged) when neither a window nor a software surface can be made.
  static std::unique_ptr<RenderDevice> Create(const Options& options);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  static RenderDevice* Current();

  SDL_Renderer* Renderer() const { return renderer; }
  SDL_Window* Window() const { return window; }
  bool Headless() const { return headless; }
  // SDL's software renderer: it draws on the CPU into pixels that stay from frame to frame.
  bool Software() const { return software; }
  int Width() const { return width; }
  int Height() const { return height; }
  float Aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
  // The aspect of the canvas on this output, kept inside the landscape range (Viewport).
  float CanvasAspect() const;
  // Screen pixels per canvas unit (the canvas is 1080 units high) of the current device, 1
  // without one; readable from any thread.
  static float PixelsPerUnit();
  // Reads the output size again (the window was resized); true when it changed.
  bool RefreshSize();

  void Present();
  // Presents only `regions` (window pixels) where the window keeps the rest (the software
  // renderer's window surface); the whole frame elsewhere or when `regions` is empty.
  void Present(const std::vector<SDL_Rect>& regions);
  // The finished frame (the current render target) as RGBA rows, top to bottom.
  std::vector<std::uint8_t> ReadPixels(int& outWidth, int& outHeight) const;
  // The finished frame as PNG bytes; empty (with a warning) when it cannot be read or encoded.
  std::string ScreenshotPng() const;
  bool SaveScreenshot(const std::string& pngPath) const;

  // Makes textures from assets and registers the texture and sprite loaders with the catalog.
  void RegisterAssetLoaders();

 private:
  RenderDevice() = default;

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;
  bool headless = true;
  bool software = false;
  int width = 0;
  int height = 0;
  RenderDevice* previous = nullptr;
};

}  // namespace Engine
