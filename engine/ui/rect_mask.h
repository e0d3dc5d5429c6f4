// RectMask: the subtree below this node draws, and is hit by pointers, only inside this node's
// rectangle — the screen-aligned bounds of it when the node is rotated. Nested masks intersect.
#pragma once
#include "engine/core/component.h"

namespace Engine {

class RectMask : public Component {};

}  // namespace Engine
