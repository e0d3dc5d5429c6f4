// A headless app with a main camera, one screen canvas and an event system, plus recorder
// components that log the pointer events they receive as "<pointer> <node>:<event>".
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/input/event_system.h"
#include "engine/input/pointer_handlers.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Engine::InputTesting {

// One log for the whole test program: the function is inline, so its static is shared by the test
// files that include this header. The fixture's constructor empties it for the next test.
inline std::vector<std::string>& EventLog() {
  static std::vector<std::string> log;
  return log;
}

// Writes the pointer id as a number, so the mouse shows up as "-1 Piece:down". The node's name is
// read when the event arrives.
class Recorder : public Component {
 public:
  void Record(const PointerEventData& e, const char* what) const {
    EventLog().push_back(std::to_string(e.pointerId) + " " + GetNode()->Name() + ":" + what);
  }
};

// Has no drag handlers, so a drag that starts on its node is left to a parent.
class PressLog : public Recorder, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  void OnPointerDown(PointerEventData& e) override { Record(e, "down"); }
  void OnPointerUp(PointerEventData& e) override { Record(e, "up"); }
  void OnPointerClick(PointerEventData& e) override { Record(e, "click"); }
};

// A press on its node logs nothing until the click.
class ClickLog : public Recorder, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData& e) override { Record(e, "click"); }
};

// Has no press handlers; a node that needs both carries a PressLog as well.
class DragLog : public Recorder,
                public IInitializePotentialDragHandler,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
 public:
  void OnInitializePotentialDrag(PointerEventData& e) override { Record(e, "init"); }
  void OnBeginDrag(PointerEventData& e) override { Record(e, "begin"); }
  void OnDrag(PointerEventData& e) override { Record(e, "drag"); }
  void OnEndDrag(PointerEventData& e) override { Record(e, "end"); }
};

class DropLog : public Recorder, public IDropHandler {
 public:
  void OnDrop(PointerEventData& e) override { Record(e, "drop"); }
};

// Members are public because the hit test's table functions work on the fixture from outside.
class InputFixture : public ::testing::Test {
 public:
  // The tagged camera is what ScreenOf looks up. The canvas is 1080 units high, so at the default
  // 720 px one pixel is 1.5 units.
  explicit InputFixture(int width = 1280, int height = 720) {
    RenderDevice::Options options;
    options.width = width;
    options.height = height;
    device = RenderDevice::Create(options);
    events = std::make_unique<EventSystem>(runtime);
    Node* cameraNode = Node::Create("Main Camera");
    cameraNode->SetTag(Camera::kMainCameraTag);
    cameraNode->AddComponent<Camera>();
    canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    EventLog().clear();
  }
  ~InputFixture() override {
    // The event system goes first, since it was built on the runtime and may hold ray casters that
    // point to nodes. The runtime, declared first, is destroyed last, so its scenes must be
    // unloaded by hand to go before the device.
    events.reset();
    // Scenes go before the device: their textures belong to its renderer.
    runtime.Scenes().UnloadAll();
    device.reset();
  }

  // A square image target centred at `centre` (canvas units from the screen centre).
  Node* Target(const std::string& name, Node* parent, Vec2 centre, float size = 200) {
    Node* node = Node::Create(name, parent ? parent : canvas);
    // Counts from the parent's centre, so {} puts a nested target in the middle of its parent.
    node->Transform().SetAnchoredPosition(centre);
    node->Transform().SetSizeDelta({size, size});
    node->AddComponent<Image>();
    return node;
  }

  // Turns y around: at 1280x720, (0, 0) becomes pixel (640, 360) and (0, -300) becomes (640, 560).
  Vec2 ScreenOf(Vec2 world) const { return Camera::Main()->WorldToScreenPoint(world); }
  // Casts directly, without a frame or a pointer event; null when nothing is hit.
  Node* HitAt(Vec2 world) {
    auto hit = events->Raycast(ScreenOf(world));
    return hit ? hit->GetNode() : nullptr;
  }
  // Injected events wait in the event system until this runs.
  void Frame() { runtime.RunFrame(1.0f / 60.0f); }

  Runtime runtime;
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<EventSystem> events;
  Node* canvas = nullptr;
};

}  // namespace Engine::InputTesting
