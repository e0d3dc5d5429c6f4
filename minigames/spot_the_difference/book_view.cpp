/*
 * Sets the book's scale once, at start, from the canvas aspect; a later change of screen shape is
 * not followed.
 */
#include "minigames/spot_the_difference/book_view.h"

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/viewport.h"

namespace Pebblix::Minigames::SpotTheDifference {

float BookView::ScaleForAspect(float aspect) {
  // An aspect of 1.745 gives t = 0.415 / 0.83 = 0.5 and so a scale of 0.95.
  const float t = Engine::Mathf::Clamp01((aspect - kNarrowAspect) / (kWideAspect - kNarrowAspect));
  return kNarrowScale + kScaleRange * t;
}

void BookView::OnStart() {
  const Engine::Vec2 screen = Engine::Camera::ScreenSize();
  const float s = ScaleForAspect(Engine::Viewport::CanvasAspect(screen.x, screen.y));
  Transform().SetLocalScale(Engine::Vec3{s, s, 1});
}

}  // namespace Pebblix::Minigames::SpotTheDifference
