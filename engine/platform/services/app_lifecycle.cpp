/*
 * Reduces SDL events to changes of state: OnEvent sorts the event, and Pause and Resume give an
 * action only when they flip `paused`. Once `quitting` is set it stays set, and later events give
 * None.
 */
#include "engine/platform/services/app_lifecycle.h"

#include <SDL.h>

namespace Engine::Platform {

LifecycleAction AppLifecycle::Pause() {
  if (paused) return LifecycleAction::None;
  paused = true;
  return LifecycleAction::Pause;
}

LifecycleAction AppLifecycle::Resume() {
  if (!paused) return LifecycleAction::None;
  paused = false;
  return LifecycleAction::Resume;
}

LifecycleAction AppLifecycle::OnEvent(const SDL_Event& event) {
  if (quitting) return LifecycleAction::None;
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      // `paused` is left as it was, so an app that quits while minimised gets no Resume first.
      quitting = true;
      return LifecycleAction::Quit;
    case SDL_APP_WILLENTERBACKGROUND:
    // SDL sends both events on one trip to the background: the first gives Pause, the second None.
    case SDL_APP_DIDENTERBACKGROUND:
      return Pause();
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      return Resume();
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          quitting = true;
          return LifecycleAction::Quit;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          return Pause();
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          return Resume();
        default:
          return LifecycleAction::None;
      }
    default:
      return LifecycleAction::None;
  }
}

}  // namespace Engine::Platform
