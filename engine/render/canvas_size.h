// FitCanvasSize: the size a window or a headless surface is actually made at. A request larger
// than the display (window) or than what memory sensibly holds (any surface: kMaxCanvasSide per
// side, kMaxCanvasPixels in all, an 8K screen) is scaled down with its aspect ratio kept, so the
// layout asked for is still the one drawn.
#pragma once

namespace Engine {

struct CanvasSize {
  int width = 0;
  int height = 0;
  bool operator==(const CanvasSize&) const = default;
};

inline constexpr int kMaxCanvasSide = 8192;
inline constexpr long long kMaxCanvasPixels = 7680LL * 4320;
inline constexpr int kMinCanvasSide = 64;

// `display` is the usable area of the screen, or 0 × 0 when there is none (headless).
CanvasSize FitCanvasSize(CanvasSize requested, CanvasSize display);

}  // namespace Engine
