// Drawing a vector picture: what lands on screen, restyling one region from a real tap, uploads
// only when a shape changed, tessellation that follows the size shown at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/render_device.h"
#include "engine/vector_ui/vector_region_tap.h"
#include "tests/engine/vector_ui/vector_ui_fixture.h"

namespace Engine::VectorUiTesting {
namespace {

// Screen points of the picture at its default place (see vector_region_hit_test.cpp).
constexpr Vec2 kFrontPoint{530, 245};
constexpr Vec2 kBackPoint{565, 260};
constexpr Vec2 kCornerPoint{485, 200};
constexpr Vec2 kBesidePoint{605, 245};
constexpr std::uint32_t kYellow = 0xffd000;

TEST(VectorImageTest, DrawsTheRegionsWhereTheyAreHit) {
  VectorUiFixture t;
  t.MakePicture();
  t.app.RunFrame();
  struct Sample {
    Vec2 screen;
    std::uint32_t expected;
  };
  const Sample samples[] = {{kFrontPoint, kFront}, {kBackPoint, kBack}, {kCornerPoint, kCorner}};
  for (const Sample& s : samples) {
    EXPECT_TRUE(VectorUiFixture::Near(t.Pixel(s.screen), s.expected)) << std::hex << t.Pixel(s.screen);
  }
  // Nothing beside the contained drawing: the camera-less background shows.
  std::uint32_t background = t.Pixel({5, 5});
  EXPECT_EQ(t.Pixel(kBesidePoint), background);
}

TEST(VectorImageTest, TapRestylesOnlyTheTappedRegion) {
  LogCapture log;
  VectorUiFixture t;
  VectorImage* image = t.MakePicture();
  auto* tap = image->GetNode()->AddComponent<VectorRegionTap>();
  std::vector<std::string> tapped;
  tap->OnRegionTappedEvent.Subscribe([&](int region, const std::string& id) {
    tapped.push_back(id);
    image->SetRegionFillColor(region, Color::FromHex(kYellow));
  });
  t.app.RunFrame();
  auto colours = [&] {
    std::vector<Color> all;
    for (const MeshVertex& v : image->meshVertices) all.push_back(v.color);
    return all;
  };
  std::vector<Color> before = colours();
  std::uint64_t revision = image->MeshRevision();

  t.app.Tap(kFrontPoint);
  t.app.RunFrame();
  ASSERT_EQ(tapped, std::vector<std::string>{"front"});
  EXPECT_TRUE(VectorUiFixture::Near(t.Pixel(kFrontPoint), kYellow)) << std::hex << t.Pixel(kFrontPoint);
  EXPECT_TRUE(VectorUiFixture::Near(t.Pixel(kBackPoint), kBack));
  EXPECT_TRUE(VectorUiFixture::Near(t.Pixel(kCornerPoint), kCorner));
  // One upload for the one restyle, and exactly the circle's vertices changed colour (the
  // shapes lie in paint order: square, circle, corner).
  EXPECT_EQ(image->MeshRevision(), revision + 1);
  std::vector<Color> after = colours();
  ASSERT_EQ(after.size(), before.size());
  const auto& shapes = image->Drawing().Shapes();
  ASSERT_EQ(shapes.size(), 3u);
  std::size_t circleFrom = shapes[0].mesh.positions.size(), circleTo = circleFrom + shapes[1].mesh.positions.size();
  for (std::size_t i = 0; i < after.size(); ++i) {
    bool inCircle = i >= circleFrom && i < circleTo;
    EXPECT_EQ(after[i] != before[i], inCircle) << "vertex " << i;
  }

  // A tap beside every region reaches nothing; one on the square restyles the square.
  t.app.Tap(kBesidePoint);
  t.app.Tap(kBackPoint);
  t.app.RunFrame();
  EXPECT_EQ(tapped, (std::vector<std::string>{"front", "back"}));
  EXPECT_TRUE(VectorUiFixture::Near(t.Pixel(kBackPoint), kYellow));
  EXPECT_TRUE(VectorUiFixture::Near(t.Pixel(kCornerPoint), kCorner));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST(VectorImageTest, IdleFramesUploadNothing) {
  VectorUiFixture t;
  VectorImage* image = t.MakePicture();
  t.app.RunFrame();
  std::uint64_t revision = image->MeshRevision();
  t.app.RunFrames(3);
  EXPECT_EQ(image->MeshRevision(), revision);
  // A new rect places every vertex again.
  image->Transform().SetSizeDelta({300, 300});
  t.app.RunFrame();
  EXPECT_EQ(image->MeshRevision(), revision + 1);
}

// A drawing of ten units shown at a hundred pixels is tessellated at ten output units per
// drawing unit, so that its curves and fringe are measured in pixels.
TEST(VectorImageTest, TessellatesAtTheSizeShown) {
  const char* small = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">
    <rect id="back" width="10" height="10" fill="#2060c0"/><circle id="front" cx="5" cy="5" r="4" fill="#e04020"/></svg>)";
  VectorUiFixture t;
  VectorImage* image = t.MakePicture(small);  // contained: 200 units, 100 pixels
  t.app.RunFrame();
  EXPECT_NEAR(image->Drawing().Options().scale, 10.0f, 0.01f);
  EXPECT_TRUE(image->Drawing().Options().antialias);
  // The circle's radius is 40 pixels: inside and outside its edge by two pixels.
  EXPECT_TRUE(VectorUiFixture::Near(t.Pixel({530 + 38, 245}), kFront)) << std::hex << t.Pixel({568, 245});
  EXPECT_TRUE(VectorUiFixture::Near(t.Pixel({530 + 42, 245}), kBack)) << std::hex << t.Pixel({572, 245});

  // A small change of size keeps the tessellation; a large one makes it again.
  image->Transform().SetLocalScale(1.2f);
  t.app.RunFrame();
  EXPECT_NEAR(image->Drawing().Options().scale, 10.0f, 0.01f);
  image->Transform().SetLocalScale(3);
  t.app.RunFrame();
  EXPECT_NEAR(image->Drawing().Options().scale, 30.0f, 0.01f);
  EXPECT_TRUE(VectorUiFixture::Near(t.Pixel({530 + 114, 245}), kFront));
  EXPECT_TRUE(VectorUiFixture::Near(t.Pixel({530 + 126, 245}), kBack));
  EXPECT_EQ(VectorUiFixture::IdAt(*image, image->RegionAtScreen({530 + 114, 245})), "front");
}

TEST(VectorImageTest, NativeSizeAndEmptyPictures) {
  VectorUiFixture t;
  VectorImage* image = t.MakePicture();
  image->SetNativeSize();
  EXPECT_EQ(image->Transform().Size(), (Vec2{100, 100}));

  LogCapture log;
  image->SetDrawing(nullptr);
  t.app.RunFrame();
  EXPECT_TRUE(image->meshIndices.empty());
  EXPECT_EQ(image->RegionAtScreen(kFrontPoint), -1);
  EXPECT_EQ(image->SetRegionFillColor(0, Color::White()), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace Engine::VectorUiTesting
