/*
 * Eases a jigsaw piece toward a target position, tilt and scale, and turns pointer input into new
 * targets. Pointer down, begin, move and end drive the drag; at its end an event lets the matching
 * Place answer through MoveToPlace before the result is read. Update then glides the piece to
 * Position and, once it rests, raises the moved-back event, saves and hides a placed piece, and
 * reports completion when no active pieces remain. The events are static and shared by all pieces,
 * so listeners must check the piece's number.
 */
#include "minigames/animal_puzzles/puzzle.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/frame_smoothing.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/input/pointer_event_data.h"
#include "engine/ui/image.h"
#include "minigames/animal_puzzles/animal_puzzles_controller.h"
#include "minigames/animal_puzzles/piece_picture.h"
#include "minigames/animal_puzzles/place.h"

namespace Pebblix::Minigames::AnimalPuzzles {

using Engine::FrameSmoothing::Toward;
using Scene::MinigameScene::AnimalPuzzlesController;
using Scene::MinigameScene::AnimalPuzzlesView;

Engine::Event<Puzzle*>& Puzzle::OnPuzzleBeginDragEvent() {
  static Engine::Event<Puzzle*> event;
  return event;
}
Engine::Event<Puzzle*>& Puzzle::OnPuzzleEndDragEvent() {
  static Engine::Event<Puzzle*> event;
  return event;
}
Engine::Event<Puzzle*>& Puzzle::OnPuzzleMovedBackEvent() {
  static Engine::Event<Puzzle*> event;
  return event;
}
Engine::Event<Puzzle*>& Puzzle::OnPuzzlePresetedEvent() {
  static Engine::Event<Puzzle*> event;
  return event;
}
Engine::Event<>& Puzzle::OnPuzzleCompletedEvent() {
  static Engine::Event<> event;
  return event;
}

// The subscription lasts until OnDestroy, so hiding a piece does not end it.
void Puzzle::Awake() {
  AnimalPuzzlesView::OnPuzzleLoaded().Subscribe(this, [this](const std::shared_ptr<Engine::Sprite>& sprite) { OnPuzzleLoaded(sprite); });
  sceneController = GetNode()->GetComponentInParent<AnimalPuzzlesController>();
  layoutRect = &Transform();
  // Taken once here, because OnPointerDown reorders the siblings and the index would no longer
  // identify the piece.
  number = GetNode()->SiblingIndex() + 1;
  GenRotationAndScale();
  Transform().SetLocalRotation(rotation);
  Transform().SetLocalScale(scale);
  // This is the scattered spot. It must be read before OnPuzzleLoaded moves the piece onto its
  // place, or the piece would have nowhere to fly to.
  Position = Transform().AnchoredPosition();
  if (shadowImage) shadowColor = shadowImage->color;
}

void Puzzle::OnDestroy() { AnimalPuzzlesView::OnPuzzleLoaded().Unsubscribe(this); }

// The tilt's size and direction are drawn separately, so small angles near zero never occur: 12
// with sign -1 gives -12 degrees.
Puzzle::LooseTurn Puzzle::DrawLooseTurn() {
  Engine::Random& random = Engine::Random::Global();
  const int angle = random.Range(kMinTilt, kMaxTilt + 1);
  const int sign = random.Range(0, 2) == 0 ? -1 : 1;
  return {static_cast<float>(sign * angle), {kLooseScale, kLooseScale, 1}};
}

void Puzzle::GenRotationAndScale() {
  const LooseTurn turn = DrawLooseTurn();
  rotation = turn.rotation;
  scale = turn.scale;
}

// Zero marks a radius not yet measured. Only the parent's scale is applied, so a 100 by 80 piece
// under a parent scale of 0.01 has a reach of 0.5 world units, whatever its own current scale.
float Puzzle::WorldRadius() {
  // Measured on the upright, full-size piece: the radius is cached for the piece's life, and a
  // piece first asked while tilted and shrunk would otherwise keep a smaller reach.
  if (radius == 0) {
    const Engine::Vec2 size = Transform().Size();
    const Engine::Node* parent = GetNode()->Parent();
    const Engine::Vec2 parentScale = parent ? parent->Transform().LossyScale() : Engine::Vec2{1, 1};
    radius = 0.5f * std::max(size.x * parentScale.x, size.y * parentScale.y);
  }
  return radius;
}

// A number already in the model means the piece was placed earlier: it is hidden and its Place is
// told to uncover. Otherwise the piece is set on its place. The picture is assigned in either
// case.
void Puzzle::OnPuzzleLoaded(const std::shared_ptr<Engine::Sprite>& sprite) {
  AnimalPuzzlesController* controller = sceneController.Get();
  AnimalPuzzlesView* view = controller ? controller->View() : nullptr;
  auto model = view ? view->Model() : nullptr;
  if (model && model->Numbers && model->Numbers->count(number)) {
    GetNode()->SetActive(false);
    successfullyPlaced = true;
    OnPuzzlePresetedEvent().Raise(this);
  } else if (Place* place = view ? view->PlaceOf(number) : nullptr) {
    // Only the transform changes here. The targets rotation, scale and Position keep their loose
    // values, and Update eases toward them once CanShuffle allows it.
    Transform().SetLocalRotation(0);
    Transform().SetLocalScale(1.0f);
    Transform().SetAnchoredPosition(place->rectTransform->AnchoredPosition());
    if (shadowImage) shadowImage->color = Engine::Color::Clear();
  } else {
    Engine::Log::Warning("Puzzle place cannot be null");
  }
  if (auto* picture = dynamic_cast<PiecePicture*>(image.Get())) {
    picture->SetPicture(sprite);
  } else if (image) {
    image->sprite = sprite;
  }
}

void Puzzle::Update() {
  AnimalPuzzlesController* controller = sceneController.Get();
  if (!controller || !controller->CanShuffle()) return;
  const float dt = Engine::Time::DeltaTime();
  Engine::RectTransform& t = Transform();
  if (successfullyPlaced) {
    if (shadowImage) shadowImage->color = Landed(Toward(shadowImage->color, Engine::Color::Clear(), kShadowRate, dt), Engine::Color::Clear());
  } else {
    t.SetLocalRotation(Landed(Engine::FrameSmoothing::TowardAngle(t.LocalRotation(), rotation, kTurnRate, dt), rotation));
    t.SetLocalScale(Landed(Toward(t.LocalScale(), scale, kTurnRate, dt), scale));
    if (shadowImage) shadowImage->color = Landed(Toward(shadowImage->color, shadowColor, kShadowRate, dt), shadowColor);
  }
  // Tilt and scale go on easing during a drag, but the position belongs to the finger.
  if (dragged) return;
  t.SetAnchoredPosition(Landed(Toward(t.AnchoredPosition(), Position, successfullyPlaced ? kPlacedRate : kReturnRate, dt), Position));
  const Engine::Vec2 gap = t.AnchoredPosition() - Position;
  // The limit is squared, so 0.01 means within 0.1 units. The flag is set by a drop and cleared
  // below, giving one moved-back event per drop.
  if (!moveBackEventNeeded || gap.x * gap.x + gap.y * gap.y >= kRestDistanceSquared) return;
  moveBackEventNeeded = false;
  OnPuzzleMovedBackEvent().Raise(this);
  if (!successfullyPlaced) return;
  controller->SavePuzzleNumber(number);
  // Hidden before the controller is asked for active pieces, so the last piece does not count
  // itself and hold back completion.
  GetNode()->SetActive(false);
  if (controller->ActivePuzzles().empty()) OnPuzzleCompletedEvent().Raise();
}

// Easing alone never lands; the last hair is closed, so a piece at rest stops changing and the
// screen can stop drawing.
float Puzzle::Landed(float value, float target) { return std::abs(value - target) < kLandedGap ? target : value; }
Engine::Vec2 Puzzle::Landed(Engine::Vec2 value, Engine::Vec2 target) {
  return Engine::Vec2::Distance(value, target) < kLandedGap ? target : value;
}
// Compares x and y only, within 0.001; z is not checked, and comes from the target once those two
// have landed.
Engine::Vec3 Puzzle::Landed(Engine::Vec3 value, Engine::Vec3 target) {
  return std::abs(value.x - target.x) < kLandedGap * 0.1f && std::abs(value.y - target.y) < kLandedGap * 0.1f ? target : value;
}
Engine::Color Puzzle::Landed(Engine::Color value, Engine::Color target) {
  const float gap = std::max({std::abs(value.r - target.r), std::abs(value.g - target.g), std::abs(value.b - target.b),
                              std::abs(value.a - target.a)});
  return gap < kLandedGap * 0.1f ? target : value;
}

bool Puzzle::TakesInput(const Engine::PointerEventData& eventData) const {
  const AnimalPuzzlesController* controller = sceneController.Get();
  return !successfullyPlaced && controller && controller->CanShuffle() && (heldBy < 0 || heldBy == eventData.pointerId);
}

// The pick-up spot becomes the new Position, so a missed drop returns there and not to the first
// scattered spot. A piece caught while gliding therefore comes back to the point where it was
// caught.
void Puzzle::OnPointerDown(Engine::PointerEventData& eventData) {
  if (!TakesInput(eventData) || heldBy >= 0) return;
  heldBy = eventData.pointerId;
  Position = Transform().AnchoredPosition();
  rotation = 0;
  scale = {1, 1, 1};
  GetNode()->SetAsLastSibling();
  if (AnimalPuzzlesController* controller = sceneController.Get()) {
    controller->HoldHelp(heldBy);
    controller->PlayDragStart();
  }
}

void Puzzle::OnPointerUp(Engine::PointerEventData& eventData) {
  if (heldBy < 0 || heldBy != eventData.pointerId) return;
  // A drag still under way ends first, so its drop is judged with the finger that made it.
  if (dragged) OnEndDrag(eventData);
  heldBy = -1;
  if (AnimalPuzzlesController* controller = sceneController.Get()) controller->ReleaseHelp(eventData.pointerId);
  // A piece that missed gets a fresh tilt and the loose scale, replacing the upright targets set
  // on pointer down.
  if (!successfullyPlaced) GenRotationAndScale();
}

void Puzzle::OnBeginDrag(Engine::PointerEventData& eventData) {
  if (!TakesInput(eventData) || heldBy != eventData.pointerId) {
    // Clearing pointerDrag refuses the drag for this pointer.
    eventData.pointerDrag = nullptr;
    return;
  }
  // Raised before the piece follows the finger, so Place measures its full distance from the
  // pick-up spot.
  OnPuzzleBeginDragEvent().Raise(this);
  deltaPosition = {};
  const Engine::Camera* camera = Engine::Camera::Main();
  const Engine::Vec2 pressed = camera ? camera->ScreenToWorldPoint(eventData.pressPosition) : eventData.worldPosition;
  // The offset is taken from the press point, not the current one, so the piece keeps its grip:
  // pressed at x = 2 with the piece at 2.5, a finger at 4 puts it at 4.5.
  const Engine::Vec2 offset = Transform().Position() - pressed;
  deltaPosition = {offset.x, offset.y, 0};
}

void Puzzle::OnDrag(Engine::PointerEventData& eventData) {
  if (!TakesInput(eventData) || heldBy != eventData.pointerId) return;
  dragged = true;
  Transform().SetPosition(eventData.worldPosition + Engine::Vec2{deltaPosition.x, deltaPosition.y});
}

void Puzzle::OnEndDrag(Engine::PointerEventData& eventData) {
  // OnPointerUp may already have ended this drag and set heldBy to -1; a later call for the same
  // pointer then stops here and the drop is not judged twice.
  if (heldBy != eventData.pointerId || successfullyPlaced) return;
  OnPuzzleEndDragEvent().Raise(this);
  dragged = false;
  moveBackEventNeeded = true;
  if (AnimalPuzzlesController* controller = sceneController.Get()) {
    // The flag can only have been set by MoveToPlace during the event above, since placed pieces
    // returned at the top.
    if (successfullyPlaced) {
      controller->PlaySuccess();
    } else {
      controller->PlayDragEnd();
    }
  }
}

// The place's anchored position is copied as it is, so pieces and places must use matching anchors
// and parent frames. The piece itself does not move here; Update glides it in at kPlacedRate.
void Puzzle::MoveToPlace(Place* place) {
  if (!place || !place->rectTransform) return;
  Position = place->rectTransform->AnchoredPosition();
  successfullyPlaced = true;
}

}  // namespace Pebblix::Minigames::AnimalPuzzles
