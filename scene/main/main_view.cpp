/*
 * Keeps the main menu strip's scroll position across visits. OnStart restores it from the
 * preferences, OnScrollChanged tracks it while the strip moves, and Update writes it back after a
 * rest. The three meet in horizontalNormalizedPosition, while scrollTimestamp holds when movement
 * was last seen.
 */
#include "scene/main/main_view.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/platform/core/preferences.h"
#include "engine/widgets/scroll_rect.h"

namespace Pebblix::Scene::MainScene {

void MainView::OnScrollChanged(Engine::Vec2 position) { horizontalNormalizedPosition = position.x; }

void MainView::OnStart() {
  float stored = Engine::Preferences::GetFloat(mainSceneScrollPositionKey, 0);
  // The preference file is outside input: anything but a position of the strip reads as its start.
  if (!std::isfinite(stored)) stored = 0;
  horizontalNormalizedPosition = Engine::Mathf::Clamp01(stored);
  Engine::ScrollRect* scroll = Scroll.Get();
  if (scroll && scroll->HorizontalNormalizedPosition() != horizontalNormalizedPosition) {
    scroll->SetHorizontalNormalizedPosition(horizontalNormalizedPosition);
  }
}

void MainView::Update() {
  Engine::ScrollRect* scroll = Scroll.Get();
  if (!scroll) return;
  const float now = Engine::Time::TimeSinceStartup();
  Engine::Vec2 velocity = scroll->Velocity();
  bool moving = velocity.x * velocity.x + velocity.y * velocity.y > kMovingVelocitySquared ||
                horizontalNormalizedPosition != scroll->HorizontalNormalizedPosition();
  // Each moving frame pushes the deadline on: with the last movement at 12.0 s, the write comes in
  // the first frame later than 12.3 s.
  if (moving) scrollTimestamp = now;
  if (scrollTimestamp > 0 && now - scrollTimestamp > kStoreDelaySeconds) {
    // Zero disarms the timer, so one rest gives one write.
    scrollTimestamp = 0;
    Engine::Preferences::SetFloat(mainSceneScrollPositionKey, horizontalNormalizedPosition);
    Engine::Preferences::Save();
  }
}

}  // namespace Pebblix::Scene::MainScene
