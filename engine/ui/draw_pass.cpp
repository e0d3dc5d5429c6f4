#include "engine/ui/draw_pass.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace Engine {
namespace {
DrawPass* current = nullptr;

SDL_Rect ScreenBounds(const Vec2 (&p)[4]) {
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Vec2& v : p) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  return {static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
          static_cast<int>(std::ceil(maxX - std::floor(minX))), static_cast<int>(std::ceil(maxY - std::floor(minY)))};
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
  Color bg = camera ? camera->backgroundColor : Color::Black();
  if (!camera || camera->clearBackground) {
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(bg.r * 255), static_cast<Uint8>(bg.g * 255),
                           static_cast<Uint8>(bg.b * 255), 255);
    SDL_RenderClear(renderer);
  }
  if (record) drawn.clear();
  float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  batches.clear();
  for (Scene* scene : {runtime.Scenes().ActiveScene(), runtime.Scenes().PersistentScene()}) {
    if (!scene) continue;
    for (Node* root : scene->Roots()) {
      if (!root->ActiveInHierarchy()) continue;
      int order = 0;
      if (Canvas* canvas = root->GetComponent<Canvas>()) {
        canvas->Relayout(aspect);
        order = canvas->sortingOrder;
      }
      batches.emplace_back(order, root);
    }
  }
  runtime.ForEachNode(
      [&](Node& node) {
        Canvas* canvas = node.Parent() ? node.GetComponent<Canvas>() : nullptr;
        if (canvas && canvas->overrideSorting && canvas->Enabled()) {
          canvas->Relayout(aspect);
          batches.emplace_back(canvas->sortingOrder, &node);
        }
      },
      false);
  std::stable_sort(batches.begin(), batches.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  context.renderer = renderer;
  context.targetWidth = width;
  context.targetHeight = height;
  context.worldToScreen = camera ? camera->WorldToScreenMatrix(width, height) : Camera::DefaultWorldToScreen(width, height);
  for (auto& [order, root] : batches) {
    context.alpha = 1;
    context.blocksRaycasts = true;
    context.interactable = true;
    context.hasClip = false;
    SDL_RenderSetClipRect(renderer, nullptr);
    DrawNode(*root, context, record, true);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

void DrawPass::DrawNode(Node& node, DrawContext& ctx, bool record, bool batchRoot) {
  if (!node.ActiveInHierarchy()) return;
  if (!batchRoot) {
    // Layers of their own are drawn in their turn, not inside their parent's tree.
    if (Canvas* canvas = node.GetComponent<Canvas>(); canvas && canvas->overrideSorting && canvas->Enabled()) return;
  }
  float savedAlpha = ctx.alpha;
  bool savedBlocks = ctx.blocksRaycasts, savedInteractable = ctx.interactable, savedHasClip = ctx.hasClip;
  SDL_Rect savedClip = ctx.clip;
  if (CanvasGroup* group = node.GetComponent<CanvasGroup>(); group && group->Enabled()) {
    ctx.alpha = (group->ignoreParentGroups ? 1.0f : ctx.alpha) * Mathf::Clamp01(group->alpha);
    ctx.blocksRaycasts = (group->ignoreParentGroups || ctx.blocksRaycasts) && group->blocksRaycasts;
    ctx.interactable = (group->ignoreParentGroups || ctx.interactable) && group->interactable;
  }
  for (auto& component : node.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (!graphic || !graphic->Enabled() || graphic->IsDestroyed()) continue;
    graphic->Draw(ctx);
    if (record) {
      DrawnGraphic entry{graphic, {}, ctx.hasClip, ctx.clip, ctx.blocksRaycasts, ctx.interactable};
      auto corners = node.Transform().WorldCorners();
      for (int i = 0; i < 4; ++i) entry.corners[i] = ctx.worldToScreen.TransformPoint(corners[i]);
      drawn.push_back(entry);
    }
  }
  if (RectMask* mask = node.GetComponent<RectMask>(); mask && mask->Enabled()) {
    auto corners = node.Transform().WorldCorners();
    Vec2 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = ctx.worldToScreen.TransformPoint(corners[i]);
    SDL_Rect rect = ScreenBounds(screen);
    if (ctx.hasClip) {
      SDL_Rect inter{};
      if (!SDL_IntersectRect(&rect, &ctx.clip, &inter)) inter = {0, 0, 0, 0};
      rect = inter;
    }
    ctx.hasClip = true;
    ctx.clip = rect;
    SDL_RenderSetClipRect(ctx.renderer, rect.w > 0 && rect.h > 0 ? &rect : nullptr);
    if (rect.w <= 0 || rect.h <= 0) {
      // Nothing of the masked subtree is visible.
      ctx.alpha = savedAlpha;
      ctx.blocksRaycasts = savedBlocks;
      ctx.interactable = savedInteractable;
      ctx.hasClip = savedHasClip;
      ctx.clip = savedClip;
      SDL_RenderSetClipRect(ctx.renderer, savedHasClip ? &savedClip : nullptr);
      return;
    }
  }
  for (int i = 0; i < node.ChildCount(); ++i) {
    Node* child = node.Child(i);
    if (child && !child->IsDestroyed()) DrawNode(*child, ctx, record, false);
  }
  if (ctx.hasClip != savedHasClip || ctx.clip.x != savedClip.x || ctx.clip.y != savedClip.y ||
      ctx.clip.w != savedClip.w || ctx.clip.h != savedClip.h) {
    SDL_RenderSetClipRect(ctx.renderer, savedHasClip ? &savedClip : nullptr);
  }
  ctx.alpha = savedAlpha;
  ctx.blocksRaycasts = savedBlocks;
  ctx.interactable = savedInteractable;
  ctx.hasClip = savedHasClip;
  ctx.clip = savedClip;
}

}  // namespace Engine
