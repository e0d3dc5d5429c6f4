/*
 * Stores a new surface size only if both sides are positive, so Aspect() never divides by zero.
 */
#include "engine/platform/services/screen_info.h"

#include <string>

#include "engine/core/log.h"

namespace Engine::Platform {

bool ScreenInfo::SetSize(int w, int h) {
  if (w <= 0 || h <= 0) {
    Log::Warning("ScreenInfo: ignored screen size " + std::to_string(w) + "x" + std::to_string(h));
    return false;
  }
  width = w;
  height = h;
  return true;
}

}  // namespace Engine::Platform
