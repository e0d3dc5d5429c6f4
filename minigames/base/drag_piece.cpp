#include "minigames/base/drag_piece.h"

#include "engine/anim/frame_smoothing.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/input/pointer_event_data.h"
#include "engine/render/camera.h"

namespace Pebblix::Minigames {

bool DragPiece::InReach() const {
  const Engine::Node* target = dropTarget.Get();
  return target && Engine::Vec2::Distance(Transform().Position(), target->Transform().Position()) <= reach;
}

void DragPiece::RecordRest() {
  // A piece caught while it glides back keeps the rest it is gliding to; recording the point in
  // mid-flight would strand it there.
  if (returning) return;
  restParent = GetNode()->Parent();
  restPosition = Transform().AnchoredPosition();
  restSibling = GetNode()->SiblingIndex();
}

void DragPiece::OnBeginDrag(Engine::PointerEventData& eventData) {
  if (!interactable || dragged || placed) {
    // Not ours to take: no drag events reach the piece for this gesture.
    eventData.pointerDrag = nullptr;
    return;
  }
  RecordRest();
  dragged = true;
  returning = false;
  pointerId = eventData.pointerId;
  // The drag begins past a threshold: the offset is taken where the finger pressed.
  const Engine::Camera* camera = Engine::Camera::Main();
  const Engine::Vec2 pressed = camera ? camera->ScreenToWorldPoint(eventData.pressPosition) : eventData.worldPosition;
  grabOffset = Transform().Position() - pressed;
  if (Engine::Node* layer = dragLayer.Get()) GetNode()->SetParent(layer, true);
  GetNode()->SetAsLastSibling();
  Transform().SetPosition(eventData.worldPosition + grabOffset);
  if (onGrabbed) onGrabbed(*this, pointerId);
}

void DragPiece::OnDrag(Engine::PointerEventData& eventData) {
  if (!dragged || eventData.pointerId != pointerId) return;
  Transform().SetPosition(eventData.worldPosition + grabOffset);
}

void DragPiece::OnEndDrag(Engine::PointerEventData& eventData) {
  if (!dragged || eventData.pointerId != pointerId) return;
  // Cleared first and always, also when the game no longer takes input: a piece must never stay
  // held by a finger that has gone.
  dragged = false;
  if (onReleased) onReleased(*this, pointerId);
  const bool accepted = interactable && InReach() && (!onDrop || onDrop(*this));
  if (accepted) {
    Snap();
  } else {
    ReturnHome();
  }
}

void DragPiece::Snap() {
  Engine::Node* target = dropTarget.Get();
  if (!target) return;
  dragged = false;
  returning = false;
  placed = true;
  GetNode()->SetParent(target, true);
  Transform().SetAnchoredPosition({0, 0});
  Transform().SetPosition(target->Transform().Position());
  if (onPlaced) onPlaced(*this);
}

void DragPiece::SendBack() {
  if (placed) return;
  dragged = false;
  ReturnHome();
}

void DragPiece::ReturnHome() {
  Engine::Node* parent = restParent.Get();
  if (!parent) {
    // Never grabbed: it is where it rests.
    returning = false;
    return;
  }
  if (GetNode()->Parent() != parent) {
    GetNode()->SetParent(parent, true);
  }
  GetNode()->SetSiblingIndex(restSibling);
  returning = true;
}

void DragPiece::Update() {
  if (!returning) return;
  Engine::RectTransform& t = Transform();
  const Engine::Vec2 now = Engine::FrameSmoothing::Toward(t.AnchoredPosition(), restPosition, returnRate, Engine::Time::DeltaTime());
  if (Engine::Vec2::Distance(now, restPosition) <= kArrivedDistance) {
    t.SetAnchoredPosition(restPosition);
    returning = false;
    if (onReturned) onReturned(*this);
    return;
  }
  t.SetAnchoredPosition(now);
}

}  // namespace Pebblix::Minigames
