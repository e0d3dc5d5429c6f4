// A headless app drawing into a software surface of a chosen size, with a main camera, a screen
// canvas and the draw pass, plus pixel helpers. Frames can be written as PNGs to look at.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/ui/image.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_pass.h"

namespace Engine::UiTesting {

struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Pixel&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Pixel& p) {
  return os << "rgba(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}

class Frame {
 public:
  explicit Frame(const RenderDevice& device) { pixels = device.ReadPixels(width, height); }
  Pixel At(int x, int y) const {
    const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // Pixels inside the box that differ from `background` by more than a little.
  int CountDifferent(Pixel background, int x0, int y0, int x1, int y1) const {
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
        Pixel p = At(x, y);
        if (std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) > 24) ++count;
      }
    }
    return count;
  }
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};

class UiFixture : public ::testing::Test {
 public:
  static constexpr Color kBackground{0, 0, 0, 1};

  explicit UiFixture(int width = 1280, int height = 720) { Open(width, height); }
  ~UiFixture() override { Close(); }

  void Open(int width, int height) {
    RenderDevice::Options options;
    options.width = width;
    options.height = height;
    device = RenderDevice::Create(options);
    ASSERT_NE(device, nullptr);
    drawPass = std::make_unique<DrawPass>(runtime, *device);
    Node* cameraNode = Node::Create("Main Camera");
    cameraNode->SetTag(Camera::kMainCameraTag);
    camera = cameraNode->AddComponent<Camera>();
    camera->backgroundColor = kBackground;
    canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }
  void Close() {
    drawPass.reset();
    // Scenes go before the device: their textures belong to its renderer.
    runtime.Scenes().UnloadAll();
    device.reset();
  }

  Frame Draw() {
    runtime.RunFrame(1.0f / 60.0f);
    return Frame(*device);
  }
  // Writes the current frame to <temp>/pebblix-ui/<name>.png and returns the path.
  std::string Save(const std::string& name) const {
    auto dir = std::filesystem::temp_directory_path() / "pebblix-ui";
    std::filesystem::create_directories(dir);
    std::string path = (dir / (name + ".png")).string();
    EXPECT_TRUE(device->SaveScreenshot(path));
    return path;
  }
  Vec2 ScreenOf(Vec2 world) const { return camera->WorldToScreenPoint(world); }
  // A plain coloured picture on the canvas (or under `parent`).
  Image* Box(const char* name, Node* parent, Vec2 centre, Vec2 size, Color color) {
    Node* node = Node::Create(name, parent ? parent : canvas);
    node->Transform().SetAnchoredPosition(centre);
    node->Transform().SetSizeDelta(size);
    auto* image = node->AddComponent<Image>();
    image->color = color;
    return image;
  }

  Runtime runtime;
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<DrawPass> drawPass;
  Camera* camera = nullptr;
  Node* canvas = nullptr;
};

}  // namespace Engine::UiTesting
