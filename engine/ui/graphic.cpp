/*
 * Hands animators pointers straight into `color`, valid while the graphic lives; other names go to
 * Component.
 */
#include "engine/ui/graphic.h"

namespace Engine {

float* Graphic::FloatField(const std::string& name) {
  if (name == "color.r") return &color.r;
  if (name == "color.g") return &color.g;
  if (name == "color.b") return &color.b;
  if (name == "color.a") return &color.a;
  return Component::FloatField(name);
}

}  // namespace Engine
