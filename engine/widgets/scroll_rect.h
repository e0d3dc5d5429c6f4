// ScrollRect: drags its content node inside a viewport (clipped by a RectMask on the viewport),
// horizontally and/or vertically, with inertia after release and elastic or clamped edges.
// Bounds are measured in the viewport's space; the content moves by its anchored position.
// OnValueChanged reports the normalized position once per frame whenever the content, its size
// or the viewport changed since the last frame, whoever moved it (a drag, inertia or code). Each
// frame it also culls the graphics below the content that lie outside the viewport (they are
// neither drawn nor hit) and tells which ones changed; switching cullGraphics off unculls them.
//
// Drag hand-over: CancelDrag or HandDragTo end the scroll view's drag without an end drag; a
// receiver that takes the drag away by other means (clearing the event's drag target) is noticed
// at the next late update. Only one pointer drags it at a time.
#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/pointer_handlers.h"
#include "engine/widgets/viewport_culling.h"

namespace Engine {

class Graphic;
class Node;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<Node> content;
  Ref<Node> viewport;  // empty: this node
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;         // seconds the elastic return takes, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the velocity left after one second
  bool cullGraphics = true;

  Event<Vec2> OnValueChanged;                 // the normalized position
  Event<Graphic*, bool> OnCullStateChanged;   // a graphic left (true) or entered the viewport

  // 0 = left / bottom end, 1 = right / top end; content smaller than the viewport reads 0.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 value);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value);

  // Content units per second.
  Vec2 Velocity() const { return velocity; }
  void SetVelocity(Vec2 value) { velocity = value; }
  void StopMovement() { velocity = {}; }

  bool Dragging() const { return dragging; }
  int DragPointerId() const { return dragPointer; }
  // Ends this view's drag now; the pointer's drag goes on with no receiver.
  void CancelDrag();
  // Hands the drag in progress to `node` (the nearest drag handler at or above it), which gets
  // its begin drag at once; false when this view is not dragging.
  bool HandDragTo(Node* node);

  bool IsCulled(const Graphic* graphic) const { return culling.IsCulled(graphic); }
  // In the viewport's space: its rect, and the content's bounds (grown to the viewport's size
  // around the content's pivot when smaller).
  Rect ViewRect() const;
  Rect ContentBounds() const;

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // Steps for paging views: lay out the content before bounds are read; move the content while
  // no pointer drags it; drag start and end.
  virtual void PrepareLayout();
  virtual void Settle(float deltaSeconds, Vec2 offset);
  virtual void DragStarted() {}
  virtual void DragEnded() {}

  Node* ViewNode() const;
  Vec2 ContentPosition() const;
  void SetContentPosition(Vec2 anchored);
  // How far the content (after moving by `delta`, content units) must move to be back in bounds.
  Vec2 CalculateOffset(Vec2 delta) const;
  Vec2 ViewToContent(Vec2 viewVector) const;
  Vec2 ContentToView(Vec2 contentVector) const;
  void ReportIfChanged();

 private:
  void SetAxisNormalizedPosition(bool horizontalAxis, float value);
  Vec2 PointerInContentSpace(Vec2 world) const;
  void CheckDragOwnership();
  void RememberState();

  bool dragging = false;
  int dragPointer = 0;
  Vec2 pointerStart;
  Vec2 contentStart;
  Vec2 velocity;
  bool hasPrevious = false;
  Vec2 previousPosition;
  Rect previousBounds;
  Rect previousView;
  ViewportCulling culling;
};

}  // namespace Engine
