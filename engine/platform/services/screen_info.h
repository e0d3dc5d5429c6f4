// ScreenInfo: the size of the app's drawing surface in pixels, as the host window reports it.
// The window code sets it; everyone else reads it. Never zero: nonsense sizes are refused.
#pragma once

namespace Engine::Platform {

class ScreenInfo {
 public:
  static constexpr int kDefaultWidth = 1920;
  static constexpr int kDefaultHeight = 1080;

  // False (size unchanged, one warning) for non-positive sizes.
  bool SetSize(int width, int height);
  int Width() const { return width; }
  int Height() const { return height; }
  float Aspect() const { return static_cast<float>(width) / static_cast<float>(height); }

 private:
  int width = kDefaultWidth;
  int height = kDefaultHeight;
};

}  // namespace Engine::Platform
