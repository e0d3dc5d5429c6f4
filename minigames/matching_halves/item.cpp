#include "minigames/matching_halves/item.h"

#include <algorithm>
#include <cmath>

#include "common/sound/sound_manager.h"
#include "engine/anim/frame_smoothing.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "minigames/matching_halves/matching_halves_controller.h"

namespace Pebblix::Minigames::MatchingHalves {

Engine::Event<Item&> Item::OnItemEndDragEvent;
Engine::Event<Item&> Item::OnItemSuccessfullyPlacedEvent;

void Item::Awake() {
  sceneController = GetNode()->GetComponentInParent<Scene::MinigameScene::MatchingHalvesController>();
  if (auto* controller = sceneController.Get()) dragLayer = controller->GetNode();
  // Its own return is at the item's rate; it has no drop target of its own (the place decides).
  returnRate = kMoveRate;
  Position = Transform().AnchoredPosition();
  const Engine::Vec3 scale = Transform().LocalScale();
  Scale = {scale.x, scale.y};
}

Engine::RectTransform& Item::LayoutRect() const { return Transform(); }

float Item::WorldRadius() {
  if (radius == 0) {
    const auto corners = Transform().WorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Engine::Vec2& c : corners) {
      minX = std::min(minX, c.x);
      maxX = std::max(maxX, c.x);
      minY = std::min(minY, c.y);
      maxY = std::max(maxY, c.y);
    }
    radius = 0.5f * std::max(maxX - minX, maxY - minY);
  }
  return radius;
}

void Item::Init(const std::shared_ptr<Engine::Sprite>& sprite, const std::string& key) {
  GetNode()->SetName(key);
  image = GetNode()->GetComponentInChildren<Engine::Image>(true);
  if (Engine::Image* picture = image.Get()) picture->sprite = sprite;
  waitingForAppear = true;
  SetInteractable(false);
  StartRoutine(AppearC());
}

Engine::Routine Item::AppearC() {
  co_await Engine::WaitForSeconds{kAppearSeconds};
  waitingForAppear = false;
  SetInteractable(true);
}

bool Item::StepCompleted() const {
  const auto* controller = sceneController.Get();
  return controller && controller->StepCompleted;
}

bool Item::Blocked() const { return successfullyPlaced || waitingForAppear; }

void Item::OnPointerDown(Engine::PointerEventData& eventData) {
  if (Blocked() || StepCompleted()) return;
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  if (auto* controller = sceneController.Get()) controller->HoldPicture(eventData.pointerId);
}

void Item::OnPointerUp(Engine::PointerEventData& eventData) {
  if (Blocked() || StepCompleted()) return;
  if (auto* controller = sceneController.Get()) controller->ReleasePicture(eventData.pointerId);
}

void Item::OnBeginDrag(Engine::PointerEventData& eventData) {
  if (Blocked() || StepCompleted()) {
    eventData.pointerDrag = nullptr;
    return;
  }
  DragPiece::OnBeginDrag(eventData);
  if (Dragged()) Scale = kDraggedScale;
}

void Item::OnEndDrag(Engine::PointerEventData& eventData) {
  if (!Dragged()) return;
  // Once the round is won no other picture may land, but one still held must go home.
  if (!StepCompleted()) OnItemEndDragEvent.Raise(*this);
  auto* controller = sceneController.Get();
  if (successfullyPlaced) {
    if (controller) controller->PlaySuccess();
    return;
  }
  Scale = kMissedScale;
  if (controller) controller->PlayDragEnd();
  DragPiece::OnEndDrag(eventData);
}

void Item::MoveToPlace(Engine::Image* placeImage) {
  if (!placeImage || successfullyPlaced) return;
  const Engine::Vec2 dropped = Transform().Position();
  dropTarget = placeImage->GetNode();
  Snap();
  // From where it was let go it settles onto the place.
  Transform().SetPosition(dropped);
  Position = {0, 0};
  Scale = kPlacedScale;
  successfullyPlaced = true;
  SetInteractable(false);
  if (auto* controller = sceneController.Get()) {
    if (auto* view = controller->View()) view->ShowTitle(GetNode()->Name());
  }
  OnItemSuccessfullyPlacedEvent.Raise(*this);
}

void Item::Update() {
  DragPiece::Update();
  Engine::RectTransform& t = Transform();
  const float dt = Engine::Time::DeltaTime();
  if (successfullyPlaced) {
    const Engine::Vec2 now = Engine::FrameSmoothing::Toward(t.AnchoredPosition(), Position, kMoveRate, dt);
    t.SetAnchoredPosition(Engine::Vec2::Distance(now, Position) < kSettled ? Position : now);
  }
  const Engine::Vec3 target{Scale.x, Scale.y, 0};
  const Engine::Vec3 scale = t.LocalScale();
  if (scale.x == target.x && scale.y == target.y && scale.z == target.z) return;
  Engine::Vec3 next = Engine::FrameSmoothing::Toward(scale, target, kScaleRate, dt);
  if (std::abs(next.x - target.x) < kSettled && std::abs(next.y - target.y) < kSettled) next = target;
  t.SetLocalScale(next);
}

}  // namespace Pebblix::Minigames::MatchingHalves
