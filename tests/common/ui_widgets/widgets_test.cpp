/*
 * Checks small UI components by attaching them to nodes on a laid-out canvas and reading back what
 * they wrote to their neighbours. Some act as soon as they are added or when a toggle changes,
 * while the shape components pass their values on during a frame. The tests therefore assign
 * materials and parameters first and then run a single 1/60 s frame. The order matters most for
 * components that read their fields at startup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/ui_widgets/button_offset.h"
#include "common/ui_widgets/dashed_circle.h"
#include "common/ui_widgets/skewed_image.h"
#include "common/ui_widgets/tab_panel_button.h"
#include "common/ui_widgets/toggle_helper.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/widgets/dashed_ring.h"
#include "engine/widgets/skewed_image.h"
#include "engine/widgets/toggle.h"

namespace Common::UI {
namespace {

class WidgetsTest : public ::testing::Test {
 protected:
  // The canvas is laid out by hand at 16:9 so that positions and sizes are settled before a test
  // adds children.
  WidgetsTest() {
    canvas = Engine::Node::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>()->Relayout(16.0f / 9.0f);
  }
  void Frame() { runtime.RunFrame(1.0f / 60.0f); }
  // A null parent means the canvas itself.
  Engine::Node* Child(const char* name, Engine::Node* parent, Engine::Vec2 size = {200, 200}) {
    Engine::Node* node = Engine::Node::Create(name, parent ? parent : canvas);
    node->Transform().SetSizeDelta(size);
    return node;
  }

  Engine::Runtime runtime;
  Engine::Node* canvas = nullptr;
};

TEST_F(WidgetsTest, ButtonOffsetKeepsTheSideOfEachAxis) {
  struct Case {
    Engine::Vec2 from;
    Engine::Vec2 to;
  };
  // Only the sign of each coordinate counts, and zero belongs to the positive side: {0, -80} gives
  // {55, -45}.
  const Case cases[] = {
      {{0, 0}, {55, 45}}, {{-300, 200}, {-55, 45}}, {{10, -1}, {55, -45}}, {{-5, -5}, {-55, -45}}, {{0, -80}, {55, -45}},
  };
  for (const Case& c : cases) {
    Engine::Node* node = Child("Button", nullptr);
    // The position has to be set first, because the component picks the side when it is added and
    // no frame is run here.
    node->Transform().SetAnchoredPosition(c.from);
    node->AddComponent<Pebblix::ButtonOffset>();
    EXPECT_EQ(node->Transform().AnchoredPosition(), c.to) << c.from.x << "," << c.from.y;
  }
}

TEST_F(WidgetsTest, DashedCircleSendsItsValuesOnTheFirstFrame) {
  Engine::Node* node = Child("Ring", nullptr, {200, 200});
  auto* ring = node->AddComponent<Engine::DashedRing>();
  auto* circle = node->AddComponent<Shapes::DashedCircle>();
  // Without a material the circle sends nothing, so it is assigned before the first frame.
  circle->material = std::make_shared<Shapes::RingMaterial>();
  circle->inner = Engine::Color(1, 1, 1, 0.25f);
  Frame();
  ASSERT_TRUE(circle->Material());
  // For a 200-unit node the thickness is 5 / 200 = 0.025, Count is 10 / 180, about 0.0556, and Len
  // is 0.4 of that, about 0.0222.
  EXPECT_FLOAT_EQ(circle->Thickness, 5.0f / 200);
  EXPECT_FLOAT_EQ(circle->Count, 10.0f / (0.9f * 200));
  EXPECT_FLOAT_EQ(circle->Len, circle->Count * 0.4f);
  EXPECT_FLOAT_EQ(circle->Material()->_Thickness, circle->Thickness);
  // What the ring draws: 5 units thick, 60 % dash, about 57 dashes round a 200-unit circle.
  EXPECT_FLOAT_EQ(ring->thickness, 5);
  EXPECT_NEAR(ring->dashLength, 0.6f, 1e-5f);
  // Pi / 0.0556 is about 56.5, which rounds to 57. The dash share above is what Len leaves over: 1
  // - 0.4 = 0.6.
  EXPECT_EQ(ring->dashCount, static_cast<int>(std::lround(Engine::kPi / circle->Count)));
  EXPECT_EQ(ring->inner, circle->inner);
}

TEST_F(WidgetsTest, AColourChangeIsSentOnTheNextFrameAndNothingElse) {
  Engine::Node* node = Child("Ring", nullptr);
  auto* ring = node->AddComponent<Engine::DashedRing>();
  auto* circle = node->AddComponent<Shapes::DashedCircle>();
  circle->material = std::make_shared<Shapes::RingMaterial>();
  Frame();
  // Kept to show that the colour change does not make the circle work out its dash values again.
  const float count = circle->Count;
  // Values the circle would put back if it sent them again.
  ring->dashCount = 999;
  ring->thickness = 77;
  // The colour is set on the ring, and the circle copies it to itself and to its material.
  ring->color = Engine::Color(1, 0.5f, 0, 1);
  Frame();
  EXPECT_EQ(circle->Color, ring->color);
  EXPECT_EQ(circle->Material()->_Color, ring->color);
  EXPECT_EQ(ring->dashCount, 999);
  EXPECT_FLOAT_EQ(ring->thickness, 77);
  EXPECT_FLOAT_EQ(circle->Count, count);
}

TEST_F(WidgetsTest, ShapesWithoutAMaterialAreLeftAlone) {
  Engine::Node* ringNode = Child("Ring", nullptr);
  auto* ring = ringNode->AddComponent<Engine::DashedRing>();
  // An arbitrary value that would be overwritten if the circle sent its own count.
  ring->dashCount = 3;
  ringNode->AddComponent<Shapes::DashedCircle>();
  Engine::Node* imageNode = Child("Picture", nullptr);
  auto* image = imageNode->AddComponent<Engine::SkewedImage>();
  imageNode->AddComponent<Image::SkewedImage>()->skew = 0.5f;
  Frame();
  EXPECT_EQ(ring->dashCount, 3);
  EXPECT_FLOAT_EQ(image->skewX, 0);
}

TEST_F(WidgetsTest, SkewedImageOffsetFollowsItsParentsPlaceOnTheCanvas) {
  struct Case {
    float parentY;
    float parentScale;
    float skew;
    float offset;
  };
  // The parent's own scale cancels: its place is measured in its own units, then scaled back.
  const Case cases[] = {{100, 1, 0.5f, -50}, {-40, 1, 1, 40}, {100, 2, 0.5f, -50}, {0, 1, 0.8f, 0}};
  for (const Case& c : cases) {
    Engine::Node* parent = Child("Parent", nullptr);
    // The x of 30 is there to show that sideways placement has no influence on the offset.
    parent->Transform().SetAnchoredPosition({30, c.parentY});
    parent->Transform().SetLocalScale(Engine::Vec3{c.parentScale, c.parentScale, 1});
    Engine::Node* node = Child("Picture", parent);
    auto* image = node->AddComponent<Engine::SkewedImage>();
    auto* skewed = node->AddComponent<Image::SkewedImage>();
    skewed->skew = c.skew;
    skewed->skewMaterial = std::make_shared<Image::SkewMaterial>();
    Frame();
    ASSERT_TRUE(skewed->Material());
    EXPECT_FLOAT_EQ(skewed->Material()->_Skew, c.skew);
    EXPECT_NEAR(skewed->Material()->_Offset, c.offset, 1e-3f) << c.parentY;
    EXPECT_NEAR(image->skewOffset.x, c.offset, 1e-3f);
    // The material takes the skew as a slope, while the engine image takes an angle in degrees: a
    // slope of 1 becomes 45.
    EXPECT_NEAR(image->skewX, std::atan(c.skew) * Engine::kRadToDeg, 1e-3f);
  }
}

TEST_F(WidgetsTest, TabPanelShowsExactlyWhileItsToggleIsOn) {
  Engine::Node* panel = Child("Panel", nullptr);
  Engine::Node* tab = Child("Tab", nullptr);
  auto* toggle = tab->AddComponent<Engine::Toggle>();
  // Turned on silently before the button exists, so the panel can only appear if the button reads
  // the toggle's state when it starts.
  toggle->SetIsOnWithoutNotify(true);
  panel->SetActive(false);
  // The panel is set when the button is created, before any change.
  Engine::Node* holder = Child("Holder", nullptr);
  // Keeps the tab inactive while the button is added, so that tabView is already assigned when
  // activating the holder starts it.
  holder->SetActive(false);
  tab->SetParent(holder);
  auto* button = tab->AddComponent<TabPanelButton>();
  button->tabView = panel;
  holder->SetActive(true);
  EXPECT_TRUE(panel->ActiveSelf());
  toggle->SetIsOn(false);
  EXPECT_FALSE(panel->ActiveSelf());
  toggle->SetIsOn(true);
  EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(WidgetsTest, ToggleHelperShowsTheActiveLookWhileOn) {
  Engine::Node* tab = Child("Tab", nullptr);
  auto* toggle = tab->AddComponent<Engine::Toggle>();
  Engine::Node* look = Child("Look", tab);
  auto* group = look->AddComponent<Engine::CanvasGroup>();
  // Neither the on value nor the off value, so the 0 read after the first frame must have been
  // written by the helper.
  group->alpha = 0.5f;
  tab->AddComponent<ToggleHelper>()->activeState = group;
  Frame();
  EXPECT_FLOAT_EQ(group->alpha, 0);
  // Later changes take effect straight from the toggle, with no frame in between.
  toggle->SetIsOn(true);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  toggle->SetIsOn(false);
  EXPECT_FLOAT_EQ(group->alpha, 0);
}

}  // namespace
}  // namespace Common::UI
