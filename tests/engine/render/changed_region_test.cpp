// The draw pass draws only what changed: a still frame draws nothing, a change draws its old and
// new place again (clipped, the rest of the last frame kept), and the result is always the
// picture a whole draw gives.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "tests/engine/ui/ui_fixture.h"

namespace Engine::UiTesting {
namespace {

class ChangedRegionTest : public UiFixture {
 public:
  ChangedRegionTest() {
    // A picture under everything, so that a region drawn again shows if it is drawn wrong.
    std::vector<std::uint8_t> rgba(32 * 32 * 4);
    for (int i = 0; i < 32 * 32; ++i) {
      rgba[i * 4 + 0] = static_cast<std::uint8_t>(i * 7);
      rgba[i * 4 + 1] = static_cast<std::uint8_t>(i / 4);
      rgba[i * 4 + 2] = 160;
      rgba[i * 4 + 3] = 255;
    }
    pattern = Sprite::WholeTexture(Texture::FromPixels(device->Renderer(), 32, 32, rgba.data(), "pattern"), "pattern");
    background = Box("Background", nullptr, {0, 0}, {1920, 1080}, Color::White());
    background->sprite = pattern;
  }
  // The frame as drawn, then the same frame drawn whole: they must be the same picture, or within
  // `tolerance` per channel.
  void ExpectSameAsWholeDraw(const Frame& drawn, int tolerance = 0) {
    drawPass->DrawEverything();
    Frame whole(*device);
    int worst = 0;
    long long total = 0;
    for (std::size_t i = 0; i < drawn.pixels.size(); ++i) {
      int d = std::abs(drawn.pixels[i] - whole.pixels[i]);
      worst = std::max(worst, d);
      total += d;
    }
    EXPECT_LE(worst, tolerance) << "mean difference " << static_cast<double>(total) / static_cast<double>(drawn.pixels.size());
  }
  std::shared_ptr<Sprite> pattern;
  Image* background = nullptr;
};

TEST_F(ChangedRegionTest, AStillSceneDrawsNoFrame) {
  Box("Box", nullptr, {100, 100}, {200, 200}, {1, 0, 0, 1});
  Draw();
  EXPECT_TRUE(drawPass->DrewLastFrame());
  std::uint64_t drawn = drawPass->FramesDrawn();
  for (int i = 0; i < 5; ++i) Draw();
  EXPECT_FALSE(drawPass->DrewLastFrame());
  EXPECT_EQ(drawPass->FramesDrawn(), drawn);
  // The list of what is on screen stays whole for pointer input.
  EXPECT_EQ(drawPass->Drawn().size(), 2u);
}

TEST_F(ChangedRegionTest, AChangeInOneCornerRedrawsOnlyThatCorner) {
  Image* corner = Box("Corner", nullptr, {-860, 440}, {100, 100}, {1, 0, 0, 1});
  Draw();
  Draw();
  // A mark that only a draw over the whole screen would paint over.
  SDL_Renderer* renderer = device->Renderer();
  SDL_SetRenderDrawColor(renderer, 0, 255, 0, 255);
  SDL_Rect mark{1200, 650, 10, 10};
  SDL_RenderFillRect(renderer, &mark);
  corner->color = {0, 0, 1, 1};
  Frame f = Draw();
  ASSERT_TRUE(drawPass->DrewLastFrame());
  ASSERT_EQ(drawPass->LastRegions().size(), 1u);
  SDL_Rect region = drawPass->LastRegions()[0];
  // The corner box covers pixels 33 to 100 of a 1280 × 720 frame, both ways.
  for (auto [from, size] : {std::pair{region.x, region.w}, std::pair{region.y, region.h}}) {
    EXPECT_GE(from, 31);
    EXPECT_LE(from, 33);
    EXPECT_GE(from + size, 100);
    EXPECT_LE(from + size, 103);
  }
  EXPECT_EQ(f.At(1205, 655), (Pixel{0, 255, 0, 255})) << "drawn outside the changed region";
  EXPECT_EQ(f.At(33, 33), (Pixel{0, 0, 255, 255}));
}

// Every kind of change is seen, and drawing only its region gives the whole picture.
TEST_F(ChangedRegionTest, EveryKindOfChangeIsDrawnAsAWholeDrawWould) {
  struct Case {
    const char* name;
    std::function<void(Image& a, Image& b)> change;
  };
  const Case cases[] = {
      {"colour", [](Image& a, Image&) { a.color = {0, 1, 0, 1}; }},
      {"alpha", [](Image& a, Image&) { a.color.a = 0.5f; }},
      {"move", [](Image& a, Image&) { a.Transform().SetAnchoredPosition({300, -200}); }},
      {"turn", [](Image& a, Image&) { a.Transform().SetLocalRotation(30); }},
      {"turn a turned one the other way", [this](Image& a, Image&) {
         a.Transform().SetLocalRotation(37);
         Draw();
         a.Transform().SetLocalRotation(-52);
       }},
      {"grow", [](Image& a, Image&) { a.Transform().SetSizeDelta({500, 120}); }},
      {"sprite", [this](Image& a, Image&) { a.sprite = pattern; }},
      {"fill", [](Image& a, Image&) { a.type = Image::Type::Filled, a.fillAmount = 0.3f; }},
      {"node hidden", [](Image& a, Image&) { a.GetNode()->SetActive(false); }},
      {"graphic disabled", [](Image& a, Image&) { a.SetEnabled(false); }},
      {"destroyed", [](Image& a, Image&) { DestroyImmediate(a.GetNode()); }},
      {"drawn above instead of below", [](Image& a, Image&) { a.GetNode()->SetAsLastSibling(); }},
      {"group alpha", [](Image& a, Image&) { a.GetNode()->AddComponent<CanvasGroup>()->alpha = 0.3f; }},
      {"masked", [](Image& a, Image&) { a.GetNode()->AddComponent<RectMask>(); }},
      {"a child moved", [](Image& a, Image&) { a.GetNode()->Find("Spill")->Transform().SetAnchoredPosition({0, 90}); }},
      {"a new graphic", [this](Image&, Image&) { Box("New", nullptr, {-500, -300}, {80, 80}, {1, 1, 0, 1}); }},
      {"the camera's background", [this](Image&, Image& b) {
         camera->backgroundColor = {0.5f, 0, 0, 1};
         b.color.a = 0.5f;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image* a = Box("A", nullptr, {-100, 50}, {260, 200}, {1, 0, 0, 1});
    Image* b = Box("B", nullptr, {40, 0}, {260, 200}, {0, 0, 1, 0.8f});
    Box("Spill", a->GetNode(), {150, 0}, {200, 100}, {0, 1, 1, 1});  // reaches out of A
    Ref<Node> aNode(a->GetNode()), bNode(b->GetNode());
    Draw();
    Draw();
    c.change(*a, *b);
    Frame f = Draw();
    EXPECT_TRUE(drawPass->DrewLastFrame());
    ExpectSameAsWholeDraw(f);
    if (aNode) DestroyImmediate(aNode.Get());
    if (bNode) DestroyImmediate(bNode.Get());
    if (Node* added = canvas->Find("New")) DestroyImmediate(added);
    camera->backgroundColor = kBackground;
    Draw();
  }
}

// What stays still under something that moves is composed once and each frame starts from it;
// a change to any of it composes it again.
TEST_F(ChangedRegionTest, StillGraphicsUnderAMovingOneAreDrawnFromOneComposedPicture) {
  Image* still = Box("Still", nullptr, {-300, 0}, {400, 300}, {0, 1, 0, 0.7f});
  Image* moving = Box("Moving", nullptr, {0, 0}, {200, 200}, {1, 0, 0, 0.6f});
  for (int i = 0; i < 40; ++i) {
    moving->Transform().SetAnchoredPosition({static_cast<float>(i * 5), 0});
    Draw();
  }
  EXPECT_EQ(drawPass->UnderlaySize(), 2u) << "the background and the still box";
  moving->Transform().SetAnchoredPosition({-250, 40});
  ExpectSameAsWholeDraw(Draw());
  std::uint64_t baked = drawPass->UnderlaysBaked();
  still->color = {0, 0, 1, 0.7f};
  moving->Transform().SetAnchoredPosition({-200, 40});
  ExpectSameAsWholeDraw(Draw());
  EXPECT_LT(drawPass->UnderlaySize(), 2u) << "the box changed";
  for (int i = 0; i < 40; ++i) {
    moving->Transform().SetAnchoredPosition({static_cast<float>(-i * 5), 0});
    Draw();
  }
  EXPECT_GT(drawPass->UnderlaysBaked(), baked);
  EXPECT_EQ(drawPass->UnderlaySize(), 2u);
  ExpectSameAsWholeDraw(Draw());
}

// A fade over a still scene draws the whole screen each frame: what lies still under the fading
// cover is composed after a couple of frames, not after the usual wait; a small moving picture
// keeps the wait.
TEST_F(ChangedRegionTest, StillGraphicsUnderAFadingCoverAreComposedAtOnce) {
  struct Case {
    const char* name;
    Vec2 coverSize;
    bool composedSoon;
  };
  for (const Case& c : {Case{"a cover over the whole screen", {1920, 1080}, true},
                        Case{"a small moving picture", {200, 200}, false}}) {
    SCOPED_TRACE(c.name);
    Image* still = Box("Still", nullptr, {-300, 0}, {400, 300}, {0, 1, 0, 0.7f});
    Image* cover = Box("Cover", nullptr, {0, 0}, c.coverSize, {0, 0, 0, 0.9f});
    Draw();
    for (int i = 1; i <= 4; ++i) {
      cover->color.a = 0.9f - 0.1f * static_cast<float>(i);
      Draw();
    }
    EXPECT_EQ(drawPass->UnderlaySize() == 2u, c.composedSoon) << "the background and the still box";
    cover->color.a = 0.3f;
    ExpectSameAsWholeDraw(Draw());
    DestroyImmediate(still->GetNode());
    DestroyImmediate(cover->GetNode());
    Draw();
  }
}

// A full-screen picture copied without blending (a scene's snapshot at the start of its fade)
// hides everything under it, which is then not drawn; what is composed under it meanwhile must
// still hold all of it once the picture turns see-through or goes.
TEST_F(ChangedRegionTest, WhatAnOpaqueFullScreenCopyHidesComesBackWhenItFades) {
  struct Case {
    const char* name;
    Vec2 coverSize;
    bool cornerCovered;        // the screen's corner shows the cover, not the background
    std::size_t composed;      // graphics composed under the cover once it fades
  };
  for (const Case& c : {Case{"a cover over the whole screen", {1920, 1080}, true, 2},
                        Case{"a cover short of the edges", {1900, 1060}, false, 1}}) {
    SCOPED_TRACE(c.name);
    Image* still = Box("Still", nullptr, {-300, 0}, {400, 300}, {0, 1, 0, 0.7f});
    auto snapshot = Texture::OpaqueRenderTarget(device->Renderer(), 1280, 720, "snapshot");
    ASSERT_TRUE(snapshot);
    SDL_Texture* previous = SDL_GetRenderTarget(device->Renderer());
    SDL_SetRenderTarget(device->Renderer(), snapshot->Handle());
    SDL_SetRenderDrawColor(device->Renderer(), 200, 40, 90, 255);
    SDL_RenderClear(device->Renderer());
    SDL_SetRenderTarget(device->Renderer(), previous);
    Image* cover = Box("Cover", nullptr, {0, 0}, c.coverSize, Color::White());
    cover->sprite = Sprite::WholeTexture(snapshot, "snapshot");
    SDL_SetTextureBlendMode(snapshot->Handle(), SDL_BLENDMODE_NONE);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE("opaque " + std::to_string(i));
      // Changing while opaque, so that what is still under it is composed meanwhile.
      cover->color = {1, 1.0f - 0.1f * static_cast<float>(i), 1, 1};
      Frame f = Draw();
      Pixel corner = f.At(1, 1);
      EXPECT_EQ(corner.r == 200 && corner.b == 90, c.cornerCovered) << corner;
      ExpectSameAsWholeDraw(f);
    }
    SDL_SetTextureBlendMode(snapshot->Handle(), SDL_BLENDMODE_BLEND);
    for (int i = 1; i <= 4; ++i) {
      cover->color.a = 1.0f - 0.2f * static_cast<float>(i);
      SCOPED_TRACE("fading " + std::to_string(i));
      // A see-through picture blended over the composed still part rounds up to 2 apart from one
      // blended over a whole draw; anything left out of the composed part would be far more.
      ExpectSameAsWholeDraw(Draw(), 2);
    }
    EXPECT_EQ(drawPass->UnderlaySize(), c.composed);
    DestroyImmediate(cover->GetNode());
    ExpectSameAsWholeDraw(Draw());
    DestroyImmediate(still->GetNode());
    Draw();
  }
}

}  // namespace
}  // namespace Engine::UiTesting
