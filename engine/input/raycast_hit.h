// RaycastHit: what a pointer ray cast found under a screen point — the node hit (a graphic's or a
// collider's) and where. A hit is kept across frames as a Ref, so it reads empty once the node
// is destroyed.
#pragma once
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace Engine {

struct RaycastHit {
  Ref<Node> node;
  Vec2 screenPosition;  // window pixels, y down
  Vec2 worldPosition;   // world units, y up
  int priority = 0;     // of the ray caster that found it

  Node* GetNode() const { return node.Get(); }
  explicit operator bool() const { return node.Get() != nullptr; }
};

}  // namespace Engine
