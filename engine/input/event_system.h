// EventSystem: the one pointer and key dispatcher of an app. Real input (SDL mouse, touch and
// keys, fed by the host through HandleSdlEvent) and injected input (tests, scripts, the monkey)
// become the same queued records, processed in order in the Input phase of the next frame: each
// press is ray cast to the top-most target and the gesture's events go to the handlers found
// there (see pointer_handlers.h). Create it after the runtime and destroy it before.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/input/pointer_event_data.h"
#include "engine/input/raycast_hit.h"

union SDL_Event;

namespace Engine {

class Node;
class Runtime;
class UiRaycaster;

class EventSystem {
 public:
  // The drag threshold is 10 pixels on a 720-pixel-high window and scales with the height.
  static constexpr float kDragThresholdAt720 = 10;
  static constexpr int kGraphicRaycasterPriority = 0;
  // Returns the hit under a screen point, if any. Higher priorities win; hits of equal priority
  // are ordered by the draw order of their nodes (later drawn is on top). Graphics are ray cast
  // at kGraphicRaycasterPriority, so colliders plugged in at 0 compete with them by draw order.
  using Raycaster = std::function<std::optional<RaycastHit>(Vec2 screen)>;

  explicit EventSystem(Runtime& runtime);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  static EventSystem* Current();

  void HandleSdlEvent(const SDL_Event& event);
  void InjectPointerDown(int pointerId, Vec2 screen);
  void InjectPointerMove(int pointerId, Vec2 screen);
  void InjectPointerUp(int pointerId, Vec2 screen);
  void InjectKey(Key key);
  // Lets go of every pointer at its place without a click (the app lost focus or went to the
  // background, where the system may swallow the releases): ups and end drags still come.
  void CancelAllPointers();

  int AddRaycaster(int priority, Raycaster raycaster);
  void RemoveRaycaster(int id);
  // The top-most hit under a screen point (what a press there would hit).
  std::optional<RaycastHit> Raycast(Vec2 screen);

  // Hands a held pointer's drag to the nearest drag handler at or above `node` (none: the drag
  // goes on with no receiver). The previous receiver gets no more events, not even an end drag;
  // the new one gets OnBeginDrag at once if the drag already began. False for a pointer not held.
  bool TransferDrag(int pointerId, Node* node);

  float DragThreshold() const;
  // The gesture of a held pointer; nullptr when it is not held.
  const PointerEventData* PointerData(int pointerId) const;

  PointerState GetPointer(int pointerId) const;
  PointerState GetPrimaryPointer() const;
  bool AnyPointerDown() const;
  bool AnyPointerHeld() const;
  bool GetKeyDown(Key key) const;

  Event<Key> OnKeyDownEvent;

  // The Input phase: processes what was queued since the last one. Tests may call it directly.
  void ProcessInput();

  Vec2 ScreenToWorld(Vec2 screen) const;

 private:
  struct Record {
    enum class Kind { Down, Move, Up, Cancel, KeyDown } kind;
    int pointerId = 0;
    Vec2 position;
    Key key = Key::Back;
  };
  struct Pointer {
    int id = 0;
    bool held = false;
    bool pressed = false;
    bool released = false;
    Vec2 position;
    std::uint64_t lastActive = 0;
    PointerEventData data;
  };
  struct RaycasterEntry {
    int id;
    int priority;
    Raycaster raycaster;
  };

  Pointer& PointerFor(int id);
  Pointer* FindPointer(int id);
  const Pointer* FindPointer(int id) const;
  bool MoveFollows(std::size_t index) const;
  void Press(Pointer& pointer, Vec2 position);
  void Move(Pointer& pointer, Vec2 position);
  void Release(Pointer& pointer, Vec2 position, bool cancelled = false);
  void UpdatePosition(Pointer& pointer, Vec2 position);
  void BeginDrag(Pointer& pointer);
  int TouchIdFor(std::int64_t fingerId, bool create);
  void ReleaseTouchId(std::int64_t fingerId);
  Vec2 WindowToScreen(float x, float y) const;

  Runtime* runtime;
  int hookId = 0;
  std::weak_ptr<char> hookAlive;
  std::vector<Record> queue;
  std::vector<Record> batch;
  std::vector<Pointer> pointers;
  std::vector<RaycasterEntry> raycasters;
  std::vector<std::pair<std::int64_t, int>> fingers;  // SDL finger → touch pointer id
  std::unique_ptr<UiRaycaster> uiRaycaster;
  int nextRaycasterId = 1;
  std::uint64_t activity = 0;
  bool backDown = false;
  EventSystem* previous = nullptr;
};

}  // namespace Engine
