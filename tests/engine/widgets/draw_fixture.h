// A headless frame for the widget tests: a runtime, a 540 × 540 software surface (half a pixel
// per unit) and the draw pass, with pixel reads at world positions.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/ui/draw_pass.h"

namespace Engine::Testing {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  bool IsBackground() const { return r < 20 && g < 20 && b < 20; }
};

class DrawFixture : public ::testing::Test {
 protected:
  static constexpr int kSize = 540;

  void SetUp() override {
    device = RenderDevice::Create({.headless = true, .width = kSize, .height = kSize});
    ASSERT_TRUE(device);
    pass = std::make_unique<DrawPass>(runtime, *device);
  }
  void TearDown() override {
    pass.reset();
    device.reset();
  }

  // Draws one frame (no time passes) and keeps its pixels.
  void Render() {
    runtime.RunFrame(0);
    pixels = device->ReadPixels(width, height);
  }
  Rgba At(Vec2 world) const {
    Vec2 s = Camera::DefaultWorldToScreen(width, height).TransformPoint(world);
    int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
  // A root node of the given size centred on the origin.
  Node* Box(const char* name, Vec2 size) {
    Node* node = Node::Create(name);
    node->Transform().SetSizeDelta(size);
    return node;
  }

  Runtime runtime;
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<DrawPass> pass;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
};

}  // namespace Engine::Testing
