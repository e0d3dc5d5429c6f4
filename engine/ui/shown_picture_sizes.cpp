/*
 * Compares the size at which pictures appeared on the screen with what the texture cache holds. A
 * hook after rendering runs Check, which walks the draw pass's list and reports each image's size
 * in pixels to the cache. The hook captures this object, so the destructor removes it.
 */
#include "engine/ui/shown_picture_sizes.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/draw_pass.h"
#include "engine/ui/image.h"

namespace Engine {
namespace {
float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

ShownPictureSizes::ShownPictureSizes(Runtime& r, DrawPass& d) : runtime(r), drawPass(d) {
  hookId = runtime.AddPhaseHook(FramePhase::AfterRender, [this] { Check(); });
}

ShownPictureSizes::~ShownPictureSizes() { runtime.RemovePhaseHook(hookId); }

int ShownPictureSizes::Check() {
  int grown = 0;
  for (const DrawnGraphic& entry : drawPass.Drawn()) {
    auto* image = dynamic_cast<Image*>(entry.graphic.Get());
    // Other kinds of graphic and entries whose graphic is null both give a null image here.
    if (!image || !image->sprite || image->sprite->source.empty()) continue;
    Rect rect = image->Transform().GetRect();
    if (rect.width <= 0 || rect.height <= 0) continue;
    // Corners: bottom-left, top-left, top-right, bottom-right of the rect, in screen pixels.
    Rect drawn = image->DrawRect();
    // Corner distances stay right for rotated nodes. A 200 x 100 rectangle shown at 400 x 200
    // pixels with a square sprite fitted to 100 x 100 gives 200 x 200.
    Vec2 pixels{Distance(entry.corners[0], entry.corners[3]) * drawn.width / rect.width,
                Distance(entry.corners[0], entry.corners[1]) * drawn.height / rect.height};
    if (TextureCache::Instance().EnsureShownAt(*image->sprite, pixels)) ++grown;
  }
  return grown;
}

}  // namespace Engine
