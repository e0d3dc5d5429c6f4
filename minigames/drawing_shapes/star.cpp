/*
 * Advances a star's spin angle in each Update but writes it to the transform only on a new pose,
 * while enabling and disabling switch its picture's colour.
 */
#include "minigames/drawing_shapes/star.h"

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "minigames/drawing_shapes/pose_beat.h"

namespace Pebblix::Minigames::DrawingShapes {

void Star::Awake() { image = GetNode()->GetComponent<Engine::Image>(); }

void Star::OnEnable() {
  // Without its picture a star would show as a white square: it stays hidden.
  if (Engine::Image* i = image.Get(); i && i->sprite) i->color = Engine::Color::White();
}

void Star::OnDisable() {
  if (Engine::Image* i = image.Get()) i->color = Engine::Color(1, 1, 1, 0);
}

void Star::Update() {
  angle += speed * Engine::Time::DeltaTime();
  while (angle >= 360) angle -= 360;
  // The angle gathers between poses: at 90 degrees a second each new one turns the star by about
  // 7.5.
  if (const std::int64_t pose = CurrentPose(); pose != shownPose) {
    shownPose = pose;
    Transform().SetLocalRotation(angle);
  }
  WakeForNextPose();
}

}  // namespace Pebblix::Minigames::DrawingShapes
