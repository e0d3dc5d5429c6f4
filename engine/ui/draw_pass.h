// DrawPass: draws the loaded scenes once per frame in the Render phase — roots without a canvas
// first, then canvases by sortingOrder, each tree depth first (painter's order). It also keeps
// the list of what it drew, in order, for pointer ray casts, and can render the main camera's
// view once into an off-screen texture (the scene fader's snapshot).
#pragma once
#include <memory>
#include <vector>

#include "engine/ui/draw_context.h"

namespace Engine {

class Camera;
class Node;
class RenderDevice;
class Runtime;
class Texture;

class DrawPass {
 public:
  DrawPass(Runtime& runtime, RenderDevice& device);
  ~DrawPass();
  DrawPass(const DrawPass&) = delete;
  DrawPass& operator=(const DrawPass&) = delete;

  static DrawPass* Current();

  // Draws every loaded scene into the current target (the window or the headless surface).
  void DrawFrame();
  // Renders the view of `camera` (the main camera when nullptr) once into `target`.
  bool RenderToTexture(Camera* camera, Texture& target);
  // What the last frame drew, in draw order (last is top-most).
  const std::vector<DrawnGraphic>& Drawn() const { return drawn; }

 private:
  void DrawScene(Camera* camera, int width, int height, bool record);
  void DrawNode(Node& node, DrawContext& ctx, bool record, bool batchRoot);

  Runtime& runtime;
  RenderDevice& device;
  int hookId = 0;
  DrawContext context;
  std::vector<DrawnGraphic> drawn;
  std::vector<std::pair<int, Node*>> batches;
  DrawPass* previous = nullptr;
};

}  // namespace Engine
