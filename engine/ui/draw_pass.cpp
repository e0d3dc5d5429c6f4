#include "engine/ui/draw_pass.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"
#include "engine/ui/graphic.h"
#include "engine/ui/soft_mask.h"

namespace Engine {
namespace {
DrawPass* current = nullptr;

// Covers what lies outside the viewport: content that reaches past the canvas (backgrounds made
// for the widest screens) must not show in the bars.
void FillBars(SDL_Renderer* renderer, int width, int height, Color color) {
  Rect view = Viewport::Of(static_cast<float>(width), static_cast<float>(height));
  int x0 = static_cast<int>(std::lround(view.x)), y0 = static_cast<int>(std::lround(view.y));
  int x1 = static_cast<int>(std::lround(view.XMax())), y1 = static_cast<int>(std::lround(view.YMax()));
  SDL_Rect bars[4] = {{0, 0, width, y0}, {0, y1, width, height - y1}, {0, y0, x0, y1 - y0}, {x1, y0, width - x1, y1 - y0}};
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(renderer, &blend);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(color.r * 255), static_cast<Uint8>(color.g * 255),
                         static_cast<Uint8>(color.b * 255), 255);
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer, &bar);
  }
  SDL_SetRenderDrawBlendMode(renderer, blend);
}

}  // namespace

DrawPass::DrawPass(Runtime& r, RenderDevice& d) : runtime(r), device(d) {
  hookId = runtime.AddPhaseHook(FramePhase::Render, [this] { DrawFrame(); });
  previous = current;
  current = this;
}

DrawPass::~DrawPass() {
  runtime.RemovePhaseHook(hookId);
  if (current == this) current = previous;
}

DrawPass* DrawPass::Current() { return current; }

void DrawPass::DrawFrame() {
  device.RefreshSize();
  DrawScene(Camera::Main(), device.Width(), device.Height(), true);
  softMasks.Sweep();
}

bool DrawPass::RenderToTexture(Camera* camera, Texture& target) {
  SDL_Renderer* renderer = device.Renderer();
  SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, target.Handle()) != 0) return false;
  DrawScene(camera ? camera : Camera::Main(), target.Width(), target.Height(), false);
  SDL_SetRenderTarget(renderer, previousTarget);
  return true;
}

void DrawPass::DrawScene(Camera* camera, int width, int height, bool record) {
  SDL_Renderer* renderer = device.Renderer();
  SDL_RenderSetClipRect(renderer, nullptr);
  Color bg = camera ? camera->backgroundColor : Color::Black();
  if (!camera || camera->clearBackground) {
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(bg.r * 255), static_cast<Uint8>(bg.g * 255),
                           static_cast<Uint8>(bg.b * 255), 255);
    SDL_RenderClear(renderer);
  }
  recording = record;
  if (record) drawn.clear();
  float aspect = Viewport::CanvasAspect(static_cast<float>(width), static_cast<float>(height));
  context.renderer = renderer;
  context.targetWidth = width;
  context.targetHeight = height;
  screenMatrix = camera ? camera->WorldToScreenMatrix(width, height) : Camera::DefaultWorldToScreen(width, height);
  context.worldToScreen = screenMatrix;
  softMaskOpen.clear();
  traversal.Run(runtime, screenMatrix, aspect, *this);
  SDL_RenderSetClipRect(renderer, nullptr);
  // The bars take the scene's background colour (black without a camera), so they read as
  // the scene's own backdrop.
  FillBars(renderer, width, height, bg);
}

SDL_Rect DrawPass::ToTarget(const SDL_Rect& screen) const {
  SDL_Point origin = softMasks.Origin();
  return {screen.x - origin.x, screen.y - origin.y, screen.w, screen.h};
}

void DrawPass::FollowTarget() {
  SDL_Point origin = softMasks.Origin();
  context.worldToScreen =
      Affine2D::Translation({static_cast<float>(-origin.x), static_cast<float>(-origin.y)}) * screenMatrix;
}

void DrawPass::VisitGraphic(Graphic& graphic, const DrawState& state) {
  context.alpha = state.alpha;
  context.blocksRaycasts = state.blocksRaycasts;
  context.interactable = state.interactable;
  context.hasClip = state.hasClip;
  context.clip = ToTarget(state.clip);
  graphic.Draw(context);
  if (!recording) return;
  DrawnGraphic& entry = drawn.emplace_back();
  entry.graphic = &graphic;
  auto corners = graphic.Transform().WorldCorners();
  for (int i = 0; i < 4; ++i) entry.corners[i] = screenMatrix.TransformPoint(corners[i]);
  entry.hasClip = state.hasClip;
  entry.clip = state.clip;
  entry.blocksRaycasts = state.blocksRaycasts;
  entry.interactable = state.interactable;
}

void DrawPass::ClipChanged(const DrawState& state) {
  SDL_Rect clip = ToTarget(state.clip);
  SDL_RenderSetClipRect(device.Renderer(), state.hasClip ? &clip : nullptr);
}

bool DrawPass::BeginSoftMask(Node& node, SoftMask& mask, const DrawState& state) {
  SDL_Rect target{0, 0, context.targetWidth, context.targetHeight};
  SDL_Rect visible{};
  // Only the part on the target needs a layer; none of it: nothing to draw.
  if (!SDL_IntersectRect(&state.clip, &target, &visible)) return false;
  bool open = softMasks.Begin(device.Renderer(), mask, screenMatrix * node.Transform().WorldMatrix(),
                              node.Transform().GetRect(), visible);
  softMaskOpen.push_back(open);
  if (open) {
    FollowTarget();
    ClipChanged(state);
  }
  return true;
}

void DrawPass::EndSoftMask(Node&, SoftMask&) {
  if (softMaskOpen.empty()) return;
  bool open = softMaskOpen.back();
  softMaskOpen.pop_back();
  if (!open) return;
  softMasks.End(device.Renderer());
  FollowTarget();
}

}  // namespace Engine
