// DashedCircle: drives the dashed ring of its node (an Engine::DashedRing, "the image") from a
// few design values, sending each shader value to its own copy of the material only when it
// changed. Without a material it does nothing. One ring, one material copy: never share them.
#pragma once
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Engine {
class DashedRing;
}

namespace Common::UI::Shapes {

// The ring shader's values: the share of the width that is ring, the period of one dash and the
// gap in it (both as shares of the width), and the two colours.
struct RingMaterial {
  float _Thickness = 0;
  float _Count = 0;
  float _Length = 0;
  Engine::Color _Color = Engine::Color::White();
  Engine::Color _Inner = Engine::Color::White();
};

class DashedCircle : public Engine::Component {
 public:
  // Scene content: the template every ring copies when it is created.
  std::shared_ptr<const RingMaterial> material;
  float thickness = 5;   // pixels
  float length = 0.6f;   // share of each period that is dash
  float count = 0.9f;    // dash density
  Engine::Color inner = Engine::Color::White();

  // The values last sent to the material.
  float Thickness = 0;
  float Count = 0;
  float Len = 0;
  Engine::Color Color = Engine::Color::White();
  Engine::Color Inner = Engine::Color::White();

  const RingMaterial* Material() const { return ownMaterial ? &*ownMaterial : nullptr; }

 protected:
  void Awake() override;
  // Every frame from the first one on.
  void Update() override;

 private:
  void TakeMaterial();
  void UpdateMaterial();

  Engine::Ref<Engine::DashedRing> image;
  std::optional<RingMaterial> ownMaterial;
  bool initialised = false;
};

}  // namespace Common::UI::Shapes
