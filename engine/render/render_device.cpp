/*
 * Sets up an SDL renderer on a window, or on a memory surface when headless, and presents, reads
 * back and saves its picture. Create fits the size, picks an accelerated or software renderer,
 * then makes the device current and remembers the one before. The destructor restores that one, so
 * nested devices must be destroyed in reverse order. Create, RefreshSize and the destructor
 * publish the canvas scale that PixelsPerUnit returns. Screenshots go from ReadPixels through a
 * PNG in memory to WriteOutputFile.
 */
#include "engine/render/render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/platform/core/output_file.h"
#include "engine/render/canvas_size.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"
#include "engine/render/texture_cache.h"

namespace Engine {
namespace {
RenderDevice* current = nullptr;

// A 3840x2160 request on a 1920x1200 display is halved to 1920x1080 and logged; with an empty
// display only the fixed limits apply.
CanvasSize CanvasSizeFor(const RenderDevice::Options& options, CanvasSize display) {
  CanvasSize requested{options.width, options.height};
  CanvasSize size = FitCanvasSize(requested, display);
  if (size != requested) {
    std::string limit = "at most " + std::to_string(kMaxCanvasSide) + " pixels a side and " +
                        std::to_string(kMaxCanvasPixels) + " in all";
    if (display.width > 0) limit += ", inside the display's " + std::to_string(display.width) + "x" + std::to_string(display.height);
    Log::Warning("RenderDevice: a " + std::to_string(requested.width) + "x" + std::to_string(requested.height) +
                 " canvas is too large (" + limit + "); using " + std::to_string(size.width) + "x" +
                 std::to_string(size.height));
  }
  return size;
}
// Atomic, so that other threads can read the scale while a resize stores a new one; it is 1 when
// there is no device.
std::atomic<float> pixelsPerUnit{1};

void PublishScale(const RenderDevice* device) {
  // Of the canvas, not the window: a letterboxed canvas is smaller than its window.
  pixelsPerUnit.store(device && device->Height() > 0
                          ? Viewport::PixelsPerUnit(static_cast<float>(device->Width()), static_cast<float>(device->Height()))
                          : 1.0f);
}

// A GL renderer whose driver rasterizes on the CPU (a machine without a GPU, a virtual display)
// redraws the whole frame through an emulated pipeline; the software renderer draws only what
// changed and costs a fraction of it.
// Without a render node the X11 GL driver can only be Mesa's CPU rasterizer; probing it would load
// some 50 MB of shader compiler for nothing.
bool HasNoGpu(const char* videoDriver) {
#ifdef __linux__
  if (!videoDriver || std::string(videoDriver) != "x11") return false;
  std::error_code ec;
  // With the error code, a missing /dev/dri gives an empty loop instead of an exception and so
  // counts as no GPU.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
  }
  return true;
#else
  (void)videoDriver;
  return false;
#endif
}

bool RasterizesOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  std::string name = info.name;
  // The prefix also matches "opengles2"; other back ends have no GL driver string to ask for.
  if (name.rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  // Looked up at run time, so this code needs no link to a GL library. A missing function or
  // string leaves the renderer as it is.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
  if (!text) return false;
  std::string driver = reinterpret_cast<const char*>(text);
  for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"}) {
    if (driver.find(soft) != std::string::npos) return true;
  }
  return false;
}
}  // namespace

float RenderDevice::PixelsPerUnit() { return pixelsPerUnit.load(); }

RenderDevice* RenderDevice::Current() { return current; }

std::unique_ptr<RenderDevice> RenderDevice::Create(const Options& options) {
  // Owned from the start, so each early return below runs the destructor and frees what was made
  // by then.
  std::unique_ptr<RenderDevice> device(new RenderDevice());
  device->headless = options.headless;
  // Started here, on the main thread: a background load's worker decodes pictures too.
  constexpr int kDecoders = IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP;
  // IMG_Init returns the decoders that are ready. Only a missing WebP decoder is reported, and it
  // does not stop the device from being made.
  if ((IMG_Init(kDecoders) & IMG_INIT_WEBP) == 0) {
    Log::Error(std::string("RenderDevice: no WebP decoder, the packaged pictures cannot show: ") + IMG_GetError());
  }
  if (options.headless) {
    // SDL's video subsystem brings events with it, so they are started alone only when no video is
    // running.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) SDL_InitSubSystem(SDL_INIT_EVENTS);
    CanvasSize size = CanvasSizeFor(options, {});
    device->surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    device->renderer = device->surface ? SDL_CreateSoftwareRenderer(device->surface) : nullptr;
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      Log::Error(std::string("RenderDevice: no video: ") + SDL_GetError());
      return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // This mode keeps the desktop's resolution, so the size worked out below matters once the
    // window leaves full screen.
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Rect usable{};
    CanvasSize display;
    // On failure the display stays 0x0, which FitCanvasSize takes as no display.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) display = {usable.w, usable.h};
    CanvasSize size = CanvasSizeFor(options, display);
    device->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      size.width, size.height, flags);
    if (device->window) {
      // The software renderer's window surface goes straight to the X server; drawn through
      // GL it would cost a full-screen upload per frame.
      if (const char* video = SDL_GetCurrentVideoDriver(); video && std::string(video) == "x11") {
        // Default priority gives way to a value from the environment or from an earlier call with
        // a higher priority.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
      }
      // A render driver named by the hint, which SDL also reads from the environment, is
      // respected: both CPU checks below are then skipped.
      const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
      if (!chosen && HasNoGpu(SDL_GetCurrentVideoDriver())) {
        Log::Info("RenderDevice: no GPU render node; using the software renderer");
        device->renderer = SDL_CreateRenderer(device->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
      } else {
        device->renderer = SDL_CreateRenderer(device->window, -1,
                                              SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
      }
      // HasNoGpu looks only at device files, and only on Linux with X11. Here the running driver
      // is asked, which also catches a CPU rasterizer on other systems or beside a render node.
      if (device->renderer && !chosen && RasterizesOnTheCpu(device->renderer)) {
        Log::Info("RenderDevice: the GL driver draws on the CPU; using the software renderer");
        // A window can have only one renderer, so the first must go before the next is made.
        SDL_DestroyRenderer(device->renderer);
        device->renderer = SDL_CreateRenderer(device->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
      }
      if (!device->renderer) {
        Log::Warning(std::string("RenderDevice: no accelerated renderer, using software: ") + SDL_GetError());
        device->renderer = SDL_CreateRenderer(device->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
      }
    }
  }
  if (!device->renderer) {
    Log::Error(std::string("RenderDevice: cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  // Read from the renderer actually made, since the hint or the fallback can change what was asked
  // for; partial presents depend on it.
  device->software = SDL_GetRendererInfo(device->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_SetRenderDrawBlendMode(device->renderer, SDL_BLENDMODE_BLEND);
  // Selects linear filtering. SDL reads this hint when a texture is created, so it must be set
  // before textures are loaded.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // This device is not current yet, so RefreshSize publishes no scale; the PublishScale call below
  // does.
  device->RefreshSize();
  device->previous = current;
  current = device.get();
  PublishScale(current);
  return device;
}

RenderDevice::~RenderDevice() {
  // Destroying a device that is not current leaves the current one and its scale alone.
  if (current == this) {
    current = previous;
    PublishScale(current);
  }
  // The renderer draws into the surface or window, so it is destroyed before them.
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  if (window) SDL_DestroyWindow(window);
}

float RenderDevice::CanvasAspect() const {
  return Viewport::CanvasAspect(static_cast<float>(width), static_cast<float>(height));
}

bool RenderDevice::RefreshSize() {
  int w = 0, h = 0;
  // Asked in output pixels, since on a high-DPI display a 1280x720 window can have a 2560x1440
  // output. On failure the old size stays and counts as unchanged.
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return false;
  bool changed = w != width || h != height;
  width = w;
  height = h;
  if (current == this) PublishScale(this);
  return changed;
}

void RenderDevice::Present() {
  // A headless device has no window to show; its picture is fetched through ReadPixels.
  if (window) SDL_RenderPresent(renderer);
}

void RenderDevice::Present(const std::vector<SDL_Rect>& regions) {
  if (!window) return;
  // The software renderer draws into the window surface, whose pixels stay; sending the whole
  // surface to the window system for a small change would cost a full-screen copy every frame.
  if (!software || regions.empty() || SDL_RenderFlush(renderer) != 0 ||
      SDL_UpdateWindowSurfaceRects(window, regions.data(), static_cast<int>(regions.size())) != 0) {
    // Full present for an accelerated renderer, an empty list, or a failed flush or partial
    // update. The flush must come before the partial update because SDL batches draw calls, and
    // the surface would otherwise lack the latest ones.
    SDL_RenderPresent(renderer);
  }
}

std::vector<std::uint8_t> RenderDevice::ReadPixels(int& outWidth, int& outHeight) const {
  int w = 0, h = 0;
  // SDL reads from the bound target texture if there is one, so the buffer must take that
  // texture's size, not the screen's.
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  if (target) {
    SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
  } else {
    SDL_GetRendererOutputSize(renderer, &w, &h);
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
  // On a little-endian machine this format lies in memory as R, G, B, A, which puts alpha at
  // offset 3 of each pixel. The row pitch is w * 4, without padding.
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), w * 4) != 0) {
    Log::Warning(std::string("RenderDevice: cannot read pixels: ") + SDL_GetError());
    pixels.clear();
    // A failed read gives an empty vector and 0x0, which ScreenshotPng takes as no picture.
    w = h = 0;
  } else if (!target) {
    // The screen is opaque; blending leaves rounding traces in the surface's alpha channel.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  }
  outWidth = w;
  outHeight = h;
  return pixels;
}

namespace {

// An SDL stream that appends to a string, so that a PNG is encoded in memory and its file is
// written (and its failures seen) in one place.
SDL_RWops* StringWriter(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  // Only a pointer is kept, so the string must outlive the stream.
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* self) -> Sint64 { return static_cast<std::string*>(self->hidden.unknown.data1)->size(); };
  // The stream only appends, so nothing moves: a seek from the end or the current place ignores
  // its offset and reports the size, which answers SDL_RWtell. A seek from the start fails.
  rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
    auto* text = static_cast<std::string*>(self->hidden.unknown.data1);
    return whence == RW_SEEK_END || whence == RW_SEEK_CUR ? static_cast<Sint64>(text->size()) : -1;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of items written, not of bytes.
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

std::string RenderDevice::ScreenshotPng() const {
  int w = 0, h = 0;
  std::vector<std::uint8_t> pixels = ReadPixels(w, h);
  if (pixels.empty()) return {};
  // The surface borrows the pixel buffer without copying it, so the vector must live until the
  // surface is freed.
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!shot) return {};
  std::string png;
  SDL_RWops* out = StringWriter(png);
  // The final 1 lets SDL_image close the stream, which frees the stream but leaves the string.
  if (!out || IMG_SavePNG_RW(shot, out, 1) != 0) {
    Log::Warning(std::string("RenderDevice: cannot encode a screenshot: ") + IMG_GetError());
    // Drops a half-written PNG, so failure shows as an empty string and SaveScreenshot writes no
    // file.
    png.clear();
  }
  SDL_FreeSurface(shot);
  return png;
}

bool RenderDevice::SaveScreenshot(const std::string& pngPath) const {
  std::string png = ScreenshotPng();
  std::string error;
  if (png.empty()) return false;
  if (WriteOutputFile(pngPath, png, error)) return true;
  Log::Warning("RenderDevice: " + error);
  return false;
}

void RenderDevice::RegisterAssetLoaders() {
  // The texture loader keeps this raw pointer and so depends on this device staying alive. SDL
  // textures belong to one renderer, so another device must register its own loader.
  SDL_Renderer* r = renderer;
  AssetCatalog& catalog = AssetCatalog::Instance();
  catalog.RegisterLoader<Texture>(AssetCatalog::PictureExtensions(), [r](const std::string& path, const std::filesystem::path&,
                                                        const AssetCatalog::Bytes& bytes) {
    return Texture::FromEncoded(r, bytes, path);
  });
  // Sprites share the picture extensions but are built through TextureCache, so this loader
  // captures no renderer.
  catalog.RegisterLoader<Sprite>(AssetCatalog::PictureExtensions(), [](const std::string& path, const std::filesystem::path&,
                                                      const AssetCatalog::Bytes& bytes) {
    return TextureCache::Instance().MakeSprite(path, bytes);
  });
}

}  // namespace Engine
