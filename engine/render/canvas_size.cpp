#include "engine/render/canvas_size.h"

#include <algorithm>
#include <cmath>

namespace Engine {

CanvasSize FitCanvasSize(CanvasSize requested, CanvasSize display) {
  double w = std::max(requested.width, 1);
  double h = std::max(requested.height, 1);
  double maxW = kMaxCanvasSide, maxH = kMaxCanvasSide;
  if (display.width > 0 && display.height > 0) {
    maxW = std::min(maxW, double(display.width));
    maxH = std::min(maxH, double(display.height));
  }
  double scale = std::min({1.0, maxW / w, maxH / h, std::sqrt(double(kMaxCanvasPixels) / (w * h))});
  if (scale >= 1.0) return requested;
  // Floors keep the result inside every limit; the minimum only matters for extreme ratios.
  return {std::max(kMinCanvasSide, static_cast<int>(std::floor(w * scale))),
          std::max(kMinCanvasSide, static_cast<int>(std::floor(h * scale)))};
}

}  // namespace Engine
