#include "engine/ui/draw_pass.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite.h"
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

namespace {
bool Overlaps(const SDL_Rect& a, const SDL_Rect& b) { return SDL_HasIntersection(&a, &b) == SDL_TRUE; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u{};
  SDL_UnionRect(&a, &b, &u);
  return u;
}

long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

// Few rectangles: each pass over the tree costs a walk, so close ones are joined.
constexpr std::size_t kMaxRegions = 6;
// Beyond this share of the screen one whole draw is cheaper than clipped ones.
constexpr double kWholeShare = 0.6;
// Frames a graphic stays the same before it is baked into the underlay.
constexpr std::uint32_t kStillFrames = 30;
// Under a changing picture that covers the screen (a fade over a still scene) everything is drawn
// again each frame anyway, so what has not changed since the last frame is baked at once, unless
// it is seen to animate.
constexpr std::uint32_t kStillFramesUnderCover = 1;
// The full-screen copy that is the unit of draw cost: samples and the pause between them.
constexpr int kCopySamples = 15;
constexpr Uint32 kCopySampleGapMs = 30;
}  // namespace

void DrawPass::DrawFrame() {
  auto started = std::chrono::steady_clock::now();
  bool resized = device.RefreshSize();
  Camera* camera = Camera::Main();
  int width = device.Width(), height = device.Height();
  Prepare(camera, width, height);
  Measure(camera, width, height);
  auto measuredAt = std::chrono::steady_clock::now();
  lastMeasureMs = std::chrono::duration<double, std::milli>(measuredAt - started).count();
  lastBakeMs = 0;
  bool reference = fullRedraw || resized;
  FindChangedRegions(reference);
  if (!regions.empty() && !CanKeepPixels()) regions.assign(1, SDL_Rect{0, 0, width, height});
  fullRedraw = false;
  drewLastFrame = !regions.empty();
  if (drewLastFrame) {
    ++framesDrawn;
    DrawRegions(camera, reference);
    softMasks.Sweep();
    SDL_RenderFlush(device.Renderer());
  }
  lastDrawMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void DrawPass::DrawEverything() {
  fullRedraw = true;
  DrawFrame();
}

bool DrawPass::CanKeepPixels() const { return device.Software(); }

void DrawPass::Prepare(Camera* camera, int width, int height) {
  context.renderer = device.Renderer();
  context.targetWidth = width;
  context.targetHeight = height;
  screenMatrix = camera ? camera->WorldToScreenMatrix(width, height) : Camera::DefaultWorldToScreen(width, height);
  context.worldToScreen = screenMatrix;
}

void DrawPass::Measure(Camera* camera, int width, int height) {
  DrawRecord frame;
  Color bg = camera ? camera->backgroundColor : Color::Black();
  bool clears = !camera || camera->clearBackground;
  frame.Mix(static_cast<std::uint64_t>(width) << 32 | static_cast<std::uint32_t>(height));
  frame.MixBytes(&bg, sizeof bg);
  frame.Mix(clears ? 1 : 0);
  frame.MixBytes(&screenMatrix, sizeof screenMatrix);
  frameKey = frame.hash;
  std::swap(measured, previousMeasured);
  measured.clear();
  drawn.clear();
  lastKey = nullptr;
  measuredMaskDepth = 0;
  coverAt = 0;
  mode = Mode::Measure;
  recording = true;
  context.record = &record;
  float aspect = Viewport::CanvasAspect(static_cast<float>(width), static_cast<float>(height));
  traversal.Run(runtime, screenMatrix, aspect, *this);
  context.record = nullptr;
  mode = Mode::Draw;
  recording = false;
}

void DrawPass::FindChangedRegions(bool whole) {
  regions.clear();
  SDL_Rect screen{0, 0, context.targetWidth, context.targetHeight};
  bool keyChanged = frameKey != previousFrameKey;
  previousFrameKey = frameKey;
  indexByKey.Rebuild(measured);
  previousByKey.Rebuild(previousMeasured);
  for (Measured& m : measured) {
    std::size_t at = previousByKey.Find(m.key);
    if (keyChanged || at == KeyIndex::npos) continue;
    const Measured& old = previousMeasured[at];
    m.changed = old.changed || !(old == m);
    if (old == m) m.stable = old.stable + 1;
  }
  if (whole || keyChanged) {
    regions.push_back(screen);
    return;
  }
  std::vector<SDL_Rect>& dirty = scratchRects;
  dirty.clear();
  auto add = [&](const SDL_Rect& r) {
    SDL_Rect on{};
    if (r.w > 0 && r.h > 0 && SDL_IntersectRect(&r, &screen, &on)) dirty.push_back(on);
  };
  std::vector<bool>& matched = scratchMatched;
  matched.assign(previousMeasured.size(), false);
  for (const Measured& m : measured) {
    std::size_t at = previousByKey.Find(m.key);
    if (at == KeyIndex::npos) {
      add(m.bounds);
      continue;
    }
    const Measured& old = previousMeasured[at];
    matched[at] = true;
    if (old.hash != m.hash || !SDL_RectEquals(&old.bounds, &m.bounds)) {
      add(old.bounds);
      add(m.bounds);
    }
  }
  for (std::size_t i = 0; i < previousMeasured.size(); ++i) {
    if (!matched[i]) add(previousMeasured[i].bounds);
  }
  // Join what overlaps, then the closest pairs until few are left.
  for (const SDL_Rect& r : dirty) {
    SDL_Rect joined = r;
    for (bool merged = true; merged;) {
      merged = false;
      for (std::size_t i = 0; i < regions.size(); ++i) {
        if (Overlaps(regions[i], joined)) {
          joined = Union(regions[i], joined);
          regions.erase(regions.begin() + static_cast<long>(i));
          merged = true;
          break;
        }
      }
    }
    regions.push_back(joined);
  }
  while (regions.size() > kMaxRegions) {
    std::size_t bestA = 0, bestB = 1;
    long long bestGrowth = -1;
    for (std::size_t a = 0; a < regions.size(); ++a) {
      for (std::size_t b = a + 1; b < regions.size(); ++b) {
        long long growth = Area(Union(regions[a], regions[b])) - Area(regions[a]) - Area(regions[b]);
        if (bestGrowth < 0 || growth < bestGrowth) bestGrowth = growth, bestA = a, bestB = b;
      }
    }
    regions[bestA] = Union(regions[bestA], regions[bestB]);
    regions.erase(regions.begin() + static_cast<long>(bestB));
  }
  long long total = 0;
  for (const SDL_Rect& r : regions) total += Area(r);
  if (total >= static_cast<long long>(kWholeShare * static_cast<double>(Area(screen)))) regions.assign(1, screen);
}

bool DrawPass::UnderlayValid() const {
  if (!underlay || underlayEntries.empty() || underlayFrameKey != frameKey) return false;
  if (underlayEntries.size() > measured.size()) return false;
  for (std::size_t i = 0; i < underlayEntries.size(); ++i) {
    if (!(underlayEntries[i] == measured[i])) return false;
  }
  return true;
}

void DrawPass::UpdateUnderlay(Camera* camera, bool reference, bool whole) {
  skipBelow = 0;
  if (!UnderlayValid()) underlayEntries.clear();
  // The reference picture (a screenshot, a resize) is drawn from scratch.
  if (reference) return;
  auto stillPrefix = [this](bool underCover) {
    std::size_t n = 0;
    for (; n < measured.size() && !measured[n].mask; ++n) {
      const Measured& m = measured[n];
      // Under a cover, baking what animates would only be undone at its next change.
      bool still = m.stable >= kStillFrames || (underCover && !m.changed && m.stable >= kStillFramesUnderCover);
      if (!still) break;
    }
    return n;
  };
  std::size_t still = stillPrefix(false);
  if (whole) {
    std::size_t under = stillPrefix(true);
    const SDL_Rect screen{0, 0, context.targetWidth, context.targetHeight};
    for (std::size_t i = under; i < measured.size(); ++i) {
      SDL_Rect covered{};
      if (measured[i].stable == 0 && SDL_IntersectRect(&measured[i].bounds, &screen, &covered) &&
          SDL_RectEquals(&covered, &screen)) {
        still = std::max(still, under);
        break;
      }
    }
  }
  if (still > underlayEntries.size()) {
    auto bakeStart = std::chrono::steady_clock::now();
    SDL_Renderer* renderer = device.Renderer();
    int width = context.targetWidth, height = context.targetHeight;
    // What it holds already stays: only the graphics that have come to rest since are drawn on.
    std::size_t from = underlayEntries.size();
    if (!underlay || underlay->Width() != width || underlay->Height() != height) {
      underlay = Texture::RenderTarget(renderer, width, height, "still-underlay");
      if (underlay) SDL_SetTextureBlendMode(underlay->Handle(), SDL_BLENDMODE_NONE);
      from = 0;
    }
    SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer);
    if (!underlay || SDL_SetRenderTarget(renderer, underlay->Handle()) != 0) {
      underlayEntries.clear();
      return;
    }
    drawBelow = still;
    skipBelow = from;
    extendingUnderlay = from > 0;
    DrawScene(camera, width, height, nullptr);
    extendingUnderlay = false;
    drawBelow = static_cast<std::size_t>(-1);
    SDL_SetRenderTarget(renderer, previousTarget);
    underlayEntries.assign(measured.begin(), measured.begin() + static_cast<long>(still));
    underlayFrameKey = frameKey;
    ++underlaysBaked;
    lastBakeMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bakeStart).count();
  }
  skipBelow = underlayEntries.size();
}

void DrawPass::DrawRegions(Camera* camera, bool reference) {
  SDL_Renderer* renderer = device.Renderer();
  SDL_Rect screen{0, 0, context.targetWidth, context.targetHeight};
  const bool whole = regions.size() == 1 && SDL_RectEquals(&regions[0], &screen);
  UpdateUnderlay(camera, reference, whole);
  if (whole) {
    DrawScene(camera, screen.w, screen.h, nullptr);
    skipBelow = 0;
    return;
  }
  // The regions are drawn into a scratch frame and copied over 1:1, so that what a clip cannot
  // cut exactly (see SubmitCopy) may spill outside them there.
  if (!scratch || scratch->Width() != screen.w || scratch->Height() != screen.h) {
    scratch = Texture::RenderTarget(renderer, screen.w, screen.h, "changed-regions");
    if (scratch) SDL_SetTextureBlendMode(scratch->Handle(), SDL_BLENDMODE_NONE);
  }
  SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer);
  if (!scratch || SDL_SetRenderTarget(renderer, scratch->Handle()) != 0) {
    DrawScene(camera, screen.w, screen.h, nullptr);
    skipBelow = 0;
    return;
  }
  SDL_Rect box = regions[0];
  for (const SDL_Rect& r : regions) box = Union(box, r);
  DrawScene(camera, screen.w, screen.h, &box);
  skipBelow = 0;
  SDL_SetRenderTarget(renderer, previousTarget);
  SDL_RenderSetClipRect(renderer, nullptr);
  for (const SDL_Rect& r : regions) SDL_RenderCopy(renderer, scratch->Handle(), &r, &r);
}

double DrawPass::MeasureFullScreenCopyMs() {
  SDL_Renderer* renderer = device.Renderer();
  int width = std::max(1, device.Width()), height = std::max(1, device.Height());
  auto source = Texture::RenderTarget(renderer, width, height, "copy-probe-source");
  auto target = Texture::RenderTarget(renderer, width, height, "copy-probe-target");
  if (!source || !target) return 0;
  // An opaque picture blended over the frame, as a background is drawn.
  SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, source->Handle());
  SDL_SetRenderDrawColor(renderer, 90, 160, 220, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderTarget(renderer, target->Handle());
  // Spread over a while: for some tens of milliseconds at a time the same copy can take half as
  // long, and one moment of that would halve the unit of every frame of the run.
  std::vector<double> samples;
  for (int i = 0; i < kCopySamples; ++i) {
    if (i > 0) SDL_Delay(kCopySampleGapMs);
    auto started = std::chrono::steady_clock::now();
    SDL_RenderCopy(renderer, source->Handle(), nullptr, nullptr);
    SDL_RenderFlush(renderer);
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
  }
  SDL_SetRenderTarget(renderer, previousTarget);
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

bool DrawPass::RenderToTexture(Camera* camera, Texture& target) {
  SDL_Renderer* renderer = device.Renderer();
  SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, target.Handle()) != 0) return false;
  Prepare(camera ? camera : Camera::Main(), target.Width(), target.Height());
  DrawScene(camera ? camera : Camera::Main(), target.Width(), target.Height(), nullptr);
  SDL_SetRenderTarget(renderer, previousTarget);
  target.ContentChanged();
  return true;
}

void DrawPass::DrawScene(Camera* camera, int width, int height, const SDL_Rect* clip) {
  SDL_Renderer* renderer = device.Renderer();
  clipped = clip != nullptr;
  if (clip) frameClip = *clip;
  SDL_RenderSetClipRect(renderer, clip);
  Color bg = camera ? camera->backgroundColor : Color::Black();
  if (extendingUnderlay) {
    // Drawing into the underlay itself, over what it holds.
  } else if (skipBelow > 0) {
    // The underlay holds the background and the still graphics over it.
    SDL_RenderCopy(renderer, underlay->Handle(), clip, clip);
  } else if (!camera || camera->clearBackground) {
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(bg.r * 255), static_cast<Uint8>(bg.g * 255),
                           static_cast<Uint8>(bg.b * 255), 255);
    if (clip) {
      // Clearing ignores the clip; a written rectangle keeps the rest of the last frame.
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(renderer, clip);
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    } else {
      SDL_RenderClear(renderer);
    }
  }
  float aspect = Viewport::CanvasAspect(static_cast<float>(width), static_cast<float>(height));
  context.renderer = renderer;
  context.targetWidth = width;
  context.targetHeight = height;
  context.worldToScreen = screenMatrix;
  softMaskOpen.clear();
  traversal.Run(runtime, screenMatrix, aspect, *this);
  // The bars take the scene's background colour (black without a camera), so they read as
  // the scene's own backdrop; when only part of the frame is drawn, only inside that part.
  SDL_RenderSetClipRect(renderer, clip);
  FillBars(renderer, width, height, bg);
  SDL_RenderSetClipRect(renderer, nullptr);
  clipped = false;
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

bool DrawPass::InFrameClip(const void* key) const {
  std::size_t at = indexByKey.Find(key);
  if (at == KeyIndex::npos) return !clipped && drawBelow == static_cast<std::size_t>(-1);
  if (at < skipBelow || at >= drawBelow) return false;
  // Hidden under a full-screen copy; an underlay being baked keeps everything it holds.
  if (at < coverAt && drawBelow == static_cast<std::size_t>(-1)) return false;
  if (!clipped) return true;
  for (const SDL_Rect& r : regions) {
    if (Overlaps(measured[at].bounds, r)) return true;
  }
  return false;
}

SDL_Rect DrawPass::ClipOf(const DrawState& state, bool& hasClip) const {
  hasClip = state.hasClip || clipped;
  if (!clipped) return state.clip;
  SDL_Rect inter{frameClip.x, frameClip.y, 0, 0};
  if (!state.hasClip) return frameClip;
  SDL_IntersectRect(&state.clip, &frameClip, &inter);
  return inter;
}

void DrawPass::VisitGraphic(Graphic& graphic, const DrawState& state) {
  context.alpha = state.alpha;
  context.blocksRaycasts = state.blocksRaycasts;
  context.interactable = state.interactable;
  if (mode == Mode::Measure) {
    context.hasClip = state.hasClip;
    context.clip = state.clip;
    record.Reset();
    // Painter's order is part of the picture: a graphic that moved in the order is changed.
    record.Mix(reinterpret_cast<std::uintptr_t>(lastKey));
    graphic.Draw(context);
    if (record.coversTarget && measuredMaskDepth == 0) coverAt = measured.size();
    measured.push_back({&graphic, record.hash, record.Bounds()});
    lastKey = &graphic;
  } else {
    if (!InFrameClip(&graphic)) return;
    bool hasClip = false;
    context.clip = ToTarget(ClipOf(state, hasClip));
    context.hasClip = hasClip;
    context.regionClipped = clipped;
    context.maskHasClip = state.hasClip;
    context.maskClip = ToTarget(state.clip);
    graphic.Draw(context);
    context.regionClipped = false;
  }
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
  if (mode == Mode::Measure) return;
  bool hasClip = false;
  SDL_Rect clip = ToTarget(ClipOf(state, hasClip));
  SDL_RenderSetClipRect(device.Renderer(), hasClip ? &clip : nullptr);
}

bool DrawPass::BeginSoftMask(Node& node, SoftMask& mask, const DrawState& state) {
  SDL_Rect target{0, 0, context.targetWidth, context.targetHeight};
  if (mode == Mode::Measure) {
    // The mask's own picture and place; its children are measured as they are.
    record.Reset();
    record.Mix(reinterpret_cast<std::uintptr_t>(lastKey));
    const Sprite* sprite = mask.sprite.get();
    record.Mix(reinterpret_cast<std::uintptr_t>(sprite));
    if (sprite) {
      record.Mix(sprite->texture ? sprite->texture->ContentId() : 0);
      record.MixBytes(&sprite->region, sizeof sprite->region);
    }
    Affine2D toScreen = screenMatrix * node.Transform().WorldMatrix();
    Rect rect = node.Transform().GetRect();
    record.MixBytes(&toScreen, sizeof toScreen);
    record.MixBytes(&rect, sizeof rect);
    SDL_Rect visible{};
    if (!SDL_IntersectRect(&state.clip, &target, &visible)) visible = {0, 0, 0, 0};
    record.MixBytes(&visible, sizeof visible);
    measured.push_back({&mask, record.hash, visible, true});
    lastKey = &mask;
    ++measuredMaskDepth;
    return true;
  }
  if (!InFrameClip(&mask)) return false;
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
  if (mode == Mode::Measure) {
    --measuredMaskDepth;
    return;
  }
  if (softMaskOpen.empty()) return;
  bool open = softMaskOpen.back();
  softMaskOpen.pop_back();
  if (!open) return;
  softMasks.End(device.Renderer());
  FollowTarget();
}

}  // namespace Engine
