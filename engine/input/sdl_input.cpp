// The SDL side of the event system: mouse, touch and keys become the same records that tests
// inject, in window pixels of the renderer's output.
#include <SDL.h>

#include <algorithm>

#include "engine/input/event_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"

namespace Engine {

Vec2 EventSystem::WindowToScreen(float x, float y) const {
  // Mouse coordinates are in window points; on a high-density screen the output has more pixels.
  RenderDevice* device = RenderDevice::Current();
  if (!device || !device->Window()) return {x, y};
  int w = 0, h = 0;
  SDL_GetWindowSize(device->Window(), &w, &h);
  if (w <= 0 || h <= 0) return {x, y};
  return {x * static_cast<float>(device->Width()) / static_cast<float>(w),
          y * static_cast<float>(device->Height()) / static_cast<float>(h)};
}

int EventSystem::TouchIdFor(std::int64_t fingerId, bool create) {
  for (const auto& [finger, id] : fingers) {
    if (finger == fingerId) return id;
  }
  if (!create) return -1;
  // The lowest free id, so that the first finger down is always 0 (the primary pointer).
  int id = 0;
  while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& f) { return f.second == id; })) ++id;
  fingers.emplace_back(fingerId, id);
  return id;
}

void EventSystem::ReleaseTouchId(std::int64_t fingerId) {
  std::erase_if(fingers, [fingerId](const auto& f) { return f.first == fingerId; });
}

void EventSystem::HandleSdlEvent(const SDL_Event& event) {
  Vec2 size = Camera::ScreenSize();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; the mouse copies SDL makes of them would double them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        InjectPointerDown(kMousePointerId, WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      } else {
        InjectPointerUp(kMousePointerId, WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      }
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      InjectPointerMove(kMousePointerId, WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      Vec2 position{event.tfinger.x * size.x, event.tfinger.y * size.y};
      int id = TouchIdFor(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (id < 0) return;
      if (event.type == SDL_FINGERDOWN) {
        InjectPointerDown(id, position);
      } else if (event.type == SDL_FINGERMOTION) {
        InjectPointerMove(id, position);
      } else {
        InjectPointerUp(id, position);
        ReleaseTouchId(event.tfinger.fingerId);
      }
      return;
    }
    case SDL_APP_WILLENTERBACKGROUND:
      CancelAllPointers();
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelAllPointers();
      return;
    case SDL_KEYDOWN:
      if (event.key.repeat) return;
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) InjectKey(Key::Back);
      return;
    default:
      return;
  }
}

}  // namespace Engine
