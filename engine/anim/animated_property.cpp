/*
 * Builds a readable label from a property's kind, adding the component type and field name where
 * the kind uses them.
 */
#include "engine/anim/animated_property.h"

namespace Engine {

std::string AnimatedProperty::Describe() const {
  switch (kind) {
    case Kind::Active: return "active";
    case Kind::AnchoredPositionX: return "anchoredPosition.x";
    case Kind::AnchoredPositionY: return "anchoredPosition.y";
    case Kind::ScaleX: return "localScale.x";
    case Kind::ScaleY: return "localScale.y";
    case Kind::ScaleZ: return "localScale.z";
    case Kind::Rotation: return "localRotation";
    case Kind::ComponentEnabled: return component + ".enabled";
    // With no component type the label starts with a star, as in *.color.r.
    case Kind::ComponentField: return (component.empty() ? std::string("*") : component) + "." + field;
  }
  // Reached only when kind holds a value outside the enumerators above.
  return "?";
}

}  // namespace Engine
