/*
 * These tests run a soft body on a real node through whole runtime frames and compare its mesh
 * with the positions captured before the first frame. The fixture builds a 5 by 4 grid on a 200 by
 * 100 rect. Forces go in through the body, frames move the vertices, and the mesh and its version
 * number show the result.
 */
#include "engine/curves/soft_body.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/runtime.h"

namespace Engine {
namespace {

class SoftBodyTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  void SetUp() override {
    node = Node::Create("Jelly");
    node->Transform().SetSizeDelta({200, 100});
    node->Transform().SetPosition({300, 0});
    body = node->AddComponent<SoftBody>();
    body->SetGrid(5, 4);
    // This is a copy, taken before any frame has run, so later changes to the live mesh leave it
    // untouched as the reference.
    rest = body->Mesh().positions;
  }
  void Run(float seconds) {
    // Rounding keeps the frame count right when the float division lands just under a whole
    // number; 2 seconds gives 100 frames.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) runtime.RunFrame(kFrame);
  }
  float LargestDeformation() const {
    float largest = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
      largest = std::max(largest, Vec2::Distance(body->Mesh().positions[i], rest[i]));
    }
    return largest;
  }

  Runtime runtime;
  Node* node = nullptr;
  SoftBody* body = nullptr;
  std::vector<Vec2> rest;
};

TEST_F(SoftBodyTest, MeshCoversTheRectWithUvsAndCounterClockwiseTriangles) {
  const SoftBodyMesh& mesh = body->Mesh();
  ASSERT_EQ(mesh.positions.size(), 20u);
  ASSERT_EQ(mesh.uvs.size(), 20u);
  // 5 by 4 vertices enclose 4 by 3 cells, each split into two triangles of three indices, so 72 in
  // all.
  EXPECT_EQ(mesh.indices.size(), 4u * 3 * 6);
  EXPECT_EQ(mesh.positions.front(), (Vec2{-100, -50}));  // local, about the pivot
  EXPECT_EQ(mesh.positions.back(), (Vec2{100, 50}));
  EXPECT_EQ(mesh.uvs.front(), (Vec2{0, 0}));
  EXPECT_EQ(mesh.uvs.back(), (Vec2{1, 1}));
  float area = 0;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    Vec2 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
         c = mesh.positions[mesh.indices[i + 2]];
    float twice = Vec2::Cross(b - a, c - a);
    // The cross product is twice the signed area, positive for counter-clockwise order; a flipped
    // triangle fails here, and a missing one leaves the sum about 833 short of 20000.
    EXPECT_GT(twice, 0);
    area += twice / 2;
  }
  EXPECT_NEAR(area, 200 * 100, 1e-2f);
}

TEST_F(SoftBodyTest, AtRestStaysAtRest) {
  std::uint64_t version = body->MeshVersion();
  Run(2);
  EXPECT_EQ(body->MeshVersion(), version);
  EXPECT_EQ(body->Mesh().positions, rest);
  EXPECT_TRUE(body->IsAtRest());
}

TEST_F(SoftBodyTest, AForceDeformsAndTheShapeComesBack) {
  std::uint64_t version = body->MeshVersion();
  // A push sideways at the top right corner, in world space: 0.05 kg there, so 500 units/s.
  body->AddForceAtPosition({25, 0}, {400, 50}, SoftBody::ForceMode::Impulse);
  // World (400, 50) is the node's (300, 0) plus the local corner (100, 50), so the push lands on
  // the last vertex.
  Run(0.04f);
  EXPECT_FALSE(body->IsAtRest());
  EXPECT_NE(body->MeshVersion(), version);
  const std::vector<Vec2>& moved = body->Mesh().positions;
  EXPECT_GT(moved.back().x - rest.back().x, 5);                  // the corner gave way
  EXPECT_LT(std::fabs(moved.front().x - rest.front().x), moved.back().x - rest.back().x);  // far less here
  Run(6);
  EXPECT_TRUE(body->IsAtRest());
  EXPECT_LT(LargestDeformation(), 0.05f);
}

TEST_F(SoftBodyTest, ForcesFollowTheNodeRotationAndPinsHold) {
  node->Transform().SetLocalRotation(90);
  for (int column = 0; column < 5; ++column) body->SetPinned(column, 0, true);
  body->AddForce({0, -2000});  // world down is local -x under the quarter turn
  Run(0.06f);
  const std::vector<Vec2>& moved = body->Mesh().positions;
  // Row 0 fills the first five vertices of the array, so the column is also the index; a pinned
  // vertex must match exactly.
  for (int column = 0; column < 5; ++column) EXPECT_EQ(moved[column], rest[column]);
  float shift = rest.back().x - moved.back().x;
  EXPECT_GT(shift, 0.5f);
  EXPECT_LT(std::fabs(moved.back().y - rest.back().y), shift);
}

TEST_F(SoftBodyTest, ARectChangeStartsAgainFromTheNewRest) {
  body->AddForce({1000, 0}, SoftBody::ForceMode::Impulse);
  Run(0.1f);
  // The size changes while the body is still deformed, and the mesh is read without a frame
  // between, so the new rest must be in place at once.
  node->Transform().SetSizeDelta({100, 100});
  EXPECT_EQ(body->Mesh().positions.back(), (Vec2{50, 50}));
  // NaN spreads through arithmetic, so if it entered the simulation it would still show in the
  // positions 25 frames later.
  body->AddForce({NAN, 0});
  Run(0.5f);
  for (Vec2 p : body->Mesh().positions) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
}  // namespace Engine
