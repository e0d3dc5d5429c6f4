// A headless app of 960 × 540 pixels (half a pixel per unit, no camera: the origin at the
// centre) with the region ray caster, and a picture of three overlapping regions: a square
// "back", a circle "front" over its middle and a small square "corner" in its top-left.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/input/event_system.h"
#include "engine/render/render_device.h"
#include "engine/testing/test_app.h"
#include "engine/vector/vector_drawing.h"
#include "engine/vector_ui/vector_image.h"
#include "engine/vector_ui/vector_region_raycaster.h"

namespace Engine::VectorUiTesting {

inline constexpr const char* kThreeRegions = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <rect id="back" x="0" y="0" width="100" height="100" fill="#2060c0"/>
  <circle id="front" cx="50" cy="50" r="25" fill="#e04020"/>
  <rect id="corner" x="0" y="0" width="20" height="20" fill="#20a040"/>
</svg>)";

inline constexpr std::uint32_t kBack = 0x2060c0;
inline constexpr std::uint32_t kFront = 0xe04020;
inline constexpr std::uint32_t kCorner = 0x20a040;

class VectorUiFixture {
 public:
  static constexpr int kWidth = 960;
  static constexpr int kHeight = 540;

  VectorUiFixture() : app({.width = kWidth, .height = kHeight}) {
    if (app.Events()) AddVectorRegionRaycaster(*app.Events());
  }

  // The picture in a 400 × 200 rect centred at (100, 50): contained, it covers -100..100 locally.
  VectorImage* MakePicture(const char* svg = kThreeRegions, Node* parent = nullptr) {
    Node* node = Node::Create("Picture", parent);
    node->Transform().SetAnchoredPosition({100, 50});
    node->Transform().SetSizeDelta({400, 200});
    auto* image = node->AddComponent<VectorImage>();
    image->SetDrawing(Vector::VectorDrawing::FromSvg(svg, "three regions"));
    return image;
  }

  static std::string IdAt(const VectorImage& image, int region) {
    const Vector::MeshRegion* r = image.Region(region);
    return r ? r->id : std::string();
  }

  // The frame's pixel as 0xRRGGBB.
  std::uint32_t Pixel(Vec2 screen) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels = app.Device()->ReadPixels(w, h);
    int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    return static_cast<std::uint32_t>(pixels[i]) << 16 | static_cast<std::uint32_t>(pixels[i + 1]) << 8 | pixels[i + 2];
  }

  // Channels within a few steps of each other (the renderer rounds).
  static bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 6) {
    for (int shift : {16, 8, 0}) {
      int ca = static_cast<int>((a >> shift) & 0xff), cb = static_cast<int>((b >> shift) & 0xff);
      if (ca - cb > tolerance || cb - ca > tolerance) return false;
    }
    return true;
  }

  Testing::TestApp app;
};

}  // namespace Engine::VectorUiTesting
