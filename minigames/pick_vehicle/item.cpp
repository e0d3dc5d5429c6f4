/*
 * Runs a vehicle from its start place to the outline, growing it on the way. Init picks the
 * picture and resets the drag state; Update waits for the appearance, measures the whole way once
 * and then scales the picture by the distance left. A drop raises OnItemEndDragEvent, and
 * MoveToPlace sets the goal for a vehicle that is taken. On arrival Update snaps it into position,
 * switches the item off and raises OnItemSuccessfullyPlacedEvent. Sounds and held pointers go
 * through the controller found in Awake.
 */
#include "minigames/pick_vehicle/item.h"

#include <algorithm>
#include <cmath>

#include "common/sound/sound_fx.h"
#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/anim/frame_smoothing.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "minigames/pick_vehicle/pick_vehicle_clips.h"
#include "minigames/pick_vehicle/pick_vehicle_controller.h"

namespace Pebblix::Minigames::PickVehicle {

Engine::Event<Item&> Item::OnItemEndDragEvent;
Engine::Event<Item&> Item::OnItemSuccessfullyPlacedEvent;

void Item::Awake() {
  moveRate = kMoveRate;
  Card::Awake();
  sceneController = GetNode()->GetComponentInParent<Scene::MinigameScene::PickVehicleController>();
  // The controller's node doubles as the layer for dragged cards.
  if (auto* controller = sceneController.Get()) dragLayer = controller->GetNode();
}

float Item::ScaleFor(float distance, float wayLength) {
  // A way of no length (or a NaN) would make the vehicle vanish: it shows at full size.
  if (!(wayLength > kShortestWay)) return 1;
  // Halfway along a way of 400, t is 0.5 and the scale 1 - 0.7 * 0.5 = 0.65. The clamp holds the
  // vehicle at 0.3 when it is dragged farther off than it started.
  const float t = std::clamp(distance / wayLength, 0.0f, 1.0f);
  return 1 + (kSmallest - 1) * t;
}

float Item::DistanceToOutline() const {
  const Engine::Node* picture = animationTranform.Get();
  const Engine::Node* outline = outlineTransform.Get();
  // With a node missing the distance reads as the whole way, as if the vehicle had not moved.
  if (!picture || !outline) return maxDist;
  return Engine::Vec2::Distance(picture->Transform().Position(), outline->Transform().Position());
}

Engine::Vec2 Item::AnimationOffset() const {
  const Engine::Node* picture = animationTranform.Get();
  const Engine::Node* outline = outlineTransform.Get();
  if (!outline) return Transform().Position();
  if (!picture) return outline->Transform().Position();
  const Engine::Vec2 local = picture->Transform().LocalPosition();
  const Engine::Vec3 scale = picture->Transform().LocalScale();
  return outline->Transform().Position() - Engine::Vec2{local.x * scale.x, local.y * scale.y};
}

void Item::Init(const std::string& key, Engine::Node* outline) {
  Engine::Node* shown = nullptr;
  // Child names are the vehicle keys. Every child is visited, so the picture of an earlier key is
  // switched off; an unknown key leaves none showing.
  for (int i = 0; i < GetNode()->ChildCount(); ++i) {
    Engine::Node* child = GetNode()->Child(i);
    const bool match = child->Name() == key;
    child->SetActive(match);
    if (match) shown = child;
  }
  if (!shown) Engine::Log::Warning("PickVehicle Item.Init() no picture for " + key);
  animationTranform = shown;
  outlineTransform = outline;
  Engine::Image* image = shown ? shown->GetComponent<Engine::Image>() : nullptr;
  picture = image;
  // Makes Update measure the way again for the new outline.
  measured = false;
  dragged = -1;
  // Works on animationTranform, so it has to follow the assignment above.
  SetPictureScale(kSmallest);
  Card::Init(image ? image->sprite : nullptr, key);
}

void Item::SetPictureScale(float s) {
  Engine::Node* shown = animationTranform.Get();
  if (!shown) return;
  Scale = {s, s};
  const Engine::Vec3 now = shown->Transform().LocalScale();
  // Writes only a changed scale, so a resting vehicle leaves its transform alone.
  if (now.x != s || now.y != s) shown->Transform().SetLocalScale(Engine::Vec3{s, s, now.z});
}

bool Item::RoundOver() const {
  const auto* controller = sceneController.Get();
  return controller && controller->StepCompleted;
}

void Item::Pressed(int pointerId) {
  auto* controller = sceneController.Get();
  if (auto* view = controller ? controller->View() : nullptr) view->PlayVehicle(GetNode()->Name());
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  if (controller) controller->HoldCard(pointerId);
}

void Item::Released(int pointerId) {
  if (auto* controller = sceneController.Get()) controller->ReleaseCard(pointerId);
}

void Item::Lifted() { dragged = 1; }

void Item::Dropped() {
  // Set before the event, so that handlers already see the item as let go.
  dragged = 0;
  OnItemEndDragEvent.Raise(*this);
}

void Item::Landed() {
  if (auto* controller = sceneController.Get()) controller->PlaySuccess();
}

void Item::Missed() {
  dragged = 0;
  // Held by another finger while the round was won: it only goes home, no failure hint.
  if (RoundOver()) return;
  if (auto* controller = sceneController.Get()) controller->PlayDragEnd();
}

void Item::MoveToPlace(Engine::Node* animationWrap) {
  // A second call for a vehicle already placed changes nothing.
  if (!animationWrap || successfullyPlaced) return;
  animationWrapTransform = animationWrap;
  const Engine::Node* shown = animationTranform.Get();
  const Engine::Node* outline = outlineTransform.Get();
  const Engine::Vec2 dropped = Transform().Position();
  // So that the picture, not the holder, lands exactly on the outline.
  const Engine::Vec2 target = outline && shown
                                  ? outline->Transform().Position() + (dropped - shown->Transform().Position())
                                  : animationWrap->Transform().Position();
  // The zero goal passed here is only provisional; Position is replaced below.
  SettleOn(animationWrap, {0, 0});
  // Converts the world target into an anchored position by moving there, reading it and moving
  // back, so the vehicle still glides from where it was dropped. With the item at (100, 50), its
  // picture at (110, 50) and the outline at (120, 60), the target is (110, 60), which puts the
  // picture on the outline.
  Transform().SetPosition(target);
  Position = Transform().AnchoredPosition();
  Transform().SetPosition(dropped);
}

void Item::PlayFinalAnimation() {
  Engine::Node* shown = animationTranform.Get();
  if (!shown) return;
  // The final clip's anchored positions start at (0, 0), and under the wrap they count from the
  // wrap instead of the item.
  if (Engine::Node* wrap = animationWrapTransform.Get()) shown->SetParent(wrap, true);
  if (auto* animator = shown->GetComponent<Engine::Animator>()) {
    animator->SetEnabled(true);
    animator->SetTrigger(Clips::kFinalTrigger);
  }
  if (auto* sound = shown->GetComponent<Common::Sound::SoundFX>()) sound->Play();
}

void Item::Update() {
  Card::Update();
  // While the start place is still appearing, a measured distance would not be the real way.
  if (waitingForAppear) return;
  if (!measured) {
    // Once the start place has settled: the whole way the vehicle grows over.
    maxDist = DistanceToOutline();
    measured = true;
  }
  // Refreshed each frame; IsNearOutline reads this stored value.
  dist = DistanceToOutline();
  if (!successfullyPlaced) {
    SetPictureScale(ScaleFor(dist, maxDist));
    return;
  }
  Engine::Node* shown = animationTranform.Get();
  if (shown) {
    const Engine::Vec3 now = shown->Transform().LocalScale();
    // Once placed, the scale no longer follows the distance but eases to 1 over time, and jumps to
    // exactly 1 when the rest is below kSettled.
    const float s = Engine::FrameSmoothing::Toward(now.x, 1.0f, kPlacedScaleRate, Engine::Time::DeltaTime());
    SetPictureScale(std::abs(1 - s) < kSettled ? 1.0f : s);
  }
  // Both are needed: the picture within one unit of the outline and the finger off it.
  if (dist < kArrived && dragged == 0) {
    Transform().SetAnchoredPosition(Position);
    SetPictureScale(1);
    // Without this, Update would raise the event again on the next frame.
    SetEnabled(false);
    OnItemSuccessfullyPlacedEvent.Raise(*this);
  }
}

}  // namespace Pebblix::Minigames::PickVehicle
