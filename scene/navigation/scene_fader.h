// SceneFader: the app-wide transition overlay. Snapshot captures the leaving scene (a real render
// of the main camera into an off-screen texture) and raises OnSceneFadeOutEvent; Animate shows
// the picture over the new scene and fades it away over `duration`, then raises
// OnSceneFadeInEvent. The fade takes duration plus two frames: the frame past 1 is drawn clear,
// the event comes one frame later.
#pragma once
#include <memory>

#include "common/utils/persistent_singleton.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"

namespace Pebblix::Scene {

enum class SceneFaderMethod { None = 0, FadeAlpha = 1 };

class SceneFader : public Common::Utils::PersistentSingleton<SceneFader> {
 public:
  static constexpr int kSortingOrder = 30000;

  Engine::Ref<Engine::Image> image;
  float duration = 0.8f;
  SceneFaderMethod method = SceneFaderMethod::None;
  float progress = 0;
  std::shared_ptr<Engine::Texture> renderTexture;

  static Engine::Event<>& OnSceneFadeOutEvent();
  static Engine::Event<>& OnSceneFadeInEvent();

  void Snapshot();
  void Animate(SceneFaderMethod m);

 protected:
  void OnCreate() override;
  void Update() override;

 private:
  Engine::Routine SnapshotC();
  bool HasTexture() const;
  void ReleaseSnapshot();
  // The overlay's colour; a snapshot shown fully opaque is copied rather than blended.
  void SetOverlayColor(Engine::Image& img, Engine::Color color);
};

}  // namespace Pebblix::Scene
