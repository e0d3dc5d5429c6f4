// PointerEventData: one pointer's gesture as the handlers see it, from press to release. The
// same object is passed to every event of the gesture, so a handler may read what came before
// (press position, whether it dragged). Positions are window pixels with y DOWN: an upward drag
// has a negative delta.y; the world fields are in world units with y up.
#pragma once
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/input/raycast_hit.h"

namespace Engine {

inline constexpr int kMousePointerId = -1;  // the left mouse button; touches are 0, 1, 2, …

struct PointerEventData {
  int pointerId = kMousePointerId;
  Vec2 position;            // window pixels, y down
  Vec2 pressPosition;       // where the press happened
  Vec2 delta;               // since this pointer's previous event, window pixels
  Vec2 worldPosition;       // position through the main camera
  Vec2 worldDelta;          // delta in world units, y up
  RaycastHit pointerCurrentRaycast;  // what is under the pointer now
  RaycastHit pointerPressRaycast;    // what was under it at the press
  // The node that received the press and gets the release and the click.
  Ref<Node> pointerPress;
  // The node that receives the drag events. Clearing it in OnBeginDrag cancels the drag for that
  // node (no drags, no end drag); EventSystem::TransferDrag hands the drag to another node.
  Ref<Node> pointerDrag;
  bool dragging = false;          // the drag threshold was passed while a drag handler held it
  bool eligibleForClick = false;  // a release here would still click
  bool used = false;              // reset before each event

  Node* PointerPress() const { return pointerPress.Get(); }
  Node* PointerDrag() const { return pointerDrag.Get(); }
  void Use() { used = true; }
  bool IsUsed() const { return used; }
};

}  // namespace Engine
