#include "engine/ui/draw_pass.h"

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace Engine {
namespace {
DrawPass* current = nullptr;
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
  float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  context.renderer = renderer;
  context.targetWidth = width;
  context.targetHeight = height;
  context.worldToScreen =
      camera ? camera->WorldToScreenMatrix(width, height) : Camera::DefaultWorldToScreen(width, height);
  traversal.Run(runtime, context.worldToScreen, aspect, *this);
  SDL_RenderSetClipRect(renderer, nullptr);
}

void DrawPass::VisitGraphic(Graphic& graphic, const DrawState& state) {
  context.alpha = state.alpha;
  context.blocksRaycasts = state.blocksRaycasts;
  context.interactable = state.interactable;
  context.hasClip = state.hasClip;
  context.clip = state.clip;
  graphic.Draw(context);
  if (!recording) return;
  DrawnGraphic& entry = drawn.emplace_back();
  entry.graphic = &graphic;
  auto corners = graphic.Transform().WorldCorners();
  for (int i = 0; i < 4; ++i) entry.corners[i] = context.worldToScreen.TransformPoint(corners[i]);
  entry.hasClip = state.hasClip;
  entry.clip = state.clip;
  entry.blocksRaycasts = state.blocksRaycasts;
  entry.interactable = state.interactable;
}

void DrawPass::ClipChanged(const DrawState& state) {
  SDL_RenderSetClipRect(device.Renderer(), state.hasClip ? &state.clip : nullptr);
}

}  // namespace Engine
