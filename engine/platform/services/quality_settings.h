// QualitySettings: the rendering quality preset, chosen by index (0 is the lowest). Each preset
// scales particle counts and texture sizes; drawing and effects code read the factors, the app
// only picks the index (small screens pick a lower one).
#pragma once
#include <array>
#include <string>

namespace Engine::Platform {

struct QualityPreset {
  const char* name;
  float particleFactor;  // multiplies emitted particle counts
  float textureFactor;   // multiplies texture sizes when they are loaded
};

class QualitySettings {
 public:
  static constexpr std::array<QualityPreset, 4> kPresets = {{
      {"Very Low", 0.25f, 0.25f},
      {"Low", 0.5f, 0.5f},
      {"Medium", 0.75f, 0.5f},
      {"High", 1.0f, 1.0f},
  }};
  static constexpr int kDefaultIndex = 3;

  static int Count() { return static_cast<int>(kPresets.size()); }
  // Out-of-range indices are clamped, with a warning.
  void SetLevel(int index);
  int Level() const { return level; }
  const QualityPreset& Current() const { return kPresets[static_cast<std::size_t>(level)]; }
  float ParticleFactor() const { return Current().particleFactor; }
  float TextureFactor() const { return Current().textureFactor; }

 private:
  int level = kDefaultIndex;
};

}  // namespace Engine::Platform
