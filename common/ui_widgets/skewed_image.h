// SkewedImage: shears the picture of its node (an Engine::SkewedImage, "the image") by `skew`
// and shifts it so that the shear stays anchored to where its parent sits on the canvas. The
// values go to its own copy of the skew material every frame; without a material it does nothing.
#pragma once
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class Node;
class SkewedImage;
}  // namespace Engine

namespace Common::UI::Image {

// The skew shader's values: x moves by _Skew × y, then by _Offset (local units).
struct SkewMaterial {
  float _Skew = 0;
  float _Offset = 0;
};

class SkewedImage : public Engine::Component {
 public:
  // Scene content.
  float skew = 0;
  std::shared_ptr<const SkewMaterial> skewMaterial;

  const SkewMaterial* Material() const { return ownMaterial ? &*ownMaterial : nullptr; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  Engine::Ref<Engine::SkewedImage> image;
  Engine::Ref<Engine::Node> parent;
  Engine::Ref<Engine::Node> canvasNode;
  std::optional<SkewMaterial> ownMaterial;
};

}  // namespace Common::UI::Image
