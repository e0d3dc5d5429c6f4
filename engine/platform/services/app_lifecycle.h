// AppLifecycle: turns the window's and the OS's events into the app's pause, resume and quit.
// Minimised, hidden, unfocused or sent to the background pauses; restored, shown, focused or
// brought back resumes; closing the window, SDL_QUIT or the OS terminating the app quits. Each
// change is reported once: a minimise that also loses focus is one pause, a quit comes once.
#pragma once

union SDL_Event;

namespace Engine::Platform {

enum class LifecycleAction { None, Pause, Resume, Quit };

class AppLifecycle {
 public:
  LifecycleAction OnEvent(const SDL_Event& event);
  bool Paused() const { return paused; }
  bool Quitting() const { return quitting; }

 private:
  LifecycleAction Pause();
  LifecycleAction Resume();

  bool paused = false;
  bool quitting = false;
};

}  // namespace Engine::Platform
