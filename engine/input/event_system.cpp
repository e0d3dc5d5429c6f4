/*
 * Queued input records are turned into calls on the handler components of nodes. ProcessInput
 * feeds a frame's records to Press, Move and Release, which ray cast, walk up the parents to the
 * nearest handler and call its components through Execute. What a gesture has done so far lives in
 * its pointer's PointerEventData, where the press target and the drag target are kept apart.
 * Handlers may change that data or the node tree while they run, so targets are read again between
 * calls.
 */
#include "engine/input/event_system.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/input/pointer_handlers.h"
#include "engine/input/ui_raycaster.h"
#include "engine/render/camera.h"
#include "engine/render/viewport.h"
#include "engine/ui/canvas_group.h"

namespace Engine {
namespace {

EventSystem* current = nullptr;

bool Eligible(const Component* c) { return c && !c->IsDestroyed() && c->IsActiveAndEnabled(); }

// A node handles T when one of its live, enabled components implements T and no group above it
// takes interaction away; bubbling then goes on above such a group, as the group only holds back
// its own subtree.
template <class T>
bool Handles(const Node& node) {
  if (node.IsDestroyed() || !node.ActiveInHierarchy()) return false;
  for (const auto& c : node.Components()) {
    if (Eligible(c.get()) && dynamic_cast<T*>(c.get())) return CanvasGroup::InteractableAt(node);
  }
  return false;
}

// Bubbling starts at the hit node itself, so a press on a label inside a button reaches the
// button. A null start finds nothing, which lets callers pass a missed ray cast straight in.
template <class T>
Node* FindHandler(Node* start) {
  for (Node* n = start; n; n = n->Parent()) {
    if (Handles<T>(*n)) return n;
  }
  return nullptr;
}

// Every handler component of `node` gets the event; a handler may add or destroy components, so
// the targets are taken first and checked again before each call.
template <class T, class F>
void Execute(Node* node, PointerEventData& data, F&& call) {
  // Checked here even after FindHandler, because a handler called in between may have disabled or
  // destroyed the node. A null node is simply no event.
  if (!node || !Handles<T>(*node)) return;
  std::vector<Ref<Component>> targets;
  for (const auto& c : node->Components()) {
    if (dynamic_cast<T*>(c.get())) targets.emplace_back(c.get());
  }
  for (const Ref<Component>& target : targets) {
    Component* c = target.Get();
    if (!Eligible(c)) continue;
    data.used = false;
    call(*dynamic_cast<T*>(c), data);
  }
}

}  // namespace

EventSystem::EventSystem(Runtime& r) : runtime(&r), uiRaycaster(std::make_unique<UiRaycaster>()) {
  // The token dies with the hook, so a runtime torn down first is not touched again.
  auto token = std::make_shared<char>();
  // Only the hook's lambda keeps the token alive once the constructor returns; this weak pointer
  // tells the destructor whether the hook still exists.
  hookAlive = token;
  hookId = r.AddPhaseHook(FramePhase::Input, [this, token] { ProcessInput(); });
  // Systems nest: the newest one answers Current, and its destructor puts back the one before.
  // That relies on destroying them in reverse order of creation.
  previous = current;
  current = this;
}

EventSystem::~EventSystem() {
  if (!hookAlive.expired()) runtime->RemovePhaseHook(hookId);
  if (current == this) current = previous;
}

EventSystem* EventSystem::Current() { return current; }

void EventSystem::InjectPointerDown(int pointerId, Vec2 screen) {
  queue.push_back({Record::Kind::Down, pointerId, screen});
}

void EventSystem::InjectPointerMove(int pointerId, Vec2 screen) {
  queue.push_back({Record::Kind::Move, pointerId, screen});
}

void EventSystem::InjectPointerUp(int pointerId, Vec2 screen) {
  queue.push_back({Record::Kind::Up, pointerId, screen});
}

void EventSystem::CancelAllPointers() {
  // The cancel takes its place in the queue, so input queued earlier is still delivered before the
  // pointers are let go.
  queue.push_back({Record::Kind::Cancel, 0, {}});
  fingers.clear();
}

void EventSystem::InjectKey(Key key) { queue.push_back({Record::Kind::KeyDown, 0, {}, key}); }

int EventSystem::AddRaycaster(int priority, Raycaster raycaster) {
  int id = nextRaycasterId++;
  RaycasterEntry entry{id, priority, std::move(raycaster)};
  // Inserting before the first lower priority keeps the list descending, with equal priorities in
  // order of registration: adding 3 to 5, 0, 0 gives 5, 3, 0, 0.
  auto at = std::find_if(raycasters.begin(), raycasters.end(), [&](const RaycasterEntry& e) { return e.priority < priority; });
  raycasters.insert(at, std::move(entry));
  return id;
}

void EventSystem::RemoveRaycaster(int id) {
  std::erase_if(raycasters, [id](const RaycasterEntry& e) { return e.id == id; });
}

Vec2 EventSystem::ScreenToWorld(Vec2 screen) const { return Camera::MainWorldToScreen().Inverse().TransformPoint(screen); }

// A screen 1080 pixels high gives 10 * 1080 / 720 = 15 pixels.
float EventSystem::DragThreshold() const { return kDragThresholdAt720 * Camera::ScreenSize().y / 720.0f; }

std::optional<RaycastHit> EventSystem::Raycast(Vec2 screen) {
  // The letterbox bars hold nothing, even where a graphic or collider reaches under them.
  Vec2 size = Camera::ScreenSize();
  if (!Viewport::Contains(size.x, size.y, screen)) return std::nullopt;
  struct Candidate {
    RaycastHit hit;
    int order = -1;
  };
  std::vector<Candidate> candidates;
  // Parallel to candidates: the UI ray cast fills orders by the same index, which gives plugged-in
  // hits a draw order to compare with graphics.
  std::vector<Node*> nodes;
  for (const RaycasterEntry& entry : raycasters) {
    std::optional<RaycastHit> hit = entry.raycaster ? entry.raycaster(screen) : std::nullopt;
    if (!hit || !hit->GetNode()) continue;
    hit->priority = entry.priority;
    hit->screenPosition = screen;
    nodes.push_back(hit->GetNode());
    candidates.push_back({*hit});
  }
  std::vector<int> orders;
  UiRaycaster::Result ui = uiRaycaster->Raycast(*runtime, screen, nodes, orders);
  std::optional<Candidate> best;
  if (ui.node) {
    best = Candidate{RaycastHit{ui.node, screen, ScreenToWorld(screen), kGraphicRaycasterPriority}, ui.order};
  }
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    candidates[i].order = orders[i];
    const Candidate& c = candidates[i];
    // At equal priority a collider of order 12 beats a graphic of order 7, while a higher priority
    // wins whatever the order. A full tie keeps the earlier choice, so the graphic, then the
    // raycaster registered first.
    if (!best || c.hit.priority > best->hit.priority || (c.hit.priority == best->hit.priority && c.order > best->order)) {
      best = c;
    }
  }
  if (!best) return std::nullopt;
  return best->hit;
}

EventSystem::Pointer* EventSystem::FindPointer(int id) {
  for (Pointer& p : pointers) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

const EventSystem::Pointer* EventSystem::FindPointer(int id) const {
  for (const Pointer& p : pointers) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

EventSystem::Pointer& EventSystem::PointerFor(int id) {
  if (Pointer* p = FindPointer(id)) return *p;
  // Adding a pointer may move the others in memory, so references must not be kept from one record
  // to the next.
  Pointer& p = pointers.emplace_back();
  p.id = id;
  p.data.pointerId = id;
  return p;
}

// Looks for the next record of the same pointer, passing over keys and other pointers. In move,
// move, up only the first move is dropped; in move, down, move both stay, since merging across a
// press would change where things happened.
bool EventSystem::MoveFollows(std::size_t index) const {
  int id = batch[index].pointerId;
  for (std::size_t j = index + 1; j < batch.size(); ++j) {
    const Record& r = batch[j];
    if (r.kind == Record::Kind::Cancel) return false;
    if (r.kind == Record::Kind::KeyDown || r.pointerId != id) continue;
    return r.kind == Record::Kind::Move;
  }
  return false;
}

void EventSystem::ProcessInput() {
  // The flags last one frame. A finger lifted in the previous run is removed only now, so its
  // released flag could be read for that whole frame.
  for (Pointer& p : pointers) p.pressed = p.released = false;
  // A lifted finger is gone; the mouse stays, so its position can still be read.
  std::erase_if(pointers, [](const Pointer& p) { return !p.held && p.id != kMousePointerId; });
  backDown = false;
  // Batch is empty here, so the swap also empties the queue. Input injected by a handler lands in
  // the queue for the next run and cannot disturb this loop.
  batch.swap(queue);
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const Record record = batch[i];
    switch (record.kind) {
      case Record::Kind::Down:
        Press(PointerFor(record.pointerId), record.position);
        break;
      case Record::Kind::Move:
        // Several moves of one pointer in a frame are one move to the last position.
        if (!MoveFollows(i)) Move(PointerFor(record.pointerId), record.position);
        break;
      case Record::Kind::Up:
        // An up for a pointer that is not known is ignored rather than creating one.
        if (Pointer* p = FindPointer(record.pointerId)) Release(*p, record.position);
        break;
      case Record::Kind::Cancel:
        for (Pointer& p : pointers) {
          if (!p.held) continue;
          // Released at its own last position, so the cancel itself causes no move and cannot
          // start a drag.
          Release(p, p.position, true);
        }
        break;
      case Record::Kind::KeyDown:
        if (record.key == Key::Back) backDown = true;
        OnKeyDownEvent.Raise(record.key);
        break;
    }
  }
  batch.clear();
}

void EventSystem::UpdatePosition(Pointer& pointer, Vec2 position) {
  PointerEventData& d = pointer.data;
  Vec2 world = ScreenToWorld(position);
  // Both deltas need the old positions, so they are taken before those are overwritten: from (300,
  // 360) to (400, 360) the delta is (100, 0).
  d.delta = position - pointer.position;
  d.worldDelta = world - d.worldPosition;
  d.position = position;
  d.worldPosition = world;
  pointer.position = position;
  pointer.lastActive = ++activity;
}

void EventSystem::Press(Pointer& pointer, Vec2 position) {
  // A second press without a release (a lost event) ends the first gesture properly.
  if (pointer.held) Release(pointer, pointer.position);
  pointer.held = true;
  pointer.pressed = true;
  pointer.position = position;
  pointer.lastActive = ++activity;
  PointerEventData& d = pointer.data;
  // Starting from fresh data keeps the last gesture's drag, targets and deltas out of this one.
  // The id must be set again, as the default is the mouse.
  d = PointerEventData{};
  d.pointerId = pointer.id;
  d.position = d.pressPosition = position;
  d.worldPosition = ScreenToWorld(position);
  d.eligibleForClick = true;
  std::optional<RaycastHit> hit = Raycast(position);
  if (hit) d.pointerCurrentRaycast = d.pointerPressRaycast = *hit;
  Node* hitNode = hit ? hit->GetNode() : nullptr;
  // Set before the press is delivered, so that a down handler may take the drag (TransferDrag).
  d.pointerDrag = FindHandler<IDragHandler>(hitNode);
  // The nearest down handler becomes the press target even if the click handler is another node
  // above it; Release then sends no click, because the two must be the same node.
  Node* press = FindHandler<IPointerDownHandler>(hitNode);
  if (press) {
    d.pointerPress = press;
    Execute<IPointerDownHandler>(press, d, [](IPointerDownHandler& h, PointerEventData& e) { h.OnPointerDown(e); });
  } else {
    d.pointerPress = FindHandler<IPointerClickHandler>(hitNode);
  }
  // Read again, since the down handler may have handed the drag on or cleared it.
  if (Node* drag = d.PointerDrag()) {
    Execute<IInitializePotentialDragHandler>(
        drag, d, [](IInitializePotentialDragHandler& h, PointerEventData& e) { h.OnInitializePotentialDrag(e); });
  }
}

void EventSystem::BeginDrag(Pointer& pointer) {
  PointerEventData& d = pointer.data;
  // Dragging from here on, so that a drag handed over inside OnBeginDrag starts at once.
  d.dragging = true;
  // Once a drag has begun, coming back to the pressed node no longer clicks it.
  d.eligibleForClick = false;
  Execute<IBeginDragHandler>(d.PointerDrag(), d, [](IBeginDragHandler& h, PointerEventData& e) { h.OnBeginDrag(e); });
}

void EventSystem::Move(Pointer& pointer, Vec2 position) {
  // A pointer that is not held, such as a hovering mouse, only has its position tracked, without a
  // ray cast or events.
  if (!pointer.held) {
    UpdatePosition(pointer, position);
    return;
  }
  if (position == pointer.position) return;
  UpdatePosition(pointer, position);
  PointerEventData& d = pointer.data;
  d.pointerCurrentRaycast = Raycast(position).value_or(RaycastHit{});
  if (!d.dragging && d.PointerDrag()) {
    float threshold = DragThreshold();
    // Measured from the press, so small moves add up. At a threshold of 10, going from (100, 500)
    // to (106, 508) gives 36 + 64 = 100 and begins the drag.
    if ((position - d.pressPosition).SqrLength() >= threshold * threshold) BeginDrag(pointer);
  }
  if (!d.dragging) return;
  // The press ends when a drag begins elsewhere (a scroll view taking over from a button).
  if (Node* press = d.PointerPress(); press && press != d.PointerDrag()) {
    Execute<IPointerUpHandler>(press, d, [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
    // Cleared so that Release does not send a second up to the same node.
    d.pointerPress = nullptr;
  }
  // The move that begins a drag also delivers its first OnDrag. If OnBeginDrag cleared the target,
  // nothing is called.
  Execute<IDragHandler>(d.PointerDrag(), d, [](IDragHandler& h, PointerEventData& e) { h.OnDrag(e); });
}

void EventSystem::Release(Pointer& pointer, Vec2 position, bool cancelled) {
  if (!pointer.held) return;
  // A release at a new place is played as a move first, so it can still cross the threshold and
  // deliver a last drag. At the same place the ray cast is repeated, because the scene may have
  // changed under a resting pointer.
  if (position != pointer.position) {
    Move(pointer, position);
  } else {
    pointer.data.delta = {};
    pointer.data.worldDelta = {};
    pointer.data.pointerCurrentRaycast = Raycast(position).value_or(RaycastHit{});
  }
  pointer.held = false;
  pointer.released = true;
  pointer.lastActive = ++activity;
  PointerEventData& d = pointer.data;
  Node* hitNode = d.pointerCurrentRaycast.GetNode();
  Node* press = d.PointerPress();
  Execute<IPointerUpHandler>(press, d, [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
  // The up handler may have changed or destroyed the press target, so it is read again before the
  // click is decided.
  press = d.PointerPress();
  Node* clickHandler = FindHandler<IPointerClickHandler>(hitNode);
  if (cancelled) {
    // Neither a click nor a drop: the gesture did not end by the child's choice.
  } else if (press && press == clickHandler && d.eligibleForClick && !d.dragging) {
    Execute<IPointerClickHandler>(press, d, [](IPointerClickHandler& h, PointerEventData& e) { h.OnPointerClick(e); });
  } else if (d.dragging && d.PointerDrag()) {
    // The drop goes to whatever handles drops under the pointer, and comes before the end drag, so
    // the dragged node learns of the end last.
    Execute<IDropHandler>(FindHandler<IDropHandler>(hitNode), d,
                          [](IDropHandler& h, PointerEventData& e) { h.OnDrop(e); });
  }
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  if (d.dragging) {
    // Sent for a cancelled gesture too, so a handler that saw the drag begin can clean up.
    Execute<IEndDragHandler>(d.PointerDrag(), d, [](IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); });
  }
  d.dragging = false;
  d.pointerDrag = nullptr;
}

bool EventSystem::TransferDrag(int pointerId, Node* node) {
  Pointer* pointer = FindPointer(pointerId);
  if (!pointer || !pointer->held) return false;
  PointerEventData& d = pointer->data;
  Node* target = FindHandler<IDragHandler>(node);
  // Handing the drag to its present receiver changes nothing and sends no second OnBeginDrag.
  if (target == d.PointerDrag()) return true;
  d.pointerDrag = target;
  // Before the threshold is passed only the target changes; BeginDrag notifies it later.
  if (d.dragging && target) {
    Execute<IBeginDragHandler>(target, d, [](IBeginDragHandler& h, PointerEventData& e) { h.OnBeginDrag(e); });
  }
  return true;
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
  const Pointer* p = FindPointer(pointerId);
  return p && p->held ? &p->data : nullptr;
}

PointerState EventSystem::GetPointer(int pointerId) const {
  const Pointer* p = FindPointer(pointerId);
  if (!p) return {};
  return {p->held, p->pressed, p->released, p->position};
}

PointerState EventSystem::GetPrimaryPointer() const {
  const Pointer* mouse = FindPointer(kMousePointerId);
  const Pointer* touch = FindPointer(0);
  PointerState state;
  const Pointer* latest = nullptr;
  for (const Pointer* p : {mouse, touch}) {
    if (!p) continue;
    state.held = state.held || p->held;
    state.pressed = state.pressed || p->pressed;
    state.released = state.released || p->released;
    // Flags of mouse and touch are combined, but the position comes from the one active last: with
    // the mouse at activity 40 and the finger at 57, the finger's position is returned.
    if (!latest || p->lastActive > latest->lastActive) latest = p;
  }
  if (latest) state.position = latest->position;
  return state;
}

bool EventSystem::AnyPointerDown() const {
  return std::any_of(pointers.begin(), pointers.end(), [](const Pointer& p) { return p.pressed; });
}

bool EventSystem::AnyPointerHeld() const {
  return std::any_of(pointers.begin(), pointers.end(), [](const Pointer& p) { return p.held; });
}

bool EventSystem::GetKeyDown(Key key) const { return key == Key::Back && backDown; }

}  // namespace Engine
