// Which region is under a screen point: overlapping regions, a target rect of another shape than
// the drawing, every fit, the node's scale and rotation, the camera; and how region hits compete
// with graphics in the event system.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "tests/engine/vector_ui/vector_ui_fixture.h"

namespace Engine::VectorUiTesting {
namespace {

// Screen points are worked out by hand: pixel = (480 + x / 2, 270 - y / 2) for world (x, y),
// and the node's centre is world (100, 50), so local (lx, ly) unturned is pixel
// (530 + lx / 2, 245 - ly / 2). Contained, the drawing spans local -100..100 on both axes
// (two local units per drawing unit): the circle has a radius of 50, the corner covers
// x -100..-60, y 60..100.
struct Case {
  const char* name;
  std::function<void(VectorImage&)> setup;
  Vec2 screen;
  const char* expected;  // nullptr: no region
};

const Case kCases[] = {
    {"circle over the square", nullptr, {530, 245}, "front"},
    {"square around the circle", nullptr, {565, 245}, "back"},
    {"top-left of the drawing is its top-left", nullptr, {485, 200}, "corner"},
    {"bottom-left is plain square", nullptr, {485, 290}, "back"},
    {"inside the rect, beside the contained drawing", nullptr, {605, 245}, nullptr},
    {"above the rect", nullptr, {530, 170}, nullptr},
    {"scaled twice: local 40 is inside the circle",
     [](VectorImage& i) { i.Transform().SetLocalScale(2); }, {570, 245}, "front"},
    {"scaled twice: the drawing reaches further", [](VectorImage& i) { i.Transform().SetLocalScale(2); },
     {605, 245}, "back"},
    {"turned a quarter: the corner is bottom-left on screen",
     [](VectorImage& i) { i.Transform().SetLocalRotation(90); }, {485, 290}, "corner"},
    {"turned a quarter: top-left on screen is plain square",
     [](VectorImage& i) { i.Transform().SetLocalRotation(90); }, {485, 200}, "back"},
    {"stretched: the drawing fills the rect", [](VectorImage& i) { i.fit = VectorImage::Fit::Stretch; },
     {605, 245}, "back"},
    {"stretched: the circle is an ellipse twice as wide",
     [](VectorImage& i) { i.fit = VectorImage::Fit::Stretch; }, {565, 245}, "front"},
    {"own size: one unit per drawing unit around the pivot",
     [](VectorImage& i) { i.fit = VectorImage::Fit::None; }, {540, 245}, "front"},
    {"own size: half the contained size", [](VectorImage& i) { i.fit = VectorImage::Fit::None; }, {565, 245},
     nullptr},
    {"collapsed node", [](VectorImage& i) { i.Transform().SetLocalScale({0, 1, 1}); }, {530, 245}, nullptr},
    {"camera moved onto the picture",
     [](VectorImage&) {
       Node* camera = Node::Create("Camera");
       camera->SetTag(Camera::kMainCameraTag);
       camera->Transform().SetAnchoredPosition({100, 50});
       camera->AddComponent<Camera>();
     },
     {480 + 35, 270}, "back"},
    {"not a region target", [](VectorImage& i) { i.regionRaycastTarget = false; }, {530, 245}, nullptr},
    {"disabled image", [](VectorImage& i) { i.SetEnabled(false); }, {530, 245}, nullptr},
};

TEST(VectorRegionHitTest, RegionUnderAScreenPoint) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    VectorUiFixture t;
    VectorImage* image = t.MakePicture();
    if (c.setup) c.setup(*image);
    VectorRegionHit hit = RaycastVectorRegions(t.app.GetRuntime(), c.screen);
    if (!c.expected) {
      EXPECT_FALSE(hit) << "hit " << VectorUiFixture::IdAt(*image, hit.region);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Image(), image);
    EXPECT_EQ(VectorUiFixture::IdAt(*image, hit.region), c.expected);
    // The image answers the same on its own, from the screen and from the world.
    EXPECT_EQ(image->RegionAtScreen(c.screen), hit.region);
    EXPECT_EQ(image->RegionAtWorld(hit.worldPosition), hit.region);
  }
}

TEST(VectorRegionHitTest, TopmostPictureWinsWhereTwoOverlap) {
  VectorUiFixture t;
  VectorImage* lower = t.MakePicture();
  VectorImage* upper = t.MakePicture();
  upper->Transform().SetAnchoredPosition({200, 50});  // its left edge at world 100, lower's centre
  struct Point {
    Vec2 screen;
    VectorImage* expected;
  };
  const Point points[] = {{{520, 245}, lower}, {{540, 245}, upper}, {{600, 245}, upper}};
  for (const Point& p : points) {
    VectorRegionHit hit = RaycastVectorRegions(t.app.GetRuntime(), p.screen);
    EXPECT_EQ(hit.Image(), p.expected) << p.screen.x;
  }
}

// The event system's answer: region hits against graphics drawn below and above.
struct EventCase {
  const char* name;
  std::function<void(VectorUiFixture&, VectorImage&)> setup;
  Vec2 screen;
  const char* expected;  // the node hit
};

Node* Patch(const char* name, Node* parent, Vec2 at, Vec2 size) {
  Node* node = Node::Create(name, parent);
  node->Transform().SetAnchoredPosition(at);
  node->Transform().SetSizeDelta(size);
  node->AddComponent<Image>();
  return node;
}

// A mask over world x -25..75: the picture's left part.
void UnderMask(VectorImage& image) {
  Node* mask = Node::Create("Mask");
  mask->Transform().SetAnchoredPosition({25, 50});
  mask->Transform().SetSizeDelta({100, 200});
  mask->AddComponent<RectMask>();
  image.GetNode()->SetParent(mask, true);
}

const EventCase kEventCases[] = {
    {"a region is hit", nullptr, {530, 245}, "Picture"},
    {"beside the regions the graphic below is hit", nullptr, {605, 245}, "Under"},
    {"a graphic drawn above wins",
     [](VectorUiFixture&, VectorImage&) { Patch("Over", nullptr, {100, 50}, {20, 20}); }, {530, 245}, "Over"},
    {"outside its mask the picture is not hit",
     [](VectorUiFixture&, VectorImage& image) { UnderMask(image); },
     {530, 245}, "Under"},
    {"inside its mask it is",
     [](VectorUiFixture&, VectorImage& image) { UnderMask(image); },
     {510, 245}, "Picture"},
    {"a group that lets rays through",
     [](VectorUiFixture&, VectorImage& image) { image.GetNode()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
     {530, 245}, "Under"},
    {"the whole rect when it is a plain target too",
     [](VectorUiFixture&, VectorImage& image) { image.raycastTarget = true; }, {605, 245}, "Picture"},
};

TEST(VectorRegionHitTest, EventSystemHitsRegionsInDrawOrder) {
  for (const EventCase& c : kEventCases) {
    SCOPED_TRACE(c.name);
    VectorUiFixture t;
    Patch("Under", nullptr, {0, 0}, {1920, 1080});
    VectorImage* image = t.MakePicture();
    if (c.setup) c.setup(t, *image);
    ASSERT_NE(t.app.Events(), nullptr);
    std::optional<RaycastHit> hit = t.app.Events()->Raycast(c.screen);
    ASSERT_TRUE(hit.has_value());
    ASSERT_NE(hit->GetNode(), nullptr);
    EXPECT_EQ(hit->GetNode()->Name(), c.expected);
  }
}

}  // namespace
}  // namespace Engine::VectorUiTesting
