/*
 * Moves a content node by its anchored position, from a pointer while one drags it and from Settle
 * otherwise. OnDrag places the content directly; LateUpdate then lays it out, checks that the drag
 * is still ours, settles it if free, measures the drag velocity, reports changes and culls, in
 * that order. Edges are compared in the viewport's space and the resulting offsets converted back
 * to the space of the content's parent. Subclasses replace the layout, settling and drag steps but
 * share the velocity and the position helpers.
 */
#include "engine/widgets/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/input/event_system.h"
#include "engine/widgets/layout_group.h"

namespace Engine {
namespace {

// Below this speed (units per second) a coasting or returning content stops.
constexpr float kRestSpeed = 1;
// How fast the drag velocity follows the measured one (per second).
constexpr float kDragVelocityBlend = 10;

// The critically damped spring that elastic edges use to return.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  // Keeps omega finite when the elasticity is set to 0.
  smoothTime = std::max(1e-4f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // True once the step has reached or passed the target: the content then stops exactly there
  // instead of swinging to the other side.
  if ((target - current > 0) == (result > target)) {
    result = target;
    speed = 0;
  }
  return result;
}

// Overshoot shown for a pull of `overStretch` past an edge: it grows ever slower, to `viewSize`.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // A pull of 100 in a view of 100 shows 1 - 1 / 1.55 of the view, about 35.5.
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

Node* ScrollRect::ViewNode() const { return viewport ? viewport.Get() : GetNode(); }

Vec2 ScrollRect::ContentPosition() const { return content ? content->Transform().AnchoredPosition() : Vec2{}; }

void ScrollRect::SetContentPosition(Vec2 anchored) {
  if (!content) return;
  Vec2 current = content->Transform().AnchoredPosition();
  // An axis that is switched off keeps its place, whoever asks. SetAxisNormalizedPosition has to
  // switch its axis on for a moment for this reason.
  if (!horizontal) anchored.x = current.x;
  if (!vertical) anchored.y = current.y;
  if (anchored != current) content->Transform().SetAnchoredPosition(anchored);
}

// Converts a direction and length, not a point, so only rotation and scale count. It ends in the
// parent's space because anchored positions are changed there.
Vec2 ScrollRect::ViewToContent(Vec2 v) const {
  Node* view = ViewNode();
  if (!view || !content) return v;
  Vec2 world = view->Transform().TransformVector(v);
  Node* parent = content->Parent();
  return parent ? parent->Transform().InverseTransformVector(world) : world;
}

Vec2 ScrollRect::ContentToView(Vec2 v) const {
  Node* view = ViewNode();
  if (!view || !content) return v;
  Node* parent = content->Parent();
  Vec2 world = parent ? parent->Transform().TransformVector(v) : v;
  return view->Transform().InverseTransformVector(world);
}

// Measured in the content's parent, which stays put during the drag. In the content's own space
// the reading would shift with every move it causes.
Vec2 ScrollRect::PointerInContentSpace(Vec2 world) const {
  Node* parent = content ? content->Parent() : nullptr;
  return parent ? parent->Transform().InverseTransformPoint(world) : world;
}

Rect ScrollRect::ViewRect() const {
  Node* view = ViewNode();
  return view ? view->Transform().GetRect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  Node* view = ViewNode();
  if (!view || !content) return {};
  auto corners = content->Transform().WorldCorners();
  for (Vec2& c : corners) c = view->Transform().InverseTransformPoint(c);
  Rect b = Rect::Around(corners);
  Rect v = view->Transform().GetRect();
  Vec2 pivot = content->Transform().Pivot();
  // Content smaller than the viewport rests where its pivot puts it.
  if (float excess = v.width - b.width; excess > 0) {
    // Content 60 wide at x = 0 with its pivot in the middle, in a view of 100, gets bounds from
    // -20 to 80. Bringing those bounds in line with the view centres the content.
    b.x -= excess * pivot.x;
    b.width += excess;
  }
  if (float excess = v.height - b.height; excess > 0) {
    b.y -= excess * pivot.y;
    b.height += excess;
  }
  return b;
}

// Example for a view from 0 to 100: bounds from 10 to 210 leave a gap on the left and give -10,
// bounds from -150 to 50 give 50. ContentBounds is never smaller than the view, so the two ends
// can't both show a gap.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  if (movementType == MovementType::Unrestricted || !content) return {};
  Rect b = ContentBounds();
  Rect v = ViewRect();
  Vec2 d = ContentToView(delta);
  Vec2 min = b.Min() + d, max = b.Max() + d;
  Vec2 offset;
  if (horizontal) {
    if (min.x > v.XMin() + 1e-4f) {
      offset.x = v.XMin() - min.x;
    } else if (max.x < v.XMax() - 1e-4f) {
      offset.x = v.XMax() - max.x;
    }
  }
  if (vertical) {
    if (min.y > v.YMin() + 1e-4f) {
      offset.y = v.YMin() - min.y;
    } else if (max.y < v.YMax() - 1e-4f) {
      offset.y = v.YMax() - max.y;
    }
  }
  return ViewToContent(offset);
}

Vec2 ScrollRect::NormalizedPosition() const {
  Rect b = ContentBounds();
  Rect v = ViewRect();
  auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
    float hidden = contentSize - viewSize;
    if (hidden <= 1e-3f) return viewMin > contentMin + 1e-3f ? 1.0f : 0.0f;
    // Not clamped: content pulled past an edge reads below 0 or above 1. In a view from 0 to 100,
    // content 300 wide starting at -50 reads 50 / 200 = 0.25.
    return (viewMin - contentMin) / hidden;
  };
  return {axis(v.x, v.width, b.x, b.width), axis(v.y, v.height, b.y, b.height)};
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
  SetHorizontalNormalizedPosition(value.x);
  SetVerticalNormalizedPosition(value.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetAxisNormalizedPosition(true, value); }

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetAxisNormalizedPosition(false, value); }

void ScrollRect::SetAxisNormalizedPosition(bool horizontalAxis, float value) {
  if (!content) return;
  // The bounds read below have to include children added or resized since the last frame.
  PrepareLayout();
  struct Span {
    float min;
    float size;
  };
  auto span = [horizontalAxis](const Rect& r) { return horizontalAxis ? Span{r.x, r.width} : Span{r.y, r.height}; };
  Span b = span(ContentBounds());
  Span v = span(ViewRect());
  // Solves the formula of NormalizedPosition for the content's start: for 0.5 with a view of 100
  // and content of 300 it should be -100, so from -50 the shift is -50. For content that fits, the
  // value drops out and it goes to its resting place.
  float shift = v.min - value * (b.size - v.size) - b.min;
  if (std::fabs(shift) > 0.01f) {
    // Placing the content by code works on an axis the user may not drag.
    bool& movable = horizontalAxis ? horizontal : vertical;
    bool saved = movable;
    movable = true;
    SetContentPosition(ContentPosition() + ViewToContent(horizontalAxis ? Vec2{shift, 0} : Vec2{0, shift}));
    movable = saved;
  }
  (horizontalAxis ? velocity.x : velocity.y) = 0;
}

void ScrollRect::CancelDrag() {
  if (!dragging) return;
  if (EventSystem* events = EventSystem::Current()) events->TransferDrag(dragPointer, nullptr);
  dragging = false;
  velocity = {};
}

// This view lets go before the transfer, so the receiver's begin drag finds it idle. Without an
// event system the result is false although the drag has ended here.
bool ScrollRect::HandDragTo(Node* node) {
  if (!dragging) return false;
  int pointer = dragPointer;
  dragging = false;
  velocity = {};
  EventSystem* events = EventSystem::Current();
  return events && events->TransferDrag(pointer, node);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  // A press catches coasting content. A second pointer pressing during a drag leaves the velocity
  // alone.
  if (!dragging) velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (dragging || !content || !IsActiveAndEnabled()) return;
  PrepareLayout();
  dragging = true;
  dragPointer = eventData.pointerId;
  pointerStart = PointerInContentSpace(eventData.worldPosition);
  contentStart = ContentPosition();
  // Called last, so that an override sees the new layout and the complete drag state.
  DragStarted();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging || eventData.pointerId != dragPointer || !content) return;
  Vec2 current = ContentPosition();
  // Taken from the start of the drag, not from the last event, so edge corrections don't add up
  // and the content meets the pointer again on the way back.
  Vec2 position = contentStart + (PointerInContentSpace(eventData.worldPosition) - pointerStart);
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  Vec2 offset = CalculateOffset(position - current);
  position += offset;
  // The offset has just put the content on its edge; elastic movement gives part of the pull back.
  // Pulled 100 too far in a view of 100, it rests 35.5 past the edge.
  if (movementType == MovementType::Elastic) {
    Vec2 viewSize = ViewRect().Size();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (!dragging || eventData.pointerId != dragPointer) return;
  dragging = false;
  DragEnded();
}

void ScrollRect::OnEnable() {
  // Starts from the present state, so changes made while disabled are not reported and the first
  // drag velocity is not measured from an old position.
  RememberState();
}

void ScrollRect::OnDisable() {
  dragging = false;
  velocity = {};
  culling.Clear();
}

void ScrollRect::PrepareLayout() {
  if (!content) return;
  if (LayoutGroup* layout = content->GetComponent<LayoutGroup>(); layout && layout->IsActiveAndEnabled()) layout->Layout();
}

void ScrollRect::Settle(float dt, Vec2 offset) {
  Vec2 position = ContentPosition();
  for (int axis = 0; axis < 2; ++axis) {
    bool enabled = axis == 0 ? horizontal : vertical;
    float& p = axis == 0 ? position.x : position.y;
    float& v = axis == 0 ? velocity.x : velocity.y;
    float o = axis == 0 ? offset.x : offset.y;
    if (!enabled) {
      v = 0;
    } else if (movementType == MovementType::Elastic && o != 0) {
      // The spring takes over the coasting velocity, so content that runs past an edge slows and
      // returns without a jump in speed.
      p = SmoothDamp(p, p + o, v, elasticity, dt);
      if (std::fabs(v) < kRestSpeed) v = 0;
    } else if (inertia) {
      // The power of dt makes the slowdown independent of the frame rate: at 0.135, a speed of
      // 1000 falls to about 367 after half a second and 135 after one.
      v *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
      if (std::fabs(v) < kRestSpeed) v = 0;
      p += v * dt;
    } else {
      v = 0;
    }
  }
  // The content has not moved yet, so the whole step is passed as the delta and its overshoot is
  // taken off before the position is set.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - ContentPosition());
  SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
  if (!content) {
    culling.Clear();
    return;
  }
  PrepareLayout();
  CheckDragOwnership();
  // Unscaled, so scrolling keeps its pace when game time is slowed or paused.
  float dt = Time::UnscaledDeltaTime();
  if (!dragging && dt > 0) {
    Settle(dt, CalculateOffset({}));
  }
  // Measured with or without inertia: paging views read the release speed.
  if (dragging && dt > 0) {
    // Needs the position of the last frame, which ReportIfChanged overwrites, so this has to come
    // before it.
    Vec2 measured = (ContentPosition() - previousPosition) / dt;
    velocity = Vec2::Lerp(velocity, measured, std::min(1.0f, dt * kDragVelocityBlend));
  }
  ReportIfChanged();
  if (cullGraphics) {
    if (Node* view = ViewNode()) {
      auto corners = view->Transform().WorldCorners();
      culling.Update(*content, Rect::Around(corners), OnCullStateChanged);
    }
  } else {
    culling.Clear();
  }
}

void ScrollRect::CheckDragOwnership() {
  if (!dragging) return;
  EventSystem* events = EventSystem::Current();
  const PointerEventData* data = events ? events->PointerData(dragPointer) : nullptr;
  if (data && data->PointerDrag() == GetNode()) return;
  // Someone took the drag away without telling us: stop where we are.
  dragging = false;
  // With no velocity left, a paging view with a positive swipe speed goes to its nearest page here
  // instead of turning one.
  velocity = {};
  DragEnded();
}

void ScrollRect::RememberState() {
  previousPosition = ContentPosition();
  previousBounds = ContentBounds();
  previousView = ViewRect();
  hasPrevious = true;
}

void ScrollRect::ReportIfChanged() {
  Vec2 position = ContentPosition();
  Rect bounds = ContentBounds();
  Rect view = ViewRect();
  bool changed = !hasPrevious || position != previousPosition || bounds != previousBounds || view != previousView;
  // Stored before the event, so if a handler moves the content, the next frame sees that as a
  // change and reports it too.
  RememberState();
  if (changed) OnValueChanged.Raise(NormalizedPosition());
}

}  // namespace Engine
