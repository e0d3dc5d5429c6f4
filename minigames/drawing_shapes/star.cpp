#include "minigames/drawing_shapes/star.h"

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"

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
  Transform().SetLocalRotation(angle);
}

}  // namespace Pebblix::Minigames::DrawingShapes
