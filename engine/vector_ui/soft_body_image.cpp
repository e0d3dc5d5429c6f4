#include "engine/vector_ui/soft_body_image.h"

#include "engine/core/node.h"
#include "engine/curves/soft_body.h"

namespace Engine {

SoftBodyImage::SoftBodyImage() { type = Type::Mesh; }

void SoftBodyImage::Upload(const SoftBody& source) {
  const SoftBodyMesh& mesh = source.Mesh();
  meshVertices.resize(mesh.positions.size());
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    meshVertices[i] = {mesh.positions[i], Color::White(), i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{}};
  }
  meshIndices = mesh.indices;
  uploadedVersion = source.MeshVersion();
}

void SoftBodyImage::Draw(DrawContext& ctx) {
  if (!body) {
    body = GetNode()->GetComponent<SoftBody>();
    uploadedVersion = 0;  // a new body's versions say nothing about the old one's mesh
  }
  SoftBody* source = body.Get();
  if (!source) return;
  // Versions start at 1 once the grid is built, so 0 always uploads.
  if (source->MeshVersion() != uploadedVersion || meshVertices.empty()) Upload(*source);
  type = Type::Mesh;
  Image::Draw(ctx);
}

}  // namespace Engine
