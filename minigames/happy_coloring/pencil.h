// Pencil: one pencil of the row. Its toggle (one group for all pencils) says whether it is the
// chosen one; its palette decides its look and the colour it paints. A palette change slides it
// out to the side, swaps the look and slides it back.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/input/pointer_handlers.h"

namespace Engine {
class Animator;
class Image;
class Sprite;
class Toggle;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {
class HappyColoringController;
class HappyColoringView;
}  // namespace Pebblix::Scene::MinigameScene

namespace Pebblix::Minigames::HappyColoring {

class Pencil : public Engine::Component, public Engine::IPointerClickHandler {
 public:
  static constexpr const char* kSelectedBool = "Selected";
  static constexpr float kStartDelayPerSibling = 0.1f;
  static constexpr float kSlideRate = 3;

  // Scene content, one entry per palette.
  std::vector<std::shared_ptr<Engine::Sprite>> Sprites;
  std::vector<Engine::Color> Colors;
  // The picture (on the pencil or a child of it that the "Selected" animation moves).
  Engine::Ref<Engine::Image> image;

  static Engine::Event<Pencil*> OnPencilSelectedEvent;

  int ColorIndex() const { return colorIndex; }
  // Clamped to the sprites; shows the sprite and, a frame later, tells the drawing the new
  // colour if this pencil is the chosen one.
  void SetColorIndex(int value);
  Engine::Color Color() const;
  // The last child of the pencils' parent is pencil 0.
  int PencilIndex() const;
  bool IsSelected() const;

  void ChangeColor(int colorIndex, std::function<void()> callback);
  void OnPointerClick(Engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLevelLoaded(Scene::MinigameScene::HappyColoringView* view);
  void OnToggleChanged(bool on);
  void ShowPalette();
  Scene::MinigameScene::HappyColoringController* SceneController();
  Scene::MinigameScene::HappyColoringView* View();
  Engine::Routine RaiseSelectedNextFrameC();
  Engine::Routine ChangeColorC(int newIndex, std::function<void()> callback);
  Engine::Routine SlideC(Engine::Vec2 from, Engine::Vec2 to);

  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<Engine::Toggle> toggle;
  Engine::Ref<Scene::MinigameScene::HappyColoringController> sceneController;
  bool listening = false;
  int colorIndex = 0;
};

}  // namespace Pebblix::Minigames::HappyColoring
