// PhysicsLayers: the names of the 32 node layers and the masks built from them. A node's layer
// index (Node::Layer) is what colliders filter on; names are app-wide set-up, made once at start.
// Layers outside 0..31 count as the Default layer.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

using LayerMask = std::uint32_t;

constexpr int kLayerCount = 32;
constexpr int kDefaultLayer = 0;
constexpr int kIgnoreRaycastLayer = 2;
constexpr LayerMask kAllLayers = 0xffffffffu;
// Queries skip the "Ignore Raycast" layer unless a mask asks for it.
constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);

class PhysicsLayers {
 public:
  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  static void SetLayerName(int layer, std::string name);
  // Unknown names are skipped with a warning.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  static LayerMask LayerBit(int layer);
  static bool Contains(LayerMask mask, int layer) { return (mask & LayerBit(layer)) != 0; }
  // Back to the built-in names only (tests).
  static void ResetNames();
};

}  // namespace Engine
