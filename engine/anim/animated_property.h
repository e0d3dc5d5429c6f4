// AnimatedProperty: names one value a clip can drive on a node — a transform channel, the
// node's active flag, a component's enabled flag, or a float field a component exposes through
// Component::FloatField. Colours and alphas of graphics are float fields ("color.r" … "color.a",
// a canvas group's "alpha"), so the animator needs no knowledge of interface types.
#pragma once
#include <string>

namespace Engine {

inline constexpr const char* kColorRField = "color.r";
inline constexpr const char* kColorGField = "color.g";
inline constexpr const char* kColorBField = "color.b";
inline constexpr const char* kColorAField = "color.a";
inline constexpr const char* kCanvasGroupType = "CanvasGroup";
inline constexpr const char* kCanvasGroupAlphaField = "alpha";

struct AnimatedProperty {
  enum class Kind {
    Active,
    AnchoredPositionX,
    AnchoredPositionY,
    ScaleX,
    ScaleY,
    ScaleZ,
    Rotation,  // local, degrees
    ComponentEnabled,
    ComponentField,
  };

  Kind kind = Kind::Active;
  // Type name as Component::TypeName() gives it ("Image", "BoxCollider2D"). For a field, empty
  // means the first component of the node that offers the field.
  std::string component;
  std::string field;

  static AnimatedProperty Active() { return {Kind::Active, {}, {}}; }
  static AnimatedProperty AnchoredX() { return {Kind::AnchoredPositionX, {}, {}}; }
  static AnimatedProperty AnchoredY() { return {Kind::AnchoredPositionY, {}, {}}; }
  static AnimatedProperty ScaleX() { return {Kind::ScaleX, {}, {}}; }
  static AnimatedProperty ScaleY() { return {Kind::ScaleY, {}, {}}; }
  static AnimatedProperty ScaleZ() { return {Kind::ScaleZ, {}, {}}; }
  static AnimatedProperty Rotation() { return {Kind::Rotation, {}, {}}; }
  static AnimatedProperty Enabled(std::string componentType) {
    return {Kind::ComponentEnabled, std::move(componentType), {}};
  }
  static AnimatedProperty Field(std::string componentType, std::string fieldName) {
    return {Kind::ComponentField, std::move(componentType), std::move(fieldName)};
  }

  // On/off values: sampled as step curves, blended values read as on from 0.5.
  bool IsFlag() const { return kind == Kind::Active || kind == Kind::ComponentEnabled; }
  bool operator==(const AnimatedProperty&) const = default;
  // For messages and as part of a binding key.
  std::string Describe() const;
};

}  // namespace Engine
