// MainView: the main menu's view — the strip of game tiles and its remembered scroll position.
// The position is stored once, 0.3 s after the strip comes to rest, never every frame, and the
// strip opens where it was left, across visits and app starts.
#pragma once
#include <string>

#include "common/ui/ui_view.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/widgets/scroll_rect.h"

namespace Pebblix::Scene::MainScene {

class MainView : public Common::UI::UIView {
 public:
  static constexpr const char* kScrollPositionKey = "mainSceneScrollPosition";
  // Squared content units per second above which the strip counts as moving.
  static constexpr float kMovingVelocitySquared = 10;
  static constexpr float kStoreDelaySeconds = 0.3f;

  Engine::Ref<Engine::ScrollRect> Scroll;
  float horizontalNormalizedPosition = 0;
  float scrollTimestamp = 0;  // 0: nothing to store
  std::string mainSceneScrollPositionKey = kScrollPositionKey;

  // Bound to the scroll view's value-changed event.
  void OnScrollChanged(Engine::Vec2 position);

 protected:
  void OnStart() override;
  void Update() override;
};

}  // namespace Pebblix::Scene::MainScene
