/*
 * Moves a car along its curve by a single number, Progress, from which each frame derives position
 * and heading. Loading a level either leaves the car to drive in or puts it at its saved place.
 * Pointer handlers only record what the finger does; Update turns that into movement, so the order
 * within a frame stays fixed: progress, placement, stars, animator, model. Input is refused during
 * the drive-in and after completion.
 */
#include "minigames/drawing_shapes/car.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/curves/curve.h"
#include "engine/input/pointer_event_data.h"
#include "minigames/base/help_hand.h"
#include "minigames/base/trail_follow.h"
#include "minigames/drawing_shapes/drawing_shapes_controller.h"
#include "minigames/drawing_shapes/mark.h"
#include "minigames/drawing_shapes/road_heading.h"
#include "minigames/drawing_shapes/road_pointer.h"
#include "minigames/drawing_shapes/star.h"

namespace Pebblix::Minigames::DrawingShapes {

using Scene::MinigameScene::DrawingShapresController;
using Scene::MinigameScene::DrawingShapresView;

Engine::Event<> Car::OnLevelCompleted;

DrawingShapresController* Car::SceneController() {
  // Looked up on first use and then kept. It can still be null, so callers check it.
  if (!sceneController) sceneController = GetNode()->GetComponentInParent<DrawingShapresController>();
  return sceneController.Get();
}

void Car::Awake() {
  LayoutRect = GetNode();
  marks.clear();
  if (Engine::Node* parent = GetNode()->Parent()) {
    for (Mark* mark : parent->GetComponentsInChildren<Mark>(true)) marks.emplace_back(mark);
  }
  // Only the car of the shown road is ever created: inactive layouts run no create hook, so the
  // pointer runs on this road.
  DrawingShapresController* controller = SceneController();
  if (RoadPointer* pointer = controller ? controller->Pointer.Get() : nullptr) pointer->Init(spline.Get());
}

void Car::OnEnable() {
  // The handlers capture this car, and the event is static and can outlive it, so OnDisable has to
  // remove both subscriptions.
  DrawingShapresView::OnLevelLoadedEvent.Subscribe(this, [this](Common::Model::MinigameModel& m) { OnLevelLoaded(m); });
  DrawingShapresController* controller = SceneController();
  if (RoadPointer* pointer = controller ? controller->Pointer.Get() : nullptr) {
    pointer->OnPointerWillAppearEvent.Subscribe(this, [this] { OnPointerWillAppear(); });
  }
}

void Car::OnDisable() {
  DrawingShapresView::OnLevelLoadedEvent.Unsubscribe(this);
  DrawingShapresController* controller = SceneController();
  if (RoadPointer* pointer = controller ? controller->Pointer.Get() : nullptr) pointer->OnPointerWillAppearEvent.Unsubscribe(this);
}

void Car::Start() { MakeStars(); }

void Car::MakeStars() {
  DrawingShapresController* controller = SceneController();
  DrawingShapresView* view = controller ? controller->View() : nullptr;
  if (!view || !spline) return;
  Engine::Random& random = Engine::Random::Global();
  // Whole steps: adding 0.01 in floating point gives 90 stars on one road and 91 on another.
  const int first = static_cast<int>(std::lround(initialProgress * kStarStepsPerRoad));
  for (int i = first; i < kStarStepsPerRoad; ++i) {
    const float p = static_cast<float>(i) * kStarStep;
    Star* star = view->InstantiateStar(p);
    if (!star) continue;
    const Engine::Vec2 jitter{random.Range(-kStarJitter, kStarJitter), random.Range(-kStarJitter, kStarJitter)};
    star->Transform().SetPosition(spline->PositionAt(p) + jitter);
    star->GetNode()->SetAsFirstSibling();
    stars.emplace_back(star);
  }
}

void Car::OnLevelLoaded(Common::Model::MinigameModel& m) {
  // A new road, or a model without values, starts from an empty list, so the old road's position
  // is not reused.
  if (!m.ProgressValues || m.NextState) m.ProgressValues.emplace();
  if (m.ProgressValues->empty()) {
    // Makes the slot Update writes to. waitingForAppear stays as it was, so a new car still drives
    // in.
    m.ProgressValues->push_back(Progress);
    return;
  }
  waitingForAppear = false;
  // A car resumed at 0.42 skips the drive-in; the next Update then enables the stars whose
  // Progress is below 0.42.
  updateStarsNeeded = true;
  Progress = (*m.ProgressValues)[0];
}

void Car::OnPointerWillAppear() {
  DrawingShapresController* controller = SceneController();
  RoadPointer* pointer = controller ? controller->Pointer.Get() : nullptr;
  if (!pointer) return;
  // The first active mark in collection order wins: the pointer runs from the car to it. With no
  // mark active, no run is started.
  for (const Engine::Ref<Mark>& mark : marks) {
    if (mark && mark->currentState == Mark::State::Active) {
      pointer->StartAnimation(Progress, mark->Progress);
      return;
    }
  }
}

void Car::PlayClip(const std::shared_ptr<Engine::AudioClip>& clip) {
  Engine::AudioSource* player = source.Get();
  if (!player) return;
  player->SetClip(clip);
  player->Play();
}

void Car::DriveIn() {
  // The source has no clip yet on the first frame, so the moving sound starts once and is not
  // restarted on each later frame.
  if (Engine::AudioSource* player = source.Get(); player && !player->Clip()) PlayClip(movingClip);
  // At 0.3 of the road per second, reaching 0.1 from 0 takes about a third of a second.
  Progress += kDriveInSpeed * Engine::Time::DeltaTime();
  if (Progress < initialProgress) return;
  DrawingShapresController* controller = SceneController();
  if (Engine::Animator* help = controller ? controller->HelpAnimator() : nullptr) {
    // Unlocking lets the help animation leave its wait again, and the stop trigger makes that wait
    // start afresh from the car's arrival.
    help->SetBool(Help::kLockedBool, false);
    help->SetTrigger(Help::kStopTrigger);
  }
  PlayClip(idleClip);
  waitingForAppear = false;
  // Removes the last frame's overshoot: 0.098 plus 0.3 * 0.016 gives 0.1028, which is set back to
  // 0.1.
  Progress = initialProgress;
}

void Car::Place() {
  Engine::Curve* road = spline.Get();
  if (!road) return;
  const Engine::Vec2 position = road->PositionAt(Progress);
  Transform().SetPosition(position);
  Heading heading;
  // At the end of the road, or where no heading can be had, the car keeps its last rotation and
  // scale.
  if (Progress < 1 && HeadingAt(*road, Progress, position, heading)) {
    Transform().SetRotation(heading.degrees);
    Transform().SetLocalScale(Engine::Vec3{scale.x, heading.mirrored ? -1.0f : 1.0f, scale.z});
  }
}

void Car::Update() {
  if (dragged) {
    if (Engine::Curve* road = spline.Get()) {
      // The car's position here is still the one from the last placement; Place moves it only
      // after Progress has changed.
      Progress = TrailFollow::Follow(*road, Progress, Transform().Position(), dragPosition, Engine::Time::DeltaTime());
    }
    updateStarsNeeded = true;
  } else {
    if (waitingForAppear) DriveIn();
    // Checked only while the car is not held, so filling the last mark mid-drag doesn't end the
    // road. The disabled flag makes the event fire once.
    if (!disabled && AllMarked) {
      disabled = true;
      OnLevelCompleted.Raise();
    }
  }
  Place();
  if (updateStarsNeeded) {
    for (const Engine::Ref<Star>& star : stars) {
      // Stars are only switched on here, once the car has passed them; nothing in this loop turns
      // one off again.
      if (star && star->Progress < Progress && !star->Enabled()) star->SetEnabled(true);
    }
    updateStarsNeeded = false;
  }
  if (Engine::Animator* animator = animaror.Get()) animator->SetBool(kMovingBool, dragged || waitingForAppear);
  DrawingShapresController* controller = SceneController();
  auto m = controller ? controller->GameModel() : nullptr;
  // Written only when the slot exists; OnLevelLoaded creates it, so frames before the load leave
  // the model alone.
  if (m && m->ProgressValues && !m->ProgressValues->empty()) (*m->ProgressValues)[0] = Progress;
}

void Car::OnPointerDown(Engine::PointerEventData&) {
  if (!TakesInput()) return;
  DrawingShapresController* controller = SceneController();
  if (!controller) return;
  if (Engine::Animator* help = controller->HelpAnimator()) {
    // A touch sends the help hand home, and the lock keeps it there for as long as the finger is
    // down.
    help->SetTrigger(Help::kStopTrigger);
    help->SetBool(Help::kLockedBool, true);
  }
  if (RoadPointer* pointer = controller->Pointer.Get()) pointer->GetNode()->SetActive(false);
}

void Car::OnPointerUp(Engine::PointerEventData&) {
  // After the road is finished a release is ignored; otherwise it would unlock the help and show
  // the pointer that the controller has just put away.
  if (!TakesInput()) return;
  DrawingShapresController* controller = SceneController();
  if (!controller) return;
  if (Engine::Animator* help = controller->HelpAnimator()) {
    help->SetBool(Help::kLockedBool, false);
    help->SetTrigger(Help::kStopTrigger);
  }
  if (RoadPointer* pointer = controller->Pointer.Get()) pointer->GetNode()->SetActive(true);
}

void Car::OnBeginDrag(Engine::PointerEventData& eventData) {
  if (!TakesInput() || dragged) {
    // Not a drag of this car: no drag events reach it for this gesture.
    eventData.pointerDrag = nullptr;
    return;
  }
  dragPointer = eventData.pointerId;
  // Keeps the grip offset so the car doesn't jump to the finger: car at (100, 50) and finger at
  // (110, 45) give (-10, 5), so a finger at (130, 45) aims at (120, 50).
  deltaPosition = Transform().Position() - eventData.worldPosition;
  PlayClip(movingClip);
}

void Car::OnDrag(Engine::PointerEventData& eventData) {
  if (!TakesInput() || eventData.pointerId != dragPointer) return;
  // Set here and not in OnBeginDrag, so dragPosition has been filled by the time Update follows
  // it.
  dragged = true;
  dragPosition = eventData.worldPosition + deltaPosition;
}

void Car::OnEndDrag(Engine::PointerEventData& eventData) {
  // Another finger's release must not drop a car that this one still holds.
  if (eventData.pointerId != dragPointer) return;
  // Always let go, also once the road is finished: the car must never stay held by a gone finger.
  dragged = false;
  if (!waitingForAppear) PlayClip(idleClip);
}

}  // namespace Pebblix::Minigames::DrawingShapes
