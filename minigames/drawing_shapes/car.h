// Car: the car on the road of a layout. It drives in by itself to initialProgress, then follows the
// child's finger forward along its road (TrailFollow), turning with the road and showing the stars
// behind it; letting go once every mark is full finishes the road (OnLevelCompleted). Its progress
// is written to the model every frame, so a child who leaves finds it where it was.
#pragma once
#include <memory>
#include <vector>

#include "common/model/minigame_model.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/pointer_handlers.h"

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
class Curve;
class Node;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {
class DrawingShapresController;
}

namespace Pebblix::Minigames::DrawingShapes {

class Mark;
class Star;

class Car : public Engine::Component,
            public Engine::IPointerDownHandler,
            public Engine::IPointerUpHandler,
            public Engine::IBeginDragHandler,
            public Engine::IDragHandler,
            public Engine::IEndDragHandler {
 public:
  static constexpr float kDriveInSpeed = 0.3f;  // of the road per second
  static constexpr float kStarStep = 0.01f;
  static constexpr int kStarStepsPerRoad = 100;
  static constexpr float kStarJitter = 3;
  static constexpr const char* kMovingBool = "Moving";

  static Engine::Event<> OnLevelCompleted;

  // Scene content.
  Engine::Ref<Engine::Curve> spline;
  std::shared_ptr<Engine::AudioClip> idleClip;
  std::shared_ptr<Engine::AudioClip> movingClip;
  Engine::Ref<Engine::AudioSource> source;
  Engine::Ref<Engine::Animator> animaror;

  float initialProgress = 0.1f;
  Engine::Vec3 scale{1, 1, 1};
  Engine::Vec2 dragPosition;
  Engine::Vec2 deltaPosition;
  bool dragged = false;
  bool waitingForAppear = true;
  bool updateStarsNeeded = false;
  bool disabled = false;
  std::vector<Engine::Ref<Mark>> marks;
  std::vector<Engine::Ref<Star>> stars;
  float Progress = 0;
  bool AllMarked = false;
  Engine::Ref<Engine::Node> LayoutRect;

  void OnPointerDown(Engine::PointerEventData& eventData) override;
  void OnPointerUp(Engine::PointerEventData& eventData) override;
  void OnBeginDrag(Engine::PointerEventData& eventData) override;
  void OnDrag(Engine::PointerEventData& eventData) override;
  void OnEndDrag(Engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  Scene::MinigameScene::DrawingShapresController* SceneController();
  void OnLevelLoaded(Common::Model::MinigameModel& model);
  void OnPointerWillAppear();
  void MakeStars();
  void DriveIn();
  void Place();
  void PlayClip(const std::shared_ptr<Engine::AudioClip>& clip);
  bool TakesInput() const { return !waitingForAppear && !disabled; }

  Engine::Ref<Scene::MinigameScene::DrawingShapresController> sceneController;
  std::shared_ptr<Common::Model::MinigameModel> model;
  int dragPointer = 0;
};

}  // namespace Pebblix::Minigames::DrawingShapes
