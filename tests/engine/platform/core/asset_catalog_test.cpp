#include "engine/platform/core/asset_catalog.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/testing/temp_folder.h"

namespace Engine {
namespace {

struct FakeTexture {
  std::string file;
  std::size_t size;
};

class AssetCatalogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot = catalog.Root();
    catalog.SetRoot(folder.Path());
    catalog.RegisterLoader<FakeTexture>({".png", ".jpg"}, [](const std::string&, const std::filesystem::path& file,
                                                              const AssetCatalog::Bytes& bytes) {
      // A null result is how a loader reports content it cannot use. An empty file takes this
      // path.
      if (bytes.empty()) return std::shared_ptr<FakeTexture>();
      return std::make_shared<FakeTexture>(FakeTexture{file.filename().string(), bytes.size()});
    });
  }
  // Runs before the folder member is destroyed, so the shared catalog does not keep a root that is
  // gone.
  void TearDown() override { catalog.SetRoot(previousRoot); }
  void Put(const std::string& relative, const std::string& content) {
    auto path = folder.Path() / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the next load. Binary mode keeps the byte count as given.
    std::ofstream(path, std::ios::binary) << content;
  }
  AssetCatalog& catalog = AssetCatalog::Instance();
  Testing::TempFolder folder;
  std::filesystem::path previousRoot;
};

TEST_F(AssetCatalogTest, NamesWithDotsAtAndTildeAreNotExtensions) {
  struct Case {
    const char* file;
    const char* assetPath;
  };
  // The extension must be appended to the asset path, not swapped in: replacing what follows the
  // last dot in "ball.red@2x" would look for "ball.png".
  const Case cases[] = {
      {"Textures/games/animalPuzzles/objects/animal-puzzles-cat-2@3x~iphone.png",
       "Textures/games/animalPuzzles/objects/animal-puzzles-cat-2@3x~iphone"},
      {"Textures/v1.5/ball.red@2x.png", "Textures/v1.5/ball.red@2x"},
      {"Textures/photo~ipad.jpg", "Textures/photo~ipad"},
  };
  for (const Case& c : cases) {
    Put(c.file, "pixels");
    auto texture = catalog.Load<FakeTexture>(c.assetPath);
    ASSERT_TRUE(texture) << c.assetPath;
    EXPECT_EQ(texture->file, std::filesystem::path(c.file).filename().string());
  }
}

TEST_F(AssetCatalogTest, LoadsOnceAndCaches) {
  Put("Textures/a.png", "1234");
  auto first = catalog.Load<FakeTexture>("Textures/a");
  auto second = catalog.Load<FakeTexture>("Textures/a");
  // Both pointers are still held here, so equal addresses mean one shared object and not memory
  // that was used again.
  EXPECT_EQ(first.get(), second.get());
}

TEST_F(AssetCatalogTest, MissingAndUnreadableAssetsWarnOnceAndGiveNothing) {
  Put("Textures/empty.png", "");
  LogCapture log;
  EXPECT_FALSE(catalog.Load<FakeTexture>("Textures/none"));
  EXPECT_FALSE(catalog.Load<FakeTexture>("Textures/none"));
  EXPECT_FALSE(catalog.Load<FakeTexture>("Textures/empty"));
  EXPECT_FALSE(catalog.LoadText("Localization/none"));
  // One each for the missing texture, the empty one and the missing text. The repeated request for
  // the same missing path adds none.
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(AssetCatalogTest, PathsCannotLeaveTheAssetFolder) {
  Put("inside.txt", "ok");
  // The file really exists beside the root, so the failed load below is due to its path and not to
  // a missing file.
  std::ofstream(folder.Path().parent_path() / "outside-pebblix.txt") << "secret";
  LogCapture log;
  EXPECT_TRUE(catalog.LoadText("inside"));
  EXPECT_FALSE(catalog.LoadText("../outside-pebblix"));
  // Joining an absolute path to the root with std::filesystem would drop the root, so this form
  // needs its own check.
  EXPECT_FALSE(catalog.LoadText("/etc/hostname"));
  // Lies outside the temporary folder, so it has to be removed by hand.
  std::filesystem::remove(folder.Path().parent_path() / "outside-pebblix.txt");
}

TEST_F(AssetCatalogTest, PreparedBytesAreUsedByTheNextLoad) {
  Put("Localization/GameLocalize.json", "{\"a\":1}");
  catalog.Prepare("Localization/GameLocalize");
  // Removing the file straight after Prepare means its content must have been read by then.
  std::filesystem::remove(folder.Path() / "Localization/GameLocalize.json");
  // Resolve still needs the file; the content comes from the prepared copy.
  Put("Localization/GameLocalize.json", "changed");
  EXPECT_EQ(catalog.LoadText("Localization/GameLocalize").value_or(""), "{\"a\":1}");
}

TEST_F(AssetCatalogTest, TemplatesBuildUnderTheParentWithHooksAfterTheTree) {
  struct Probe : Component {
    bool sawChild = false;
    // The template adds this component before the child. Finding the child here therefore shows
    // that Awake waits until the whole tree is built.
    void Awake() override { sawChild = GetNode()->Find("Child") != nullptr; }
  };
  Runtime runtime;
  catalog.RegisterTemplate("Prefabs/Thing", [](Node& root) {
    root.AddComponent<Probe>();
    Node::Create("Child", &root);
  });
  Node* parent = Node::Create("Parent");
  Node* thing = catalog.InstantiateTemplate("Prefabs/Thing", parent);
  ASSERT_TRUE(thing);
  // The root is named after the last part of the template path.
  EXPECT_EQ(thing->Name(), "Thing");
  EXPECT_EQ(thing->Parent(), parent);
  EXPECT_TRUE(thing->GetComponent<Probe>()->sawChild);
  LogCapture log;
  EXPECT_EQ(catalog.InstantiateTemplate("Prefabs/Unknown"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace Engine
