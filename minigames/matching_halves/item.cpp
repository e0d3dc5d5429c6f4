/*
 * Adds this game's reactions to the Card's drag: each hook sets a target scale or passes the event
 * to the controller, and Update eases towards that target. When a drag ends an event goes out, and
 * whoever takes the item answers with MoveToPlace.
 */
#include "minigames/matching_halves/item.h"

#include <cmath>

#include "common/sound/sound_manager.h"
#include "engine/anim/frame_smoothing.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "minigames/matching_halves/matching_halves_controller.h"

namespace Pebblix::Minigames::MatchingHalves {

Engine::Event<Item&> Item::OnItemEndDragEvent;
Engine::Event<Item&> Item::OnItemSuccessfullyPlacedEvent;

void Item::Awake() {
  moveRate = kMoveRate;
  Card::Awake();
  // Found by walking up the parents, so the item must already be below the controller's node.
  sceneController = GetNode()->GetComponentInParent<Scene::MinigameScene::MatchingHalvesController>();
  if (auto* controller = sceneController.Get()) dragLayer = controller->GetNode();
  // Starting from the authored scale keeps a fresh item from resizing.
  const Engine::Vec3 scale = Transform().LocalScale();
  Scale = {scale.x, scale.y};
}

bool Item::RoundOver() const {
  const auto* controller = sceneController.Get();
  return controller && controller->StepCompleted;
}

void Item::Pressed(int pointerId) {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  // The pointer id tells the controller which finger holds or lets go of the card.
  if (auto* controller = sceneController.Get()) controller->HoldCard(pointerId);
}

void Item::Released(int pointerId) {
  if (auto* controller = sceneController.Get()) controller->ReleaseCard(pointerId);
}

void Item::Lifted() { Scale = kDraggedScale; }

void Item::Dropped() { OnItemEndDragEvent.Raise(*this); }

void Item::Landed() {
  if (auto* controller = sceneController.Get()) controller->PlaySuccess();
}

void Item::Missed() {
  Scale = kMissedScale;
  if (auto* controller = sceneController.Get()) controller->PlayDragEnd();
}

void Item::MoveToPlace(Engine::Image* placeImage) {
  // An item already placed is ignored, so its placing is not announced twice.
  if (!placeImage || successfullyPlaced) return;
  SettleOn(placeImage->GetNode(), {0, 0});
  Scale = kPlacedScale;
  if (auto* controller = sceneController.Get()) {
    // The node's name serves as the key for the title, so renaming the node changes what is shown.
    if (auto* view = controller->View()) view->ShowTitle(GetNode()->Name());
  }
  // Last, since the controller answers by locking help and starting the end of the round.
  OnItemSuccessfullyPlacedEvent.Raise(*this);
}

void Item::Update() {
  Card::Update();
  Engine::RectTransform& t = Transform();
  const Engine::Vec3 target{Scale.x, Scale.y, 0};
  const Engine::Vec3 scale = t.LocalScale();
  if (scale.x == target.x && scale.y == target.y && scale.z == target.z) return;
  Engine::Vec3 next = Engine::FrameSmoothing::Toward(scale, target, kScaleRate, Engine::Time::DeltaTime());
  // Easing alone may never hit the target exactly. Once x and y are close enough the whole scale
  // snaps, z included, and the exact test above can then stop the work.
  if (std::abs(next.x - target.x) < kSettled && std::abs(next.y - target.y) < kSettled) next = target;
  t.SetLocalScale(next);
}

}  // namespace Pebblix::Minigames::MatchingHalves
