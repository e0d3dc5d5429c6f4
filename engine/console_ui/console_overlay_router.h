// ConsoleOverlayRouter: the way from the host's SDL events to the console overlay. Disabled (the
// release build) it never makes or shows anything; enabled, the first toggle key makes the
// overlay and every later event goes to it. It keeps only a weak handle, so an overlay that was
// destroyed is made again on the next toggle.
#pragma once
#include "engine/core/ref.h"

union SDL_Event;

namespace Engine {

class AppHost;
class ConsoleOverlay;

class ConsoleOverlayRouter {
 public:
  explicit ConsoleOverlayRouter(bool enabled) : enabled(enabled) {}

  // True when the overlay used the event.
  bool HandleEvent(const SDL_Event& event);
  ConsoleOverlay* Overlay() const { return overlay.Get(); }
  bool Enabled() const { return enabled; }

 private:
  bool enabled;
  Ref<ConsoleOverlay> overlay;
};

// The app's one call: in debug builds the toggle key opens the console over any scene; in
// release builds nothing is installed.
void InstallConsoleOverlay(AppHost& host);

}  // namespace Engine
