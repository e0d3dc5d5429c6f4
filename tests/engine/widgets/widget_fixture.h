// A headless app for the interactive widget tests: a 1280 × 720 surface (1.5 units a pixel), a
// main camera, a screen canvas and an event system, with pointer gestures given in world units.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/input/event_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Engine::Testing {

class WidgetFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  WidgetFixture() {
    RenderDevice::Options options;
    options.width = 1280;
    options.height = 720;
    device = RenderDevice::Create(options);
    events = std::make_unique<EventSystem>(runtime);
    Node* cameraNode = Node::Create("Main Camera");
    cameraNode->SetTag(Camera::kMainCameraTag);
    cameraNode->AddComponent<Camera>();
    canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }
  ~WidgetFixture() override {
    events.reset();
    runtime.Scenes().UnloadAll();
    device.reset();
  }

  Vec2 Screen(Vec2 world) const { return Camera::Main()->WorldToScreenPoint(world); }
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) runtime.RunFrame(kFrame);
  }
  void Down(Vec2 world, int pointer = kMousePointerId) { events->InjectPointerDown(pointer, Screen(world)); }
  void MoveTo(Vec2 world, int pointer = kMousePointerId) { events->InjectPointerMove(pointer, Screen(world)); }
  void Up(Vec2 world, int pointer = kMousePointerId) { events->InjectPointerUp(pointer, Screen(world)); }
  // Presses at `from`, then moves in `frames` equal steps to `to`, one step a frame; the
  // pointer stays down.
  void DragHeld(Vec2 from, Vec2 to, int frames) {
    Down(from);
    Frame();
    for (int i = 1; i <= frames; ++i) {
      MoveTo(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
      Frame();
    }
  }
  void Tap(Vec2 world) {
    Down(world);
    Frame();
    Up(world);
    Frame();
  }

  // A node with an image (a ray-cast target) of `size` at `centre` of its parent.
  Node* Panel(const std::string& name, Node* parent, Vec2 centre, Vec2 size) {
    Node* node = Node::Create(name, parent ? parent : canvas);
    node->Transform().SetAnchoredPosition(centre);
    node->Transform().SetSizeDelta(size);
    node->AddComponent<Image>();
    return node;
  }

  Runtime runtime;
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<EventSystem> events;
  Node* canvas = nullptr;
};

}  // namespace Engine::Testing
