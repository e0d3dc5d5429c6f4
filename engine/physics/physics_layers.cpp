/*
 * Keeps one app-wide table of layer names and turns names or indices into mask bits. Lookups,
 * renames and the reset share one function-local static, filled with the built-in names on first
 * use, so a rename shows in each later lookup.
 */
#include "engine/physics/physics_layers.h"

#include <array>

#include "engine/core/log.h"

namespace Engine {

namespace {
std::array<std::string, kLayerCount> BuiltInNames() {
  std::array<std::string, kLayerCount> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[kIgnoreRaycastLayer] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

std::array<std::string, kLayerCount>& Names() {
  static std::array<std::string, kLayerCount> names = BuiltInNames();
  return names;
}
}  // namespace

int PhysicsLayers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them,
  // layer 3 in the built-in table.
  if (name.empty()) return -1;
  const auto& names = Names();
  // When two layers share a name, the lower index wins.
  for (int i = 0; i < kLayerCount; ++i) {
    if (names[i] == name) return i;
  }
  return -1;
}

std::string PhysicsLayers::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[layer];
}

void PhysicsLayers::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Warning("PhysicsLayers: layer " + std::to_string(layer) + " is outside 0.." + std::to_string(kLayerCount - 1));
    return;
  }
  Names()[layer] = std::move(name);
}

LayerMask PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Warning("PhysicsLayers: no layer named '" + std::string(name) + "'");
      continue;
    }
    mask |= 1u << layer;
  }
  return mask;
}

LayerMask PhysicsLayers::LayerBit(int layer) {
  // A shift by 32 or more, or by a negative count, is undefined in C++. Layer 40 therefore gives
  // bit 0, a mask of 1.
  if (layer < 0 || layer >= kLayerCount) layer = kDefaultLayer;
  return 1u << layer;
}

void PhysicsLayers::ResetNames() { Names() = BuiltInNames(); }

}  // namespace Engine
