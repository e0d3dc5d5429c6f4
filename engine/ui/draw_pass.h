// DrawPass: draws the loaded scenes once per frame in the Render phase, in the painter's order of
// DrawTraversal (layers by sortingOrder, each tree depth first). It keeps the list of what it
// drew, in order, and can render a camera's view once into an off-screen texture (the scene
// fader's snapshot). Soft-masked subtrees are drawn through off-screen layers (SoftMaskLayers).
// One per app, made by the host after the render device; destroy it first.
//
// Each frame is first measured: every graphic runs its draw with a DrawRecord instead of the
// renderer, which yields what it would draw (a hash) and where (a screen box). Compared with the
// last frame this gives the changed region. A frame with no change draws nothing; on a renderer
// whose target keeps its pixels (the software one) only the changed rectangles are drawn again,
// clipped; otherwise, and after a resize or a change of camera, the whole frame is.
#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/draw_context.h"
#include "engine/ui/draw_traversal.h"
#include "engine/ui/soft_mask_layers.h"

namespace Engine {

class Camera;
class Node;
class RenderDevice;
class Runtime;
class Texture;

class DrawPass : private DrawVisitor {
 public:
  DrawPass(Runtime& runtime, RenderDevice& device);
  ~DrawPass() override;
  DrawPass(const DrawPass&) = delete;
  DrawPass& operator=(const DrawPass&) = delete;

  static DrawPass* Current();

  // Draws what changed of the loaded scenes into the current target (the window or the headless
  // surface); nothing when nothing changed.
  void DrawFrame();
  // Draws the whole frame now (a screenshot must show the scene, whatever was drawn before).
  void DrawEverything();
  // The next frame is drawn whole (the window's pixels were lost).
  void RequestFullRedraw() { fullRedraw = true; }
  // Whether the last DrawFrame drew anything, the rectangles it drew (screen pixels) and the
  // number of frames that drew since the pass was made.
  bool DrewLastFrame() const { return drewLastFrame; }
  const std::vector<SDL_Rect>& LastRegions() const { return regions; }
  std::uint64_t FramesDrawn() const { return framesDrawn; }
  // How many graphics the still underlay holds now, and how often it was composed.
  std::size_t UnderlaySize() const { return underlayEntries.size(); }
  std::uint64_t UnderlaysBaked() const { return underlaysBaked; }
  // Milliseconds one full-screen texture copy takes on this renderer (the unit of draw cost).
  double MeasureFullScreenCopyMs();
  // Wall time of the last DrawFrame, measuring and the renderer's work included.
  double LastDrawMs() const { return lastDrawMs; }
  // Of it: measuring the frame, and composing the still underlay.
  double LastMeasureMs() const { return lastMeasureMs; }
  double LastBakeMs() const { return lastBakeMs; }
  // Renders the view of `camera` (the main camera when nullptr) once into `target`.
  bool RenderToTexture(Camera* camera, Texture& target);
  // What the last frame drew, in draw order (last is top-most). Entries of graphics destroyed
  // since read as empty.
  const std::vector<DrawnGraphic>& Drawn() const { return drawn; }

 private:
  struct Measured {
    const void* key = nullptr;  // the graphic or soft mask
    std::uint64_t hash = 0;
    SDL_Rect bounds{};
    bool mask = false;
    std::uint32_t stable = 0;  // frames it has been the same
    bool changed = false;      // it changed at least once since it appeared (it animates)
    bool operator==(const Measured& o) const {
      return key == o.key && hash == o.hash && SDL_RectEquals(&bounds, &o.bounds);
    }
  };
  enum class Mode { Measure, Draw };
  void Measure(Camera* camera, int width, int height);
  void FindChangedRegions(bool whole);
  void DrawScene(Camera* camera, int width, int height, const SDL_Rect* frameClip);
  void DrawRegions(Camera* camera, bool reference);
  // The still bottom of the picture: the longest run of graphics from the first one on that
  // has not changed for a while, composed once into a frame-sized texture that each draw
  // starts from instead of drawing them again.
  void UpdateUnderlay(Camera* camera, bool reference, bool whole);
  bool UnderlayValid() const;
  void Prepare(Camera* camera, int width, int height);
  bool CanKeepPixels() const;
  void VisitGraphic(Graphic& graphic, const DrawState& state) override;
  void ClipChanged(const DrawState& state) override;
  bool BeginSoftMask(Node& node, SoftMask& mask, const DrawState& state) override;
  void EndSoftMask(Node& node, SoftMask& mask) override;
  // Screen pixels → pixels of the target being drawn into (a soft-mask layer starts elsewhere).
  SDL_Rect ToTarget(const SDL_Rect& screen) const;
  void FollowTarget();
  // Drawing a region: whether what was measured under `key` shows in it, and a state's clip cut
  // to it.
  bool InFrameClip(const void* key) const;
  SDL_Rect ClipOf(const DrawState& state, bool& hasClip) const;

  Runtime& runtime;
  RenderDevice& device;
  int hookId = 0;
  DrawContext context;
  Affine2D screenMatrix;  // world → screen of the frame; context's follows the current layer
  DrawTraversal traversal;
  SoftMaskLayers softMasks;
  std::vector<bool> softMaskOpen;  // per soft mask being visited: whether it got a layer
  std::vector<DrawnGraphic> drawn;
  Mode mode = Mode::Draw;
  bool recording = false;
  // Measuring
  DrawRecord record;
  std::vector<Measured> measured, previousMeasured;
  std::size_t visitIndex = 0;
  int measuredMaskDepth = 0;
  // The top-most graphic that replaces every pixel of the screen: what lies under it is not drawn.
  std::size_t coverAt = 0;
  const void* lastKey = nullptr;
  std::uint64_t frameKey = 0, previousFrameKey = 0;
  // Drawing a region
  bool clipped = false;
  SDL_Rect frameClip{};
  std::vector<SDL_Rect> regions;
  std::shared_ptr<Texture> scratch;
  bool fullRedraw = true;
  bool drewLastFrame = false;
  std::uint64_t framesDrawn = 0;
  // Where each graphic stands in `measured`; sorted vectors, refilled each frame without
  // allocating once they have grown (a hash map would allocate a node per graphic per frame).
  class KeyIndex {
   public:
    template <class List>
    void Rebuild(const List& list) {
      entries.clear();
      for (std::size_t i = 0; i < list.size(); ++i) entries.emplace_back(list[i].key, i);
      std::sort(entries.begin(), entries.end());
    }
    // The last place of `key`, or npos.
    std::size_t Find(const void* key) const {
      auto it = std::upper_bound(entries.begin(), entries.end(), std::make_pair(key, static_cast<std::size_t>(-1)));
      return it != entries.begin() && std::prev(it)->first == key ? std::prev(it)->second : npos;
    }
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

   private:
    std::vector<std::pair<const void*, std::size_t>> entries;
  };
  KeyIndex indexByKey;
  // Drawing: graphics measured below `skipBelow` come from the underlay; those from `drawBelow`
  // on are left out (while baking the underlay).
  std::size_t skipBelow = 0;
  std::size_t drawBelow = static_cast<std::size_t>(-1);
  std::shared_ptr<Texture> underlay;
  bool extendingUnderlay = false;
  std::vector<Measured> underlayEntries;
  std::uint64_t underlayFrameKey = 0;
  std::uint64_t underlaysBaked = 0;
  KeyIndex previousByKey;
  std::vector<SDL_Rect> scratchRects;
  std::vector<bool> scratchMatched;
  double lastDrawMs = 0;
  double lastMeasureMs = 0;
  double lastBakeMs = 0;
  DrawPass* previous = nullptr;
};

}  // namespace Engine
