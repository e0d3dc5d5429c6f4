/*
 * Keeps a pencil's toggle, palette and animation in step with the view's stored indices. The
 * level-loaded event restores palette and selection; after that, toggle changes and clicks write
 * the pencil index back through the controller's view. Whenever the chosen pencil or its palette
 * changes, OnPencilSelectedEvent carries the pencil itself, and listeners can read its colour from
 * it. ChangeColor runs as a routine that goes through SetColorIndex, so it announces the colour
 * the same way.
 */
#include "minigames/happy_coloring/pencil.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/widgets/toggle.h"
#include "minigames/happy_coloring/happy_coloring_controller.h"
#include "minigames/happy_coloring/happy_coloring_view.h"

namespace Pebblix::Minigames::HappyColoring {

using Scene::MinigameScene::ColorIndexType;
using Scene::MinigameScene::HappyColoringView;

Engine::Event<Pencil*> Pencil::OnPencilSelectedEvent;

void Pencil::Awake() {
  if (!image) image = GetNode()->GetComponent<Engine::Image>();
  animator = GetNode()->GetComponent<Engine::Animator>();
  toggle = GetNode()->GetComponent<Engine::Toggle>();
  HappyColoringView::OnLevelLoadedEvent.Subscribe(this, [this](HappyColoringView* view) { OnLevelLoaded(view); });
}

void Pencil::OnDestroy() { HappyColoringView::OnLevelLoadedEvent.Unsubscribe(this); }

void Pencil::SetColorIndex(int value) {
  // With 4 sprites, 9 becomes 3. With no sprites the upper bound would be -1, below the lower one,
  // which std::clamp does not allow, so it is held at 0.
  colorIndex = std::clamp(value, 0, std::max(static_cast<int>(Sprites.size()) - 1, 0));
  ShowPalette();
  StartRoutine(RaiseSelectedNextFrameC());
}

Engine::Routine Pencil::RaiseSelectedNextFrameC() {
  co_await Engine::NextFrame{};
  if (IsSelected()) OnPencilSelectedEvent.Raise(this);
}

Engine::Color Pencil::Color() const {
  if (colorIndex < 0 || colorIndex >= static_cast<int>(Colors.size())) {
    Engine::Log::Warning("Pencil.Color unknown color index " + std::to_string(colorIndex));
    return Colors.empty() ? Engine::Color::White() : Colors.front();
  }
  return Colors[colorIndex];
}

int Pencil::PencilIndex() const {
  const Engine::Node* parent = GetNode()->Parent();
  // Counts from the end: among 5 children, sibling 4 is pencil 0 and sibling 0 is pencil 4.
  return parent ? parent->ChildCount() - 1 - GetNode()->SiblingIndex() : 0;
}

bool Pencil::IsSelected() const { return toggle && toggle->IsOn(); }

void Pencil::ShowPalette() {
  if (!image) return;
  if (colorIndex >= 0 && colorIndex < static_cast<int>(Sprites.size())) image->sprite = Sprites[colorIndex];
  image->color = Color();
}

void Pencil::OnLevelLoaded(HappyColoringView* view) {
  if (!view) return;
  // The flag keeps a second level-loaded event from adding another handler, which would commit and
  // announce each toggle change twice.
  if (toggle && !listening) {
    listening = true;
    toggle->OnValueChanged.Subscribe(this, [this](bool on) { OnToggleChanged(on); });
  }
  // Assigned directly, not through SetColorIndex: the announcement follows below in the same call,
  // once the toggle has been restored.
  colorIndex = view->GetColorIndex(ColorIndexType::Color);
  ShowPalette();
  if (toggle && PencilIndex() == view->GetColorIndex(ColorIndexType::Pencil)) toggle->SetIsOn(true);
  if (IsSelected()) {
    OnPencilSelectedEvent.Raise(this);
    if (animator) animator->SetBool(kSelectedBool, true);
  }
}

void Pencil::OnToggleChanged(bool on) {
  if (on) {
    // Stored here rather than on the click: the click may reach the pencil before its toggle.
    if (HappyColoringView* view = View()) view->CommitColorIndex(PencilIndex(), ColorIndexType::Pencil);
    OnPencilSelectedEvent.Raise(this);
  }
  if (animator) animator->SetBool(kSelectedBool, on);
}

void Pencil::OnPointerClick(Engine::PointerEventData&) {
  if (!IsSelected()) return;
  if (HappyColoringView* view = View()) view->CommitColorIndex(PencilIndex(), ColorIndexType::Pencil);
}

Scene::MinigameScene::HappyColoringController* Pencil::SceneController() {
  if (!sceneController) sceneController = GetNode()->GetComponentInParent<Scene::MinigameScene::HappyColoringController>();
  return sceneController.Get();
}

HappyColoringView* Pencil::View() {
  auto* controller = SceneController();
  return controller ? controller->View() : nullptr;
}

void Pencil::ChangeColor(int newIndex, std::function<void()> callback) {
  StartRoutine(ChangeColorC(newIndex, std::move(callback)));
}

Engine::Routine Pencil::ChangeColorC(int newIndex, std::function<void()> callback) {
  // Staggers the row when all pencils change together: sibling 0 starts at once, sibling 3 after
  // 0.3 s.
  co_await Engine::WaitForSeconds(GetNode()->SiblingIndex() * kStartDelayPerSibling);
  Engine::RectTransform& rect = GetNode()->Transform();
  const Engine::Vec2 start = rect.AnchoredPosition();
  const Engine::Vec2 end = start + Engine::Vec2{rect.Size().x, 0};
  co_await SlideC(start, end);
  // The look changes only at the far end of the slide, one full width from the resting place.
  SetColorIndex(newIndex);
  co_await SlideC(end, start);
  if (callback) callback();
}

Engine::Routine Pencil::SlideC(Engine::Vec2 from, Engine::Vec2 to) {
  Engine::RectTransform& rect = GetNode()->Transform();
  // Takes about a third of a second at rate 3. Squaring t starts the move slowly: halfway through,
  // the pencil has covered a quarter of the way. The loop ends before t = 1 is drawn, so the line
  // after it sets the exact end position.
  for (float t = 0; t < 1; t += kSlideRate * Engine::Time::DeltaTime()) {
    rect.SetAnchoredPosition(from + (to - from) * (t * t));
    co_await Engine::NextFrame{};
  }
  rect.SetAnchoredPosition(to);
}

}  // namespace Pebblix::Minigames::HappyColoring
