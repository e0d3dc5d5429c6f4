// Soft masks: what shows through the mask picture's alpha, soft edges without dark fringes,
// clipping by enclosing rect masks, nesting and rotation, hits, on the software renderer and —
// when asked for and the machine has one — an accelerated renderer that blends on the GPU.
#include "engine/ui/soft_mask.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/input/ui_raycaster.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_pass.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "tests/engine/ui/ui_fixture.h"

namespace Engine::UiTesting {
namespace {

constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kPink{255, 128, 128, 255};  // red at half over white

::testing::AssertionResult Near(const Pixel& actual, const Pixel& expected, int tolerance = 6) {
  if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << actual << " is not near " << expected;
}

enum class Backend { Software, Gpu };

std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Software ? "Software" : "Gpu";
}

class SoftMaskTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    RenderDevice::Options options;
    options.width = 960;  // half a pixel per unit
    options.height = 540;
    options.headless = GetParam() == Backend::Software;
    if (!options.headless) {
      // Asked for: the GL drivers leak at exit, which the leak checker reports. Run with
      // SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 to check the GPU path.
      const char* driver = SDL_getenv("SDL_VIDEODRIVER");
      if (!driver || std::string(driver) != "offscreen") GTEST_SKIP() << "GPU path: set SDL_VIDEODRIVER=offscreen";
      LogCapture quiet;
      device = RenderDevice::Create(options);
      SDL_RendererInfo info{};
      if (!device || SDL_GetRendererInfo(device->Renderer(), &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) {
        device.reset();
        GTEST_SKIP() << "no accelerated renderer here";
      }
    } else {
      device = RenderDevice::Create(options);
    }
    ASSERT_NE(device, nullptr);
    drawPass = std::make_unique<DrawPass>(runtime, *device);
    Node* cameraNode = Node::Create("Main Camera");
    cameraNode->SetTag(Camera::kMainCameraTag);
    camera = cameraNode->AddComponent<Camera>();
    camera->backgroundColor = {0, 0, 0, 1};
    canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }
  void TearDown() override {
    drawPass.reset();
    runtime.Scenes().UnloadAll();
    bool window = device && !device->Headless();
    device.reset();
    if (window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  Frame Draw() {
    runtime.RunFrame(1.0f / 60.0f);
    return Frame(*device);
  }
  Pixel At(const Frame& f, Vec2 world) const {
    Vec2 p = camera->WorldToScreenPoint(world);
    return f.At(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  Node* Box(const char* name, Node* parent, Vec2 centre, Vec2 size, Color color) {
    Node* node = Node::Create(name, parent ? parent : canvas);
    node->Transform().SetAnchoredPosition(centre);
    node->Transform().SetSizeDelta(size);
    node->AddComponent<Image>()->color = color;
    return node;
  }
  // A node with a soft mask and no picture of its own.
  Node* Window(const char* name, Node* parent, Vec2 centre, Vec2 size, std::shared_ptr<Sprite> sprite) {
    Node* node = Node::Create(name, parent ? parent : canvas);
    node->Transform().SetAnchoredPosition(centre);
    node->Transform().SetSizeDelta(size);
    node->AddComponent<SoftMask>()->sprite = std::move(sprite);
    return node;
  }
  // White pictures whose alpha is `alphaAt(x, y)` over 0..1 of a 64 × 64 square.
  template <class F>
  std::shared_ptr<Sprite> MaskPicture(F alphaAt) {
    constexpr int kSize = 64;
    std::vector<std::uint8_t> rgba(kSize * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        float a = alphaAt((static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize);
        rgba[(y * kSize + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(a) * 255));
      }
    }
    return Sprite::WholeTexture(Texture::FromPixels(device->Renderer(), kSize, kSize, rgba.data(), "mask"), "mask");
  }
  // A disc touching the picture's edges.
  std::shared_ptr<Sprite> Disc() {
    return MaskPicture([](float x, float y) { return std::hypot(x - 0.5f, y - 0.5f) < 0.5f ? 1.0f : 0.0f; });
  }

  Runtime runtime;
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<DrawPass> drawPass;
  Camera* camera = nullptr;
  Node* canvas = nullptr;
};

TEST_P(SoftMaskTest, ShowsTheSubtreeOnlyWhereTheMaskIsOpaque) {
  LogCapture capture;
  Node* window = Window("Window", nullptr, {0, 0}, {400, 400}, Disc());
  // The node's own picture is not masked; the child, larger than the mask, is.
  window->AddComponent<Image>()->color = {0, 0, 1, 1};
  Box("Picture", window, {0, 0}, {700, 700}, {1, 0, 0, 1});
  struct Probe {
    Vec2 at;
    Pixel expected;
  };
  struct Case {
    const char* name;
    Vec2 windowAt;
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"centred",
       {0, 0},
       {{{0, 0}, kRed}, {{170, 0}, kRed}, {{0, -170}, kRed}, {{185, 185}, kBlue}, {{250, 0}, kBlack}, {{0, 330}, kBlack}}},
      // The mask follows its node: the cached mask is redrawn for the new place.
      {"moved", {300, -50}, {{{300, -50}, kRed}, {{470, -50}, kRed}, {{0, 0}, kBlack}, {{485, 135}, kBlue}}},
      // Half off the screen (960 units right of the centre is its edge): the layer is only the part on it.
      {"at the edge", {900, 0}, {{{900, 0}, kRed}, {{750, 0}, kRed}, {{950, 0}, kRed}, {{720, 150}, kBlue}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->Transform().SetAnchoredPosition(c.windowAt);
    Frame f = Draw();
    for (const Probe& p : c.probes) EXPECT_TRUE(Near(At(f, p.at), p.expected)) << p.at.x << "," << p.at.y;
  }
  // What was drawn is recorded on the screen, not inside the layer.
  const DrawnGraphic& picture = drawPass->Drawn().back();
  ASSERT_EQ(picture.graphic->GetNode()->Name(), "Picture");
  Vec2 centre = camera->WorldToScreenPoint({900, 0});
  EXPECT_NEAR((picture.corners[0].x + picture.corners[2].x) / 2, centre.x, 0.5f);
  EXPECT_TRUE(picture.hasClip);
  EXPECT_EQ(picture.clip.x + picture.clip.w, static_cast<int>(std::lround(centre.x + 100)));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
}

TEST_P(SoftMaskTest, SoftEdgesBlendLikeOrdinaryAlpha) {
  struct Case {
    const char* name;
    float maskAlpha;
    float childAlpha;
  };
  const Case cases[] = {
      {"half mask, opaque child", 0.5f, 1},
      {"opaque mask, half child", 1, 0.5f},
  };
  Box("Backdrop", nullptr, {0, 0}, {800, 800}, {1, 1, 1, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float maskAlpha = c.maskAlpha;
    Node* window = Window("Window", nullptr, {0, 0}, {400, 400}, MaskPicture([&](float, float) { return maskAlpha; }));
    Box("Picture", window, {0, 0}, {400, 400}, {1, 0, 0, c.childAlpha});
    Frame f = Draw();
    EXPECT_TRUE(Near(At(f, {0, 0}), kPink));
    EXPECT_TRUE(Near(At(f, {300, 0}), Pixel{255, 255, 255, 255}));
    DestroyImmediate(window);
  }
}

TEST_P(SoftMaskTest, ClipsInsideRectMasksAndNests) {
  // A rect mask 300 wide around a disc-masked window; inside it a second soft mask, a square
  // without a picture turned by 45°, over a green picture.
  Node* clip = Node::Create("Clip", canvas);
  clip->Transform().SetSizeDelta({300, 800});
  clip->AddComponent<RectMask>();
  Node* window = Window("Window", clip, {0, 0}, {400, 400}, Disc());
  Box("Picture", window, {0, 0}, {400, 400}, {1, 0, 0, 1});
  Node* diamond = Window("Diamond", window, {0, 0}, {200, 200}, nullptr);
  diamond->Transform().SetLocalRotation(45);
  Box("Inner", diamond, {0, 0}, {400, 400}, {0, 1, 0, 1});
  struct Probe {
    Vec2 at;
    Pixel expected;
  };
  const Probe probes[] = {
      {{0, 0}, kGreen},    {{0, 130}, kGreen},  {{90, 90}, kRed},     // outside the diamond, in its bounds
      {{125, 0}, kGreen},  {{0, 160}, kRed},    {{170, 0}, kBlack},   // right of the rect mask
      {{0, -180}, kRed},   {{0, 250}, kBlack},                        // outside the disc
  };
  Frame f = Draw();
  for (const Probe& p : probes) EXPECT_TRUE(Near(At(f, p.at), p.expected)) << p.at.x << "," << p.at.y;

  // Pointers reach the subtree inside the mask's rectangle only.
  Box("Wide", window, {0, -200}, {300, 100}, {1, 1, 0, 1});
  clip->GetComponent<RectMask>()->SetEnabled(false);
  Draw();
  UiRaycaster raycaster;
  std::vector<int> orders;
  auto hit = [&](Vec2 world) {
    Node* node = raycaster.Raycast(runtime, camera->WorldToScreenPoint(world), {}, orders).node;
    return node ? node->Name() : std::string("-");
  };
  EXPECT_EQ(hit({0, 0}), "Inner");
  EXPECT_EQ(hit({100, -190}), "Wide");
  EXPECT_EQ(hit({100, -230}), "-");
}

INSTANTIATE_TEST_SUITE_P(Backends, SoftMaskTest, ::testing::Values(Backend::Software, Backend::Gpu), BackendName);

}  // namespace
}  // namespace Engine::UiTesting
