/*
 * Makes the overlay on demand and then passes events to it, starting with the very key press that
 * made it, so one press is enough.
 */
#include "engine/console_ui/console_overlay_router.h"

#include <SDL.h>

#include <memory>

#include "engine/console_ui/console_overlay.h"
#include "engine/core/runtime.h"
#include "engine/host/app_host.h"
#include "engine/platform/core/build_info.h"

namespace Engine {

bool ConsoleOverlayRouter::HandleEvent(const SDL_Event& event) {
  if (!enabled) return false;
  if (!overlay.Get()) {
    if (!ConsoleOverlay::IsToggleKey(event) || !Runtime::Current()) return false;
    overlay = ConsoleOverlay::Create();
  }
  ConsoleOverlay* current = overlay.Get();
  return current && current->HandleEvent(event);
}

void InstallConsoleOverlay(AppHost& host) {
  if (!BuildInfo::IsDebugBuild()) return;
  auto router = std::make_shared<ConsoleOverlayRouter>(true);
  // The lambda shares ownership of the router, which therefore lives as long as this listener is
  // kept.
  host.AddEventListener([router](const SDL_Event& event) { router->HandleEvent(event); });
}

}  // namespace Engine
