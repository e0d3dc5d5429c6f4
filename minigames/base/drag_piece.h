// DragPiece: a piece the child drags (an animal to its place, a toy to its box, a part to the
// vehicle). It follows the finger at the offset where it was grabbed, lifted above its siblings;
// let go within reach of its drop target it snaps there (as the target's child), otherwise it
// glides back to where it rested (per-frame smoothing). One finger at a time holds it; input is
// ignored until the game allows it (SetInteractable). The game hears grabs and drops through the callbacks and keeps its
// own rules (what counts as right, sounds, the help lock).
#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/pointer_handlers.h"

namespace Engine {
class Node;
}

namespace Pebblix::Minigames {

class DragPiece : public Engine::Component,
                  public Engine::IBeginDragHandler,
                  public Engine::IDragHandler,
                  public Engine::IEndDragHandler {
 public:
  static constexpr float kDefaultReturnRate = 8;
  static constexpr float kDefaultReach = 80;
  static constexpr float kArrivedDistance = 0.5f;

  // Scene content.
  Engine::Ref<Engine::Node> dropTarget;  // where the piece belongs (nullptr: it always glides back)
  Engine::Ref<Engine::Node> dragLayer;   // the parent while held, above everything (nullptr: its own parent)
  float reach = kDefaultReach;           // world units from the target's position
  float returnRate = kDefaultReturnRate;

  // The game's say. onDrop decides a drop within reach (true: snap); without it every drop within
  // reach snaps. onPlaced follows a snap, onReturned the end of a glide back.
  std::function<void(DragPiece&, int pointerId)> onGrabbed;
  std::function<bool(DragPiece&)> onDrop;
  std::function<void(DragPiece&, int pointerId)> onReleased;
  std::function<void(DragPiece&)> onPlaced;
  std::function<void(DragPiece&)> onReturned;

  void SetInteractable(bool value) { interactable = value; }
  bool Interactable() const { return interactable; }
  bool Dragged() const { return dragged; }
  bool Returning() const { return returning; }
  bool Placed() const { return placed; }
  // Within reach of the drop target now.
  bool InReach() const;
  // Puts the piece on its target at once (also used to restore saved progress).
  void Snap();
  // Sends a held or displaced piece back to its rest (the round ended under the child's finger).
  void SendBack();

  void OnBeginDrag(Engine::PointerEventData& eventData) override;
  void OnDrag(Engine::PointerEventData& eventData) override;
  void OnEndDrag(Engine::PointerEventData& eventData) override;

 protected:
  void Update() override;

 private:
  void RecordRest();
  void ReturnHome();

  bool interactable = false;
  bool dragged = false;
  bool returning = false;
  bool placed = false;
  int pointerId = 0;
  Engine::Vec2 grabOffset;
  Engine::Ref<Engine::Node> restParent;
  Engine::Vec2 restPosition;  // anchored position in restParent
  int restSibling = 0;
};

}  // namespace Pebblix::Minigames
