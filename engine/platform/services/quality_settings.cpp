/*
 * Changes the preset index, clamped because Current() indexes kPresets with it unchecked: 7
 * becomes 3 and -1 becomes 0.
 */
#include "engine/platform/services/quality_settings.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Engine::Platform {

void QualitySettings::SetLevel(int index) {
  int clamped = std::clamp(index, 0, Count() - 1);
  if (clamped != index) {
    Log::Warning("QualitySettings: no preset " + std::to_string(index) + "; using " +
                 std::to_string(clamped));
  }
  level = clamped;
}

}  // namespace Engine::Platform
