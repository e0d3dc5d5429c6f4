// Windows outside the landscape range: the canvas keeps an aspect between 4:3 and 2.16:1 and
// sits centred between bars of the camera's background colour; what reaches past the canvas is
// hidden under the bars, and a tap there hits nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/input/event_system.h"
#include "engine/render/viewport.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "tests/engine/ui/ui_fixture.h"

namespace Engine::UiTesting {
namespace {

struct Window {
  const char* name;
  int width, height;
  Rect canvasPixels;  // where the canvas lands on the window
  float canvasWidth;  // in units; always 1080 high
};

const Window kWindows[] = {
    {"portrait_720x1280", 720, 1280, {0, 370, 720, 540}, 1440},
    {"square_1000x1000", 1000, 1000, {0, 125, 1000, 750}, 1440},
    {"5to4_1280x1024", 1280, 1024, {0, 32, 1280, 960}, 1440},
    {"4to3_1280x960", 1280, 960, {0, 0, 1280, 960}, 1440},
    {"16to9_1280x720", 1280, 720, {0, 0, 1280, 720}, 1920},
    {"216to100_2160x1000", 2160, 1000, {0, 0, 2160, 1000}, 2332.8f},
    {"3to1_3000x1000", 3000, 1000, {1500 - 1000 * 2333.0f / 1080 / 2, 0, 1000 * 2333.0f / 1080, 1000}, 2333},
};

constexpr Color kBars{0.2f, 0.4f, 0.6f, 1};
constexpr Pixel kBarPixel{51, 102, 153, 255};

class LetterboxTest : public UiFixture, public ::testing::WithParamInterface<Window> {
 public:
  LetterboxTest() : UiFixture(GetParam().width, GetParam().height) {
    camera->backgroundColor = kBars;
    events = std::make_unique<EventSystem>(runtime);
  }
  ~LetterboxTest() override { events.reset(); }
  // A red picture far larger than any canvas, as backgrounds made for the widest screens are.
  Node* Oversized() {
    Node* node = Node::Create("Oversized", canvas);
    node->Transform().SetSizeDelta({4000, 2000});
    node->AddComponent<Image>()->color = Color{1, 0, 0, 1};
    return node;
  }
  Node* Button(Vec2 anchor, Vec2 inset) {
    Node* node = Node::Create("Button", canvas);
    node->Transform().SetAnchors(anchor, anchor);
    node->Transform().SetPivot({0.5f, 0.5f});
    node->Transform().SetAnchoredPosition(inset);
    node->Transform().SetSizeDelta({100, 100});
    node->AddComponent<Image>();
    return node;
  }
  Node* HitAt(Vec2 screen) {
    auto hit = events->Raycast(screen);
    return hit ? hit->GetNode() : nullptr;
  }
  std::unique_ptr<EventSystem> events;
};

TEST_P(LetterboxTest, CanvasKeepsItsAspectCentredInTheWindow) {
  const Window& w = GetParam();
  Draw();
  EXPECT_NEAR(canvas->Transform().Size().x, w.canvasWidth, 0.5f);
  EXPECT_FLOAT_EQ(canvas->Transform().Size().y, 1080);
  Rect actual = RectTransformUtility::ScreenRect(canvas->Transform(), nullptr);
  EXPECT_NEAR(actual.x, w.canvasPixels.x, 0.05f);
  EXPECT_NEAR(actual.y, w.canvasPixels.y, 0.05f);
  EXPECT_NEAR(actual.width, w.canvasPixels.width, 0.05f);
  EXPECT_NEAR(actual.height, w.canvasPixels.height, 0.05f);
  Rect view = Viewport::Of(static_cast<float>(w.width), static_cast<float>(w.height));
  EXPECT_NEAR(view.x, w.canvasPixels.x, 0.05f);
  EXPECT_NEAR(view.y, w.canvasPixels.y, 0.05f);
  // The world origin stays at the window's centre.
  Vec2 centre = camera->ScreenToWorldPoint({w.width / 2.0f, w.height / 2.0f});
  EXPECT_NEAR(centre.x, 0, 1e-3);
  EXPECT_NEAR(centre.y, 0, 1e-3);
}

TEST_P(LetterboxTest, BarsHideWhatReachesPastTheCanvas) {
  const Window& w = GetParam();
  Oversized();
  Frame frame = Draw();
  const Rect& c = w.canvasPixels;
  EXPECT_EQ(frame.At(w.width / 2, w.height / 2), (Pixel{255, 0, 0, 255}));
  // Just inside each edge of the canvas, and just outside it where there is a bar.
  int left = static_cast<int>(std::ceil(c.x)), right = static_cast<int>(std::floor(c.XMax())) - 1;
  int top = static_cast<int>(std::ceil(c.y)), bottom = static_cast<int>(std::floor(c.YMax())) - 1;
  EXPECT_EQ(frame.At(left, top), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(frame.At(right, bottom), (Pixel{255, 0, 0, 255}));
  if (top > 1) {
    EXPECT_EQ(frame.At(w.width / 2, top - 2), kBarPixel);
    EXPECT_EQ(frame.At(w.width / 2, bottom + 2), kBarPixel);
    EXPECT_EQ(frame.At(0, 0), kBarPixel);
  }
  if (left > 1) {
    EXPECT_EQ(frame.At(left - 2, w.height / 2), kBarPixel);
    EXPECT_EQ(frame.At(right + 2, w.height / 2), kBarPixel);
  }
  if (top <= 1 && left <= 1) {
    EXPECT_EQ(frame.At(0, 0), (Pixel{255, 0, 0, 255}));
  }
}

TEST_P(LetterboxTest, TapsReachButtonsOnTheCanvasAndNothingInTheBars) {
  const Window& w = GetParam();
  Oversized()->GetComponent<Image>()->raycastTarget = true;
  // Buttons in the top-left and bottom-right corners of the canvas, as the back and help buttons.
  Node* topLeft = Button({0, 1}, {60, -60});
  Node* bottomRight = Button({1, 0}, {-60, 60});
  Draw();
  EXPECT_EQ(HitAt(ScreenOf(topLeft->Transform().Position())), topLeft);
  EXPECT_EQ(HitAt(ScreenOf(bottomRight->Transform().Position())), bottomRight);
  const Rect& c = w.canvasPixels;
  if (c.y > 1) {
    EXPECT_EQ(HitAt({c.x + 20, c.y - 1}), nullptr);  // just above the top-left button
    EXPECT_EQ(HitAt({c.XMax() - 20, c.YMax() + 1}), nullptr);
  }
  if (c.x > 1) {
    EXPECT_EQ(HitAt({c.x - 1, c.y + 20}), nullptr);
    EXPECT_EQ(HitAt({c.XMax() + 1, c.YMax() - 20}), nullptr);
  }
  EXPECT_NE(HitAt({w.width / 2.0f, w.height / 2.0f}), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxTest, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine::UiTesting
