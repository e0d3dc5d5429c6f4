// Item: the drawing. At level load it builds one Layer per region of the drawing's page (the
// VectorImage on its node paints them all, the outline on top); a tap colours the top-most region
// under the finger in the chosen pencil's colour. When every region is coloured it plays its
// success and tells the controller, which moves on.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/input/pointer_handlers.h"

namespace Engine {
class Animator;
class AudioClip;
class CanvasGroup;
class VectorImage;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {
class HappyColoringView;
}

namespace Pebblix::Minigames::HappyColoring {

class Layer;
class Pencil;

class Item : public Engine::Component, public Engine::IPointerDownHandler {
 public:
  static constexpr const char* speechFormat = "Sounds/speech/{0}/objects/game-object-{1}-{2}";
  static constexpr const char* kLayerPrefix = "layer";
  static constexpr float kShowDelay = 1.5f;
  static constexpr float kShowSeconds = 1;
  static constexpr float kSuccessDelay = 1.8f;
  static constexpr float kAfterSuccessClip = 1;
  // Points per side of the grid that measures how much of each region shows, and how many inner
  // points of the grid a region must show to be needed for finishing.
  static constexpr int kReachGrid = 96;
  static constexpr int kReachPoints = 4;
  static constexpr float kReachUnits = 384;

  // Scene content.
  std::shared_ptr<Engine::AudioClip> tapClip;
  std::shared_ptr<Engine::AudioClip> successClip;
  Engine::Ref<Engine::VectorImage> drawing;
  Engine::Ref<Engine::Animator> animator;

  // The finished drawing has played its success; also raised for a drawing that cannot be shown,
  // so the game moves past it.
  static Engine::Event<> OnItemWasDisappearedEvent;
  // Pages in a row that could not be coloured, over scene reloads; when it reaches the whole
  // table nothing is left to play.
  static int BrokenPagesInARow();
  static void ForgetBrokenPages();

  Engine::Color CurrentColor() const { return currentColor; }
  bool Completed() const { return completed; }
  int LayerCount() const { return layerCount; }
  Layer* LayerAt(int index) const;

  void OnPointerDown(Engine::PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelLoaded(Scene::MinigameScene::HappyColoringView* view);
  // False (with a warning) when the page is missing or has no outline or no region.
  bool Build();
  void ClearLayers();
  void MarkReachableLayers();
  void Speak();
  Layer* LayerOfShape(int shape) const;
  Engine::Routine ShowC();
  Engine::Routine PlaySuccessC();

  Engine::Ref<Scene::MinigameScene::HappyColoringView> happyColoringView;
  Engine::Ref<Engine::CanvasGroup> canvasGroup;
  std::shared_ptr<Engine::AudioClip> clip;
  Engine::Color currentColor = Engine::Color::White();
  bool completed = false;
  int layerCount = 0;
};

}  // namespace Pebblix::Minigames::HappyColoring
