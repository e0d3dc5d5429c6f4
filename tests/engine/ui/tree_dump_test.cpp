// The tree dump: every node with its path, flags, component names and window-pixel rectangle.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/tree_dump.h"
#include "tests/engine/ui/ui_fixture.h"

namespace Engine::UiTesting {
namespace {

class TreeDumpTest : public UiFixture {};

TEST_F(TreeDumpTest, ListsNodesWithPathsComponentsAndPixels) {
  Node* book = Node::Create("Book", canvas);
  // Level1 and Step0 keep their default transforms, so PageA's offset still counts from the middle
  // of the canvas.
  Node* page = Node::Create("PageA", Node::Create("Step0", Node::Create("Level1", book)));
  page->Transform().SetAnchoredPosition({300, 0});
  page->Transform().SetSizeDelta({150, 300});
  page->AddComponent<Image>();
  Node* hidden = Node::Create("Hidden", book);
  hidden->SetActive(false);
  Draw();
  nlohmann::json dump = DumpTree(runtime);
  EXPECT_EQ(dump["screen"]["width"], 1280);
  EXPECT_EQ(dump["screen"]["height"], 720);
  // These point into dump, which must stay alive and unmodified while they are used.
  const nlohmann::json* pageEntry = nullptr;
  const nlohmann::json* hiddenEntry = nullptr;
  for (const auto& node : dump["nodes"]) {
    if (node["path"] == "Canvas/Book/Level1/Step0/PageA") pageEntry = &node;
    if (node["path"] == "Canvas/Book/Hidden") hiddenEntry = &node;
  }
  ASSERT_NE(pageEntry, nullptr);
  ASSERT_NE(hiddenEntry, nullptr);
  EXPECT_EQ((*pageEntry)["name"], "PageA");
  EXPECT_EQ((*pageEntry)["active"], true);
  // An inactive node is still listed, with its flag cleared.
  EXPECT_EQ((*hiddenEntry)["active"], false);
  ASSERT_EQ((*pageEntry)["components"].size(), 1u);
  EXPECT_NE((*pageEntry)["components"][0].get<std::string>().find("Image"), std::string::npos);
  // 150 × 300 units at 2/3 pixel a unit, centred 300 units right of the middle.
  const auto& rect = (*pageEntry)["rect"];
  // The offset is 300 * 2/3 = 200 pixels and half the width is 50, so the left edge is at 790.
  // Half the height is 100, which puts the top at 260, counted down from the top of the window.
  EXPECT_NEAR(rect["x"].get<float>(), 640 + 200 - 50, 0.01);
  EXPECT_NEAR(rect["y"].get<float>(), 360 - 100, 0.01);
  EXPECT_NEAR(rect["width"].get<float>(), 100, 0.01);
  EXPECT_NEAR(rect["height"].get<float>(), 200, 0.01);
  // Depth first: a parent comes before its children.
  std::vector<std::string> paths;
  for (const auto& node : dump["nodes"]) paths.push_back(node["path"]);
  // A path that is not found yields the length of the list, so it ranks after the listed ones.
  auto at = [&](const std::string& p) { return std::find(paths.begin(), paths.end(), p) - paths.begin(); };
  EXPECT_LT(at("Canvas/Book"), at("Canvas/Book/Level1"));
  // PageA lies two levels deeper than Hidden, so a breadth-first walk would list them the other
  // way round.
  EXPECT_LT(at("Canvas/Book/Level1/Step0/PageA"), at("Canvas/Book/Hidden"));
}

}  // namespace
}  // namespace Engine::UiTesting
