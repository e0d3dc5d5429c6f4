/*
 * Writes progress to the bar's fill, clamped to 0..1, and reads it back; without a bar it reads 0.
 */
#include "scene/loading/loading_view.h"

namespace Pebblix::Scene::LoadingScene {

void LoadingView::SetProgress(float value) {
  if (Engine::Image* bar = progress.Get()) bar->fillAmount = Engine::Mathf::Clamp01(value);
}

float LoadingView::Progress() const {
  Engine::Image* bar = progress.Get();
  return bar ? bar->fillAmount : 0.0f;
}

}  // namespace Pebblix::Scene::LoadingScene
