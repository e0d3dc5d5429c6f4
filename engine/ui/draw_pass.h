// DrawPass: draws the loaded scenes once per frame in the Render phase, in the painter's order of
// DrawTraversal (layers by sortingOrder, each tree depth first). It keeps the list of what it
// drew, in order, and can render a camera's view once into an off-screen texture (the scene
// fader's snapshot). Soft-masked subtrees are drawn through off-screen layers (SoftMaskLayers).
// One per app, made by the host after the render device; destroy it first.
#pragma once
#include <memory>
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

  // Draws every loaded scene into the current target (the window or the headless surface).
  void DrawFrame();
  // Renders the view of `camera` (the main camera when nullptr) once into `target`.
  bool RenderToTexture(Camera* camera, Texture& target);
  // What the last frame drew, in draw order (last is top-most). Entries of graphics destroyed
  // since read as empty.
  const std::vector<DrawnGraphic>& Drawn() const { return drawn; }

 private:
  void DrawScene(Camera* camera, int width, int height, bool record);
  void VisitGraphic(Graphic& graphic, const DrawState& state) override;
  void ClipChanged(const DrawState& state) override;
  bool BeginSoftMask(Node& node, SoftMask& mask, const DrawState& state) override;
  void EndSoftMask(Node& node, SoftMask& mask) override;
  // Screen pixels → pixels of the target being drawn into (a soft-mask layer starts elsewhere).
  SDL_Rect ToTarget(const SDL_Rect& screen) const;
  void FollowTarget();

  Runtime& runtime;
  RenderDevice& device;
  int hookId = 0;
  DrawContext context;
  Affine2D screenMatrix;  // world → screen of the frame; context's follows the current layer
  DrawTraversal traversal;
  SoftMaskLayers softMasks;
  std::vector<bool> softMaskOpen;  // per soft mask being visited: whether it got a layer
  std::vector<DrawnGraphic> drawn;
  bool recording = false;
  DrawPass* previous = nullptr;
};

}  // namespace Engine
