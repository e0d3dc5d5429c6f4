// Pictures are decoded at the size they are shown at on this screen (canvas units × the screen's
// pixels per unit, never above their own pixels), decoded again when shown larger, and let go
// with the scene that used them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/memory_accounts.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/testing/temp_folder.h"
#include "engine/testing/test_app.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Engine {
namespace {

// A 1280 × 720 screen shows 720 / 1080 of a pixel per canvas unit.
constexpr float kPixelsPerUnit = 720.0f / 1080.0f;

// Each test works in its own temporary picture folder with its own 1280 × 720 app. The asset
// catalog and the texture cache are process-wide instances, so whatever a test changes on them has
// to be put back, or later tests would see it.
class TextureCacheTest : public ::testing::Test {
 protected:
  // The old root is saved in the initializer list, before the body replaces it; folder is declared
  // first, so its path already exists by then. The app is built last, with the catalog already
  // pointing at the temporary folder.
  TextureCacheTest() : previousRoot(AssetCatalog::Instance().Root()) {
    AssetCatalog::Instance().SetRoot(folder.Path());
    Testing::TestApp::Options options;
    options.width = 1280;
    options.height = 720;
    app = std::make_unique<Testing::TestApp>(options);
  }
  // The app goes down while the catalog still points at the test's folder, and only then does the
  // old root return. The folder member is destroyed after this body, when the catalog no longer
  // refers to it. The budget is reset for the sake of the test that shrinks it.
  ~TextureCacheTest() override {
    TextureCache::Instance().SetPreparedBudget(TextureCache::kDefaultPreparedBudget);
    app.reset();
    AssetCatalog::Instance().SetRoot(previousRoot);
  }
  // A picture with detail in every pixel, so a resample shows.
  void WritePicture(const std::string& name, int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < height; ++y) {
      // The pitch is in bytes and may include padding, so the row step in 32-bit pixels is pitch /
      // 4, not width.
      auto* row = static_cast<Uint32*>(s->pixels) + y * (s->pitch / 4);
      // Opaque, with the pattern in the green byte: x = 10, y = 5 gives 85, or 0xff005500.
      // Neighbours differ by 7 across and 3 down, modulo 256.
      for (int x = 0; x < width; ++x) row[x] = 0xff000000u | static_cast<Uint32>((x * 7 + y * 3) & 0xff) << 8;
    }
    // A failed ASSERT returns from this helper only, so the calling test carries on without the
    // picture.
    ASSERT_EQ(IMG_SavePNG(s, (folder.Path() / (name + ".png")).string().c_str()), 0);
    SDL_FreeSurface(s);
  }
  Image* Show(Node* canvas, const std::string& picture, Vec2 units) {
    Node* node = Node::Create(picture, canvas);
    node->Transform().SetSizeDelta(units);
    auto* image = node->AddComponent<Image>();
    // The size goes to Load as well as to the node, so the first decode already fits what will be
    // drawn.
    image->sprite = TextureCache::Instance().Load(picture, units);
    return image;
  }
  static Node* MakeCanvas() {
    Node* node = Node::Create("Canvas");
    node->AddComponent<Canvas>();
    return node;
  }

  Testing::TempFolder folder;
  std::filesystem::path previousRoot;
  std::unique_ptr<Testing::TestApp> app;
};

TEST_F(TextureCacheTest, APictureIsDecodedAtTheSizeItIsShownAtAndKeepsItsSizeInUnits) {
  WritePicture("picture", 600, 300);
  struct Case {
    const char* name;
    Vec2 shownUnits;
    int expectedWidth;
  };
  // Zero units mean the picture's own size: 600 × 2/3 = 400 pixels wide. In the stretched case the
  // width alone would need 200 pixels, but the full 300 units of height need the whole 400 × 200
  // decode, so the more demanding axis decides. 1800 units would need 1200 pixels and stop at the
  // 600 the file has.
  const Case cases[] = {
      {"its own size", {0, 0}, static_cast<int>(std::lround(600 * kPixelsPerUnit))},
      {"half its size", {300, 150}, static_cast<int>(std::lround(300 * kPixelsPerUnit))},
      {"stretched wider than high", {300, 300}, static_cast<int>(std::lround(600 * kPixelsPerUnit))},
      {"larger than its pixels", {1800, 900}, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both caches are emptied so that a case is not answered with the sprite an earlier case
    // decoded.
    AssetCatalog::Instance().ClearCache();
    TextureCache::Instance().Clear();
    std::shared_ptr<Sprite> sprite = TextureCache::Instance().Load("picture", c.shownUnits);
    ASSERT_TRUE(sprite && sprite->texture);
    EXPECT_NEAR(sprite->texture->Width(), c.expectedWidth, 1);
    EXPECT_NEAR(sprite->texture->Height(), c.expectedWidth / 2, 1);
    // Layout depends on the size in units, so it must stay 600 × 300 however few pixels were
    // decoded.
    EXPECT_FLOAT_EQ(sprite->Size().x, 600);
    EXPECT_FLOAT_EQ(sprite->Size().y, 300);
  }
}

TEST_F(TextureCacheTest, APictureShownLargerThanDecodedIsDecodedAgainInPlace) {
  WritePicture("tile", 640, 640);
  Node* canvas = MakeCanvas();
  Image* small = Show(canvas, "tile", {210, 210});
  std::shared_ptr<Sprite> sprite = small->sprite;
  ASSERT_TRUE(sprite && sprite->texture);
  // 210 units × 720 / 1080 = 140 pixels.
  EXPECT_NEAR(sprite->texture->Width(), 140, 1);
  app->RunFrame();
  EXPECT_NEAR(sprite->texture->Width(), 140, 1) << "drawn at its decoded size: nothing to do";

  // Another view of the same picture, twice as big: the shared sprite follows after one frame.
  Node* big = Node::Create("Big", canvas);
  big->Transform().SetSizeDelta({420, 420});
  // This load passes no shown size, so the need for 420 × 2/3 = 280 pixels becomes known only once
  // the image is drawn.
  big->AddComponent<Image>()->sprite = AssetCatalog::Instance().Load<Sprite>("tile");
  EXPECT_EQ(big->GetComponent<Image>()->sprite, sprite);
  app->RunFrame();
  EXPECT_NEAR(sprite->texture->Width(), 280, 1);
  EXPECT_FLOAT_EQ(sprite->Size().x, 640);
}

TEST_F(TextureCacheTest, ASceneChangeLetsGoOfThePicturesTheNextSceneDoesNotShow) {
  WritePicture("backdrop", 1200, 900);
  WritePicture("shared", 300, 300);
  Image* sharedInFirst = nullptr;
  Image* sharedInSecond = nullptr;
  // The scene builders write to this test's locals by reference, so these scenes may be loaded
  // only while the test is running.
  SceneRegistry::Register({"PicturesFirst", [&](Scene&) {
                             Node* canvas = MakeCanvas();
                             Show(canvas, "backdrop", {1200, 900});
                             sharedInFirst = Show(canvas, "shared", {300, 300});
                           }});
  SceneRegistry::Register({"PicturesSecond", [&](Scene&) { sharedInSecond = Show(MakeCanvas(), "shared", {300, 300}); }});
  const auto textureBytes = [] { return MemoryAccounts::Bytes(MemoryAccounts::Kind::Textures); };

  app->LoadScene("PicturesFirst");
  app->RunFrame();
  ASSERT_TRUE(sharedInFirst && sharedInFirst->sprite);
  const std::size_t withBackdrop = textureBytes();
  // Read before the scene change and later compared purely as an address, never followed.
  const Texture* shared = sharedInFirst->sprite->texture.get();
  const std::size_t backdropBytes = 800 * 600 * 4;  // 1200 × 900 decoded at 720 / 1080

  app->LoadScene("PicturesSecond");
  app->RunFrame();
  ASSERT_TRUE(sharedInSecond && sharedInSecond->sprite);
  // Adding to the new total instead of subtracting from the old one keeps the unsigned arithmetic
  // from wrapping if memory use has grown.
  EXPECT_LE(textureBytes() + backdropBytes, withBackdrop) << "the backdrop is still held";
  EXPECT_EQ(sharedInSecond->sprite->texture.get(), shared) << "a picture both scenes show is kept, not decoded again";
}

TEST_F(TextureCacheTest, ALoadAheadDecodesOnlyUpToItsBudgetAndTheSceneKeepsOnlyWhatItShows) {
  // Ten declared pictures, room ahead for three: each is 300 × 300, decoded at 200 × 200.
  constexpr int kDeclared = 10;
  constexpr std::size_t kDecodedBytes = 200 * 200 * 4;
  for (int i = 0; i < kDeclared; ++i) WritePicture("animal" + std::to_string(i), 300, 300);
  TextureCache& cache = TextureCache::Instance();
  // Three decodes of 160,000 bytes fill the budget of 480,000 exactly; a fourth would exceed it.
  cache.SetPreparedBudget(3 * kDecodedBytes);
  Image* ahead = nullptr;
  Image* onDemand = nullptr;
  SceneRegistry::Register({"ShowsTwoOfTen", [&](Scene&) {
                             Node* canvas = MakeCanvas();
                             // animal0 comes first in the prepare loop below and animal9 last, so
                             // the scene mixes a picture decoded ahead with one that must be
                             // decoded on demand.
                             ahead = Show(canvas, "animal0", {300, 300});
                             onDemand = Show(canvas, "animal9", {300, 300});
                           }});
  // The pictures' own textures, not the screen's targets.
  const auto pictureBytes = [] {
    std::size_t bytes = 0;
    for (const MemoryAccounts::Entry& e : MemoryAccounts::Entries(MemoryAccounts::Kind::Textures)) {
      // rfind with position 0 can match only at the start, which makes this a prefix test on the
      // label.
      if (e.label.rfind("animal", 0) == 0) bytes += e.bytes;
    }
    return bytes;
  };

  int decodedAhead = 0;
  for (int i = 0; i < kDeclared; ++i) {
    decodedAhead += cache.PrepareOnWorker("animal" + std::to_string(i)) ? 1 : 0;
    // Checked after each call, so a budget overrun that is trimmed later would still fail.
    EXPECT_LE(cache.PreparedBytes(), 3 * kDecodedBytes);
  }
  EXPECT_EQ(decodedAhead, 3);

  app->LoadScene("ShowsTwoOfTen");
  app->RunFrame();
  for (Image* image : {ahead, onDemand}) {
    ASSERT_TRUE(image && image->sprite && image->sprite->texture);
    EXPECT_NEAR(image->sprite->texture->Width(), 200, 1) << image->sprite->name << " is decoded at its shown size";
  }
  EXPECT_EQ(cache.PreparedBytes(), 0u) << "the decodes the scene did not take are dropped";
  EXPECT_EQ(pictureBytes(), 2 * kDecodedBytes) << "only the two shown pictures are held";
}

}  // namespace
}  // namespace Engine
