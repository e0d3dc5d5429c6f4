// SoftBodyImage: draws the SoftBody on its own node as the deformed grid, textured with the
// image's sprite (or plain in its colour when it has none). The body's mesh is in this node's
// local space, so the two must share a node. The mesh is copied only when the body's mesh
// version moves; a body at rest costs nothing.
#pragma once
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace Engine {

class SoftBody;

class SoftBodyImage : public Image {
 public:
  SoftBodyImage();

  // The body's mesh version last drawn; 0 before the first draw.
  std::uint64_t UploadedVersion() const { return uploadedVersion; }

  void Draw(DrawContext& ctx) override;

 private:
  void Upload(const SoftBody& body);

  Ref<SoftBody> body;
  std::uint64_t uploadedVersion = 0;
};

}  // namespace Engine
