/*
 * Feeds streams of SDL events into AppLifecycle and compares the action returned for each event
 * with a table. The lifecycle object remembers whether the app is paused or quitting, so the same
 * event can give an action in one stream and None in another. Several events often report one
 * change, and only the first of them may produce an action.
 */
#include "engine/platform/services/app_lifecycle.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace Engine::Platform {
namespace {

// Zero-initialised, so fields other than the type and the window event id hold no stray data.
SDL_Event Window(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

SDL_Event App(SDL_EventType type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

TEST(AppLifecycleTest, EventStreamsMapToOnePauseResumeOrQuitPerChange) {
  using A = LifecycleAction;
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<A> actions;
  };
  // Each action lines up with the event at the same index. Minimising pauses, so the focus loss
  // after it gives None; restoring a window that was never paused gives None too. Quit is still
  // reported from the paused state, and nothing follows it.
  const Case cases[] = {
      {"minimise then restore",
       {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_FOCUS_LOST),
        Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
       {A::Pause, A::None, A::Resume, A::None}},
      {"focus lost and regained",
       {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
       {A::Pause, A::Resume}},
      {"start-up and moving do nothing",
       {Window(SDL_WINDOWEVENT_SHOWN), Window(SDL_WINDOWEVENT_FOCUS_GAINED),
        Window(SDL_WINDOWEVENT_MOVED), Window(SDL_WINDOWEVENT_SIZE_CHANGED),
        Window(SDL_WINDOWEVENT_RESTORED)},
       {A::None, A::None, A::None, A::None, A::None}},
      {"closing the window quits once",
       {Window(SDL_WINDOWEVENT_CLOSE), App(SDL_QUIT), Window(SDL_WINDOWEVENT_FOCUS_LOST)},
       {A::Quit, A::None, A::None}},
      {"paused app closed",
       {Window(SDL_WINDOWEVENT_MINIMIZED), App(SDL_QUIT)},
       {A::Pause, A::Quit}},
      {"phone background, foreground, terminate",
       {App(SDL_APP_WILLENTERBACKGROUND), App(SDL_APP_DIDENTERBACKGROUND),
        App(SDL_APP_WILLENTERFOREGROUND), App(SDL_APP_DIDENTERFOREGROUND),
        App(SDL_APP_TERMINATING), App(SDL_QUIT)},
       {A::Pause, A::None, A::Resume, A::None, A::Quit, A::None}},
      {"unrelated events",
       {App(SDL_KEYDOWN), App(SDL_MOUSEMOTION), App(SDL_APP_LOWMEMORY)},
       {A::None, A::None, A::None}},
  };
  for (const Case& c : cases) {
    // A fresh object per case, since a pause or quit left over from one stream would change the
    // answers in the next.
    AppLifecycle lifecycle;
    std::vector<A> actions;
    for (const SDL_Event& e : c.events) actions.push_back(lifecycle.OnEvent(e));
    EXPECT_EQ(actions, c.actions) << c.name;
  }
}

}  // namespace
}  // namespace Engine::Platform
