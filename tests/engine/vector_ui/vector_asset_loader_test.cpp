// Vector drawings from the asset catalog: a good file, a malformed one, a missing one.
#include "engine/vector_ui/vector_asset_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/testing/temp_folder.h"
#include "engine/vector_ui/vector_image.h"
#include "tests/engine/vector_ui/vector_ui_fixture.h"

namespace Engine::VectorUiTesting {
namespace {

// Points the process-wide asset catalog at a temporary folder for each test and puts the old root
// back afterwards.
class VectorAssetLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot = AssetCatalog::Instance().Root();
    // A folder of its own: the tests of this file run at once in separate processes.
    root = folder.Path();
    std::filesystem::create_directories(root / "Textures/svg");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before anything loads them.
    std::ofstream(root / "Textures/svg/good.svg") << kThreeRegions;
    // Cut off inside the path data, with the tags left open.
    std::ofstream(root / "Textures/svg/broken.svg") << "<svg viewBox=\"0 0 10 10\"><path d=\"M0 0 L";
    AssetCatalog::Instance().SetRoot(root);
    RegisterVectorAssetLoader();
  }
  void TearDown() override {
    // Runs before the fixture's members are destroyed, so the catalog has left the temporary
    // folder by the time that goes away.
    AssetCatalog::Instance().SetRoot(previousRoot);
  }

  Testing::TempFolder folder;
  std::filesystem::path root;
  std::filesystem::path previousRoot;
};

TEST_F(VectorAssetLoaderTest, LoadsPresentMalformedAndMissingFiles) {
  struct Case {
    const char* path;
    bool loaded;     // a drawing comes back
    bool drawn;      // and it has something to draw
    // Text that the single expected warning must contain.
    const char* warning;  // nullptr: none
  };
  // Paths carry no extension: "Textures/svg/good" finds good.svg. A malformed file still gives a
  // drawing, only an empty one, while a missing file gives null. A path that climbs out of the
  // root is reported like a missing one.
  const Case cases[] = {
      {"Textures/svg/good", true, true, nullptr},
      {"Textures/svg/broken", true, false, "Textures/svg/broken"},
      {"Textures/svg/none", false, false, "missing asset 'Textures/svg/none'"},
      {"../outside", false, false, "missing asset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    LogCapture log;
    std::shared_ptr<const Vector::VectorDrawing> drawing = LoadVectorDrawing(c.path);
    EXPECT_EQ(drawing != nullptr, c.loaded);
    if (drawing) {
      EXPECT_EQ(!drawing->Empty(), c.drawn);
    }
    if (c.warning) {
      EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
      EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    } else {
      EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    }
    // Asked again: the cached result, and no second warning.
    LogCapture again;
    // Compares pointers, so a loaded drawing must be the very same object. For the missing paths
    // both sides are null, and the silence of the second capture shows that the failure was
    // remembered too.
    EXPECT_EQ(LoadVectorDrawing(c.path), drawing);
    EXPECT_EQ(again.Count(LogLevel::Warning), 0u);
  }
}

TEST_F(VectorAssetLoaderTest, ImagesCopyTheSharedDrawing) {
  Runtime runtime;
  auto* image = Node::Create("Picture")->AddComponent<VectorImage>();
  ASSERT_TRUE(image->LoadDrawing("Textures/svg/good"));
  // Returns how many shapes were changed; one shape has the id "front".
  EXPECT_EQ(image->SetFillColor("front", Color::White()), 1);
  std::shared_ptr<const Vector::VectorDrawing> shared = LoadVectorDrawing("Textures/svg/good");
  int front = shared->Document().FindNode("front");
  // The shared drawing keeps its colour from the file, so restyling one image can't leak into
  // others that load the same asset.
  EXPECT_EQ(shared->Document().Node(front)->fill.color, Color::FromHex(kFront));

  LogCapture log;
  // A failed load also clears the drawing the image had before; the old picture does not stay up.
  EXPECT_FALSE(image->LoadDrawing("Textures/svg/none"));
  EXPECT_TRUE(image->Drawing().Empty());
}

}  // namespace
}  // namespace Engine::VectorUiTesting
