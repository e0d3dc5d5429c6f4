// The unit contract at 4:3, 16:9 and 2.16:1: canvas size, anchors and pivots placed in window
// pixels, and screen ↔ world through the main camera.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "tests/engine/ui/ui_fixture.h"

namespace Engine::UiTesting {
namespace {

struct Screen {
  const char* name;
  int width, height;
  float canvasWidth;  // 1080 × aspect
};

// Each aspect comes at two window heights. The canvas stays 1080 units high, so 640 × 480 gives
// 1080 × 640 / 480 = 1440 units across. These aspects are within the range the canvas can take, so
// there are no bars to allow for.
const Screen kScreens[] = {
    {"4x3_1440", 1440, 1080, 1440}, {"16x9_1920", 1920, 1080, 1920}, {"216x100_2333", 2333, 1080, 2333},
    {"4x3_640", 640, 480, 1440},    {"16x9_1280", 1280, 720, 1920},  {"216x100_1555", 1555, 720, 1555 * 1.5f},
};

class LayoutTest : public UiFixture, public ::testing::WithParamInterface<Screen> {
 public:
  // Draws one frame first, so the canvas has taken the window's aspect before a test places nodes
  // on it.
  LayoutTest() : UiFixture(GetParam().width, GetParam().height) { Draw(); }
  // Pixels per canvas unit, from the height alone: 720 / 1080 = 0.667.
  float Ppu() const { return static_cast<float>(GetParam().height) / 1080.0f; }
  // sizeDelta is added to the span between the anchors: with equal anchors it is the size itself,
  // while anchors 0 to 1 with -100 leave 100 units less than the canvas.
  Node* Make(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 sizeDelta) {
    Node* node = Node::Create("N", canvas);
    RectTransform& t = node->Transform();
    t.SetAnchors(anchorMin, anchorMax);
    t.SetPivot(pivot);
    t.SetAnchoredPosition(position);
    t.SetSizeDelta(sizeDelta);
    return node;
  }
  void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.05f);
    EXPECT_NEAR(actual.y, expected.y, 0.05f);
    EXPECT_NEAR(actual.width, expected.width, 0.05f);
    EXPECT_NEAR(actual.height, expected.height, 0.05f);
  }
};

TEST_P(LayoutTest, CanvasFillsTheScreenInUnits) {
  EXPECT_NEAR(canvas->Transform().Size().x, GetParam().canvasWidth, 0.5f);
  EXPECT_FLOAT_EQ(canvas->Transform().Size().y, 1080);
  ExpectRect(RectTransformUtility::ScreenRect(canvas->Transform(), nullptr),
             {0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)});
}

TEST_P(LayoutTest, AnchorsAndPivotsLandInPixels) {
  const float W = static_cast<float>(GetParam().width), H = static_cast<float>(GetParam().height), k = Ppu();
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect pixels;
  };
  // Canvas y points up and window y down. For the first case at 1280 × 720, k is 2/3: the box ends
  // 10 units from the right and is 200 wide, so x = 1280 - 140 = 1140, and y = 13.3. A pivot at
  // the top makes the centred box hang below H / 2; the strip's top is 40 + 120 units above the
  // bottom.
  const Case cases[] = {
      {"top-right corner, inset", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100},
       {W - 210 * k, 20 * k, 200 * k, 100 * k}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 150}, {0, H - 150 * k, 300 * k, 150 * k}},
      {"centre, pivot at the top", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 0}, {100, 100},
       {W / 2 - 50 * k, H / 2, 100 * k, 100 * k}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -50},
       {50 * k, 25 * k, W - 100 * k, H - 50 * k}},
      {"bottom strip, stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 120},
       {0, H - 160 * k, W, 120 * k}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* node = Make(c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
    ExpectRect(RectTransformUtility::ScreenRect(node->Transform(), nullptr), c.pixels);
  }
}

TEST_P(LayoutTest, ScreenAndWorldRoundTrip) {
  const float W = static_cast<float>(GetParam().width), H = static_cast<float>(GetParam().height);
  Vec2 centre = camera->ScreenToWorldPoint({W / 2, H / 2});
  EXPECT_NEAR(centre.x, 0, 1e-3);
  EXPECT_NEAR(centre.y, 0, 1e-3);
  // The window's top left is half a canvas left of the origin and 540 units up, half of 1080.
  Vec2 topLeft = camera->ScreenToWorldPoint({0, 0});
  EXPECT_NEAR(topLeft.x, -GetParam().canvasWidth / 2, 0.5f);
  EXPECT_NEAR(topLeft.y, 540, 1e-3);
  for (Vec2 p : {Vec2{10, 20}, Vec2{W - 1, H - 1}, Vec2{W / 3, H / 7}}) {
    Vec2 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-2);
    EXPECT_NEAR(back.y, p.y, 1e-2);
  }
  // Moving the camera moves the view the other way.
  camera->Transform().SetPosition({100, 50});
  Vec2 shifted = camera->WorldToScreenPoint({100, 50});
  EXPECT_NEAR(shifted.x, W / 2, 1e-2);
  EXPECT_NEAR(shifted.y, H / 2, 1e-2);
}

TEST_P(LayoutTest, ScreenPointIntoARotatedScaledRectangle) {
  Node* node = Make({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, -100}, {200, 100});
  // With the scale below, the 200 × 100 box becomes 400 × 100 and stands upright, covering world x
  // from 150 to 250 and y from -300 to 100.
  node->Transform().SetLocalRotation(90);
  node->Transform().SetLocalScale({2, 1, 1});
  // Local (50, 25) is world (200, -100) + rotate90(100, 25) = (175, 0).
  Vec2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(node->Transform(), ScreenOf({175, 0}), nullptr,
                                                                        local));
  EXPECT_NEAR(local.x, 50, 0.05f);
  EXPECT_NEAR(local.y, 25, 0.05f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(node->Transform(), ScreenOf({175, 0}), nullptr));
  // 10 units past the turned box's right side, but inside it if the rotation were ignored.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(node->Transform(), ScreenOf({260, -100}), nullptr));
  // A zero x scale flattens the box to a line, so the transform has no inverse and the call
  // reports failure.
  node->Transform().SetLocalScale({0, 1, 0});
  EXPECT_FALSE(
      RectTransformUtility::ScreenPointToLocalPointInRectangle(node->Transform(), ScreenOf({175, 0}), nullptr, local));
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// A resize re-lays the canvas on the next frame, and what is anchored to it follows.
TEST(CanvasResize, RelaysOnTheNextDraw) {
  Runtime runtime;
  Node* canvas = Node::Create("Canvas");
  auto* c = canvas->AddComponent<Canvas>();
  Node* strip = Node::Create("Strip", canvas);
  strip->Transform().SetAnchors({0, 0}, {1, 0});
  strip->Transform().SetSizeDelta({0, 100});
  // Relayout takes the aspect directly, so no window is needed. The strip spans the canvas with no
  // extra width, so its size reads back the canvas width: 1080 × 4 / 3 = 1440.
  c->Relayout(4.0f / 3.0f);
  EXPECT_FLOAT_EQ(strip->Transform().Size().x, 1440);
  c->Relayout(2333.0f / 1080.0f);
  EXPECT_NEAR(strip->Transform().Size().x, 2333, 0.01);
  EXPECT_EQ(Canvas::SizeForAspect(16.0f / 9.0f), (Vec2{1920, 1080}));
}

}  // namespace
}  // namespace Engine::UiTesting
