// The soft body's picture follows its mesh: uploaded when the mesh version moves, drawn deformed,
// left alone while the body rests.
#include "engine/vector_ui/soft_body_image.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/curves/soft_body.h"
#include "tests/engine/vector_ui/vector_ui_fixture.h"

namespace Engine::VectorUiTesting {
namespace {

constexpr std::uint32_t kJelly = 0x40c060;

struct Jelly {
  SoftBody* body;
  SoftBodyImage* image;
};

// A soft 200 × 200 jelly at the origin (pixels 430..530 × 220..320) standing on its pinned bottom row.
Jelly MakeJelly() {
  Node* node = Node::Create("Jelly");
  node->Transform().SetSizeDelta({200, 200});
  auto* body = node->AddComponent<SoftBody>();
  body->SetStiffness(80);
  body->SetShapeStiffness(20);
  body->SetDamping(2);
  for (int column = 0; column < body->Columns(); ++column) body->SetPinned(column, 0, true);
  auto* image = node->AddComponent<SoftBodyImage>();
  image->color = Color::FromHex(kJelly);
  return {body, image};
}

void ExpectImageMatchesBody(const Jelly& jelly) {
  const SoftBodyMesh& mesh = jelly.body->Mesh();
  EXPECT_EQ(jelly.image->UploadedVersion(), jelly.body->MeshVersion());
  ASSERT_EQ(jelly.image->meshVertices.size(), mesh.positions.size());
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    EXPECT_EQ(jelly.image->meshVertices[i].position, mesh.positions[i]);
    EXPECT_EQ(jelly.image->meshVertices[i].uv, mesh.uvs[i]);
  }
  EXPECT_EQ(jelly.image->meshIndices, mesh.indices);
}

TEST(SoftBodyImageTest, MeshFollowsTheBodysMeshVersion) {
  VectorUiFixture t;
  Jelly jelly = MakeJelly();
  t.app.RunFrame();
  ExpectImageMatchesBody(jelly);
  EXPECT_TRUE(VectorUiFixture::Near(t.Pixel({480, 270}), kJelly));
  // Just beside the top-right corner at rest.
  const Vec2 besideTop{535, 222};
  std::uint32_t background = t.Pixel(besideTop);
  EXPECT_FALSE(VectorUiFixture::Near(background, kJelly));

  // A push to the right: the picture leans over with the grid, frame by frame.
  jelly.body->AddForce({300, 0}, SoftBody::ForceMode::Impulse);
  bool leaned = false;
  std::set<std::uint64_t> versions;
  for (int frame = 0; frame < 20; ++frame) {
    t.app.RunFrame();
    ExpectImageMatchesBody(jelly);
    versions.insert(jelly.image->UploadedVersion());
    leaned = leaned || VectorUiFixture::Near(t.Pixel(besideTop), kJelly);
  }
  EXPECT_TRUE(leaned);
  EXPECT_GT(versions.size(), 10u);  // a new mesh at every physics step (50 Hz against 60 frames)

  // At rest the version stays, and so does the picture.
  ASSERT_TRUE(t.app.RunUntil([&] { return jelly.body->IsAtRest(); }, 20));
  t.app.RunFrame();
  std::uint64_t resting = jelly.image->UploadedVersion();
  t.app.RunFrames(5);
  EXPECT_EQ(jelly.image->UploadedVersion(), resting);
  ExpectImageMatchesBody(jelly);
  EXPECT_EQ(t.Pixel(besideTop), background);
}

TEST(SoftBodyImageTest, WithoutABodyNothingIsDrawn) {
  VectorUiFixture t;
  Node* node = Node::Create("Alone");
  node->Transform().SetSizeDelta({200, 200});
  auto* image = node->AddComponent<SoftBodyImage>();
  image->color = Color::FromHex(kJelly);
  t.app.RunFrame();
  EXPECT_TRUE(image->meshVertices.empty());
  EXPECT_FALSE(VectorUiFixture::Near(t.Pixel({480, 270}), kJelly));
}

}  // namespace
}  // namespace Engine::VectorUiTesting
