// Baked tints: a tint that stays put is drawn from a shared tinted copy with the same pixels as
// the modulated draw; a changing tint (a fade) is never baked.
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/tint_cache.h"
#include "tests/engine/ui/ui_fixture.h"

namespace Engine::UiTesting {
namespace {

// The fixture shares one 16 × 16 sprite among its pictures, so tests vary the tint or the region
// while the source pixels stay the same.
class TintCacheTest : public UiFixture {
 public:
  TintCacheTest() {
    std::vector<std::uint8_t> rgba(16 * 16 * 4);
    // Red rises from 0 to 255 while blue falls, and alpha alternates between 128 and 255, so the
    // comparison covers both blended and opaque pixels.
    for (int i = 0; i < 16 * 16; ++i) {
      rgba[i * 4 + 0] = static_cast<std::uint8_t>(i);
      rgba[i * 4 + 1] = 200;
      rgba[i * 4 + 2] = static_cast<std::uint8_t>(255 - i);
      rgba[i * 4 + 3] = static_cast<std::uint8_t>(i % 2 ? 255 : 128);
    }
    sprite = Sprite::WholeTexture(Texture::FromPixels(device->Renderer(), 16, 16, rgba.data(), "pattern"), "pattern");
  }
  Image* Picture(Vec2 centre, Color tint) {
    Node* node = Node::Create("Picture", canvas);
    node->Transform().SetAnchoredPosition(centre);
    node->Transform().SetSizeDelta({24, 24});  // 16 pixels: drawn 1:1
    auto* image = node->AddComponent<Image>();
    image->sprite = sprite;
    image->color = tint;
    return image;
  }
  std::shared_ptr<Sprite> sprite;
};

TEST_F(TintCacheTest, BakedCopyDrawsTheSamePixelsAndIsShared) {
  const Color tint{1, 0.5f, 0.25f, 0.75f};
  Picture({-100, 0}, tint);
  Picture({100, 0}, tint);
  // The cache is shared by the whole process, so the tests compare against its size at the start
  // instead of expecting zero.
  std::size_t before = TintCache::Instance().Size();
  // The first draw with a tint is still modulated and bakes nothing; the second one, with the tint
  // unchanged, adds the copy.
  Frame modulated = Draw();
  EXPECT_EQ(TintCache::Instance().Size(), before);
  Frame baked = Draw();
  EXPECT_EQ(TintCache::Instance().Size(), before + 1);  // one copy for both pictures
  // Colours match to rounding.
  int worst = 0;
  for (std::size_t i = 0; i < baked.pixels.size(); ++i) {
    worst = std::max(worst, std::abs(baked.pixels[i] - modulated.pixels[i]));
  }
  EXPECT_LE(worst, 1);
  // Keeps two blank frames from passing as equal: the two pictures cover 2 × 16 × 16 = 512 pixels,
  // and over 300 must differ from black.
  EXPECT_GT(baked.CountDifferent({0, 0, 0, 255}, 0, 0, baked.width, baked.height), 300);
}

TEST_F(TintCacheTest, FadesAreNotBaked) {
  Image* image = Picture({0, 0}, Color::White());
  std::size_t before = TintCache::Instance().Size();
  for (int i = 1; i <= 10; ++i) {
    // Alpha steps from 0.95 down to 0.5 and changes before each draw, so no tint is seen twice in
    // a row.
    image->color.a = 1.0f - 0.05f * static_cast<float>(i);
    Draw();
  }
  EXPECT_EQ(TintCache::Instance().Size(), before);
}

TEST_F(TintCacheTest, ChangedSpriteRegionIsBakedAgain) {
  Image* image = Picture({0, 0}, {0.5f, 0.5f, 1, 1});
  Draw();
  Draw();
  Frame whole = Draw();
  auto half = std::make_shared<Sprite>(*sprite);
  // Only the region differs from the sprite already baked, so a copy looked up by texture and tint
  // alone would wrongly show the whole picture.
  half->region = {0, 0, 8, 16};
  image->sprite = half;
  Draw();
  Frame left = Draw();
  EXPECT_NE(whole.pixels, left.pixels);
}

}  // namespace
}  // namespace Engine::UiTesting
