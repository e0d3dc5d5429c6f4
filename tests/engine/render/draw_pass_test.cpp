// What the headless draw pass puts in the frame: painter's order and canvas sorting, masks,
// groups, sprite orientation, read-back, screenshots and rendering into a texture.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "tests/engine/ui/ui_fixture.h"

namespace Engine::UiTesting {
namespace {

// Also what an empty part of the frame reads as.
constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

// Scaled and rotated copies are filtered, so a colour may be a few steps off.
::testing::AssertionResult Near(const Pixel& actual, const Pixel& expected) {
  // The three differences are added up and alpha is ignored: {252, 4, 4} against red gives 3 + 4 +
  // 4 = 11 and passes.
  if (std::abs(actual.r - expected.r) + std::abs(actual.g - expected.g) + std::abs(actual.b - expected.b) <= 12) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << actual << " is not near " << expected;
}

class DrawPassTest : public UiFixture {
 public:
  // World positions have their origin in the middle and y pointing up. 1920 × 1080 units fill a
  // 1280 × 720 frame, so {-180, 100} is 120 pixels left of the centre and about 67 above it.
  Pixel At(const Frame& f, Vec2 world) const {
    Vec2 p = ScreenOf(world);
    return f.At(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // A 2×2 picture: red, green on top; blue, white below.
  std::shared_ptr<Sprite> Quadrants() {
    // Rows run from the top down with four bytes a pixel, so the first two pixels are the top row.
    const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    return Sprite::WholeTexture(Texture::FromPixels(device->Renderer(), 2, 2, rgba, "quadrants"), "quadrants");
  }
};

TEST_F(DrawPassTest, PainterOrderAndSortedCanvases) {
  Box("Under", nullptr, {0, 0}, {400, 400}, {1, 0, 0, 1});
  Box("Over", nullptr, {100, 0}, {400, 400}, {0, 1, 0, 1});
  // An overlay canvas made first still draws on top by its sort order.
  Node* overlay = Node::Create("Overlay");
  // As the first sibling it would be painted underneath by hierarchy order alone; only the sorting
  // order of 5 lifts it.
  overlay->SetSiblingIndex(0);
  overlay->AddComponent<Canvas>()->sortingOrder = 5;
  Box("Top", overlay, {-150, 0}, {100, 100}, {0, 0, 1, 1});
  Frame f = Draw();
  Save("painter-order");
  // Left of Over, which starts at x = -100, and above Top, which ends at y = 50, so only Under is
  // here.
  EXPECT_EQ(At(f, {-180, 100}), kRed);
  EXPECT_EQ(At(f, {0, 0}), kGreen);
  EXPECT_EQ(At(f, {-150, 0}), kBlue);
  EXPECT_EQ(At(f, {0, 400}), kBlack);
  ASSERT_EQ(drawPass->Drawn().size(), 3u);
  // The list runs from back to front, so its last entry is the topmost graphic.
  EXPECT_EQ(drawPass->Drawn().back().graphic->GetNode()->Name(), "Top");
}

TEST_F(DrawPassTest, NestedMasksClipAndGroupsFade) {
  // The outer mask spans -200 to 200 both ways. The inner one is centred on x = 200 and spans 0 to
  // 400 by -50 to 50, so both together leave x from 0 to 200 and y from -50 to 50. Big covers all
  // four mask probes, so black there means it was clipped.
  Node* outer = Node::Create("Outer", canvas);
  outer->Transform().SetSizeDelta({400, 400});
  outer->AddComponent<RectMask>();
  Node* inner = Node::Create("Inner", outer);
  inner->Transform().SetAnchoredPosition({200, 0});
  inner->Transform().SetSizeDelta({400, 100});
  inner->AddComponent<RectMask>();
  Box("Big", inner, {-200, 0}, {1000, 1000}, {1, 0, 0, 1});
  Node* faded = Node::Create("Faded", canvas);
  faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Node* half = Node::Create("Half", faded);
  half->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Box("Quarter", half, {-500, 300}, {100, 100}, {1, 1, 1, 1});
  Frame f = Draw();
  Save("masks-groups");
  EXPECT_EQ(At(f, {100, 0}), kRed);      // inside both masks
  EXPECT_EQ(At(f, {-100, 0}), kBlack);   // inside the outer only
  EXPECT_EQ(At(f, {100, 150}), kBlack);  // inside the outer only
  EXPECT_EQ(At(f, {300, 0}), kBlack);    // inside the inner only
  Pixel quarter = At(f, {-500, 300});
  // 255 × 0.25 is 63.75; the tolerance takes up the rounding.
  EXPECT_NEAR(quarter.r, 64, 2);  // alpha 0.5 × 0.5 over black
}

TEST_F(DrawPassTest, SpritesKeepTheirOrientation) {
  struct Case {
    const char* name;
    float rotation;
    Vec3 scale;
    Pixel topLeft, bottomRight;
  };
  // Positive angles turn counterclockwise: after a quarter turn the green from the top right is at
  // the top left, and the blue from the bottom left at the bottom right.
  const Case cases[] = {
      {"upright", 0, {1, 1, 1}, kRed, {255, 255, 255, 255}},
      {"mirrored", 0, {-1, 1, 1}, kGreen, kBlue},
      {"flipped", 0, {1, -1, 1}, kBlue, kGreen},
      {"turned", 180, {1, 1, 1}, {255, 255, 255, 255}, kRed},
      {"quarter turn", 90, {1, 1, 1}, kGreen, kBlue},
  };
  Image* image = Box("Picture", nullptr, {0, 0}, {400, 400}, Color::White());
  image->sprite = Quadrants();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image->Transform().SetLocalRotation(c.rotation);
    image->Transform().SetLocalScale(c.scale);
    Frame f = Draw();
    // The probes sit in the middle of their quadrants, 100 units from the seams where filtering
    // mixes the colours.
    EXPECT_TRUE(Near(At(f, {-100, 100}), c.topLeft));
    EXPECT_TRUE(Near(At(f, {100, -100}), c.bottomRight));
  }
}

TEST_F(DrawPassTest, ScreenshotIsAReadablePngOfTheFrame) {
  Box("Patch", nullptr, {0, 0}, {540, 540}, {1, 0.5f, 0, 1});
  Frame f = Draw();
  // The patch is 540 units or 360 pixels wide, about 129600 pixels, so the bound only rules out an
  // empty or mostly missing picture.
  EXPECT_GT(f.CountDifferent(kBlack, 0, 0, f.width, f.height), 50000);
  std::string path = Save("screenshot");
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 1280);
  EXPECT_EQ(loaded->h, 720);
  SDL_FreeSurface(loaded);
  // A folder that doesn't exist has to be reported through the return value.
  EXPECT_FALSE(device->SaveScreenshot("/nonexistent-folder/shot.png"));
}

TEST_F(DrawPassTest, CameraRendersOnceIntoATexture) {
  Box("Patch", nullptr, {0, 0}, {1080, 1080}, {0, 0, 1, 1});
  auto target = Texture::RenderTarget(device->Renderer(), 320, 180, "snapshot");
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(drawPass->RenderToTexture(nullptr, *target));
  // Hidden after the texture is rendered, so blue in the frame can only come from the texture.
  canvas->Find("Patch")->SetActive(false);
  // The texture has the screen's 16:9 shape and is stretched over all of it, so world positions
  // stay the same: the patch still ends at x = -540 and {-800, 0} lies outside.
  Image* shown = Box("Shown", nullptr, {0, 0}, {1920, 1080}, Color::White());
  shown->sprite = Sprite::WholeTexture(target, "snapshot");
  Frame f = Draw();
  EXPECT_EQ(At(f, {0, 0}), kBlue);
  EXPECT_EQ(At(f, {-800, 0}), kBlack);  // the snapshot's background, outside the patch
}

}  // namespace
}  // namespace Engine::UiTesting
