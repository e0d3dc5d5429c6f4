// SoftMaskLayers: the off-screen layers the draw pass draws soft-masked subtrees into. Begin
// redirects drawing into a layer covering a screen rectangle; End multiplies the layer by the
// mask's alpha and draws it in place into the target below. Layers nest. With a renderer that
// has custom blend modes the multiply stays on the GPU; otherwise (the software renderer) the
// layer is read back and multiplied here. Textures are kept per mask between frames and
// released once a mask is no longer drawn; destroy this before the renderer.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Engine {

class SoftMask;
class Texture;

class SoftMaskLayers {
 public:
  SoftMaskLayers();
  ~SoftMaskLayers();
  SoftMaskLayers(const SoftMaskLayers&) = delete;
  SoftMaskLayers& operator=(const SoftMaskLayers&) = delete;

  // `screen` is the visible part of the mask in pixels of the frame; `maskToScreen` maps the
  // mask node's local units there and `maskRect` is its rectangle. False (drawing unchanged)
  // when no layer can be made.
  bool Begin(SDL_Renderer* renderer, SoftMask& mask, const Affine2D& maskToScreen, const Rect& maskRect,
             const SDL_Rect& screen);
  void End(SDL_Renderer* renderer);
  bool Active() const { return !stack.empty(); }
  // Where the layer being drawn into starts, in pixels of the frame ({0, 0} with no layer).
  SDL_Point Origin() const;
  // Releases the textures of masks not drawn since the last call.
  void Sweep();

 private:
  struct MaskKey {
    const void* texture = nullptr;
    Rect region;
    Affine2D toLayer;
    Rect rect;
    int width = 0, height = 0;
    bool operator==(const MaskKey& o) const;
  };
  struct Entry {
    Ref<SoftMask> mask;
    std::shared_ptr<Texture> content;
    std::shared_ptr<Texture> maskLayer;
    std::shared_ptr<Texture> upload;  // software path: the multiplied pixels
    std::vector<std::uint8_t> alpha;  // software path: the mask's alpha, width × height
    MaskKey key;
    bool maskReady = false;
    bool used = false;
  };
  struct Open {
    std::size_t entry;
    SDL_Rect screen;
    SDL_Texture* previousTarget;
  };

  bool GpuBlending(SDL_Renderer* renderer, SDL_Texture* probe);
  bool EnsureTargets(SDL_Renderer* renderer, Entry& entry, int width, int height);
  bool DrawMask(SDL_Renderer* renderer, Entry& entry, const SoftMask& mask, const MaskKey& key);
  void MultiplyOnCpu(SDL_Renderer* renderer, Entry& entry, const Open& open);

  std::vector<Entry> entries;
  std::vector<Open> stack;
  std::vector<std::uint32_t> pixels;
  SDL_Renderer* probedRenderer = nullptr;
  bool gpuBlending = false;
  bool warned = false;
};

}  // namespace Engine
