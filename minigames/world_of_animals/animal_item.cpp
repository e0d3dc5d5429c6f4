/*
 * Takes one animal from its show animation through dragging to rest on its place. The end of that
 * animation unlocks the drag piece, whose callbacks, set in Awake, report grab, release and
 * landing. OnReleased raises the end-of-drag event, and a listener accepts the drop by calling
 * MoveToPlace before that call returns; OnPlaced then marks the animal as placed and Update eases
 * it into the middle. The flags waitingForAppear, dragged and successfullyPlaced decide which of
 * these steps may act.
 */
#include "minigames/world_of_animals/animal_item.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/anim/frame_smoothing.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/input/pointer_event_data.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/image.h"
#include "minigames/base/drag_piece.h"
#include "minigames/base/title_pair.h"
#include "minigames/world_of_animals/place.h"
#include "minigames/world_of_animals/world_of_animals_clips.h"
#include "minigames/world_of_animals/world_of_animals_controller.h"
#include "scene/content/placeholder_format.h"

namespace Pebblix::Minigames::WorldOfAnimals {

using Scene::MinigameScene::WorldOfAnimalsController;

// Built at the first call, so a subscriber can't meet it before it is constructed. One event
// serves all animals, and its argument tells which one raised it.
Engine::Event<AnimalItem*>& AnimalItem::OnAnimalItemDidAppearEvent() {
  static Engine::Event<AnimalItem*> event;
  return event;
}
Engine::Event<AnimalItem*>& AnimalItem::OnAnimalItemEndDragEvent() {
  static Engine::Event<AnimalItem*> event;
  return event;
}
Engine::Event<AnimalItem*>& AnimalItem::OnAnimalItemSuccessfullyPlacedEvent() {
  static Engine::Event<AnimalItem*> event;
  return event;
}

void AnimalItem::Awake() {
  Engine::Node* node = GetNode();
  Animator = node->GetComponent<Engine::Animator>();
  piece = node->GetComponent<DragPiece>();
  sceneController = node->GetComponentInParent<WorldOfAnimalsController>();
  // The rest position in the panel. For an animal first woken by Restore this reads the {0, 0} set
  // just before.
  Position = Transform().AnchoredPosition();
  LoadPicture();
  DragPiece* drag = piece.Get();
  if (!drag) return;
  drag->returnRate = kReturnRate;
  // Clears what an earlier drop left behind, so that an old place can't count as the answer to
  // this one.
  drag->onGrabbed = [this](DragPiece& p, int) {
    dragged = true;
    accepted = nullptr;
    p.dropTarget = nullptr;
  };
  drag->onReleased = [this](DragPiece&, int pointerId) { OnReleased(pointerId); };
  drag->onPlaced = [this](DragPiece&) { OnPlaced(); };
}

float AnimalItem::WorldRadius() {
  // Zero means not measured yet. A rectangle without size leaves it at zero and is measured again
  // at the next call; otherwise later scaling doesn't change the result.
  if (radius > 0) return radius;
  const auto corners = Transform().WorldCorners();
  float minX = std::numeric_limits<float>::max(), maxX = -minX, minY = minX, maxY = -minX;
  for (const Engine::Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  // The box around the four corners counts, so a rotated rectangle works too. A box of 200 by 120
  // gives 100.
  radius = std::max(maxX - minX, maxY - minY) / 2;
  return radius;
}

void AnimalItem::LoadPicture() {
  // Woken at its first activation, offered or restored: only the animals shown are decoded.
  auto* image = GetNode()->GetComponent<Engine::Image>();
  if (!image || image->sprite) return;
  const std::string path = Scene::Content::FillPlaceholders(pictureFormat, {GetNode()->Name()});
  // The size is announced before the load asks for the picture.
  Engine::TextureCache::Instance().ExpectShown(path, Transform().Size());
  image->sprite = Engine::AssetCatalog::Instance().Load<Engine::Sprite>(path);
}

void AnimalItem::OnPointerDown(Engine::PointerEventData& eventData) {
  WorldOfAnimalsController* controller = sceneController.Get();
  if (controller) controller->PlayDragStart();
  // The sound above is played even for an animal that can't be dragged yet or any more; holding
  // the help and stopping the animator are for draggable ones only.
  if (!CanDrag()) return;
  if (controller) controller->HoldHelp(eventData.pointerId);
  // For good: the animal keeps the pose it has now.
  if (Engine::Animator* animator = Animator.Get()) animator->SetEnabled(false);
}

void AnimalItem::OnPointerUp(Engine::PointerEventData& eventData) {
  // A press without a grab is a tap and speaks the name. This relies on dragged still being set
  // here after a drag, so it has to run before OnReleased clears it.
  if (!dragged) PlaySpeech();
  // Every finger releases only its own hold (the lock ignores fingers that held nothing).
  if (WorldOfAnimalsController* controller = sceneController.Get()) controller->ReleaseHelp(eventData.pointerId);
}

void AnimalItem::OnReleased(int /*pointerId*/) {
  // Taken before the event, because the drag piece moves an accepted animal afterwards and
  // OnPlaced needs the point of release.
  releasedAt = Transform().Position();
  OnAnimalItemEndDragEvent().Raise(this);
  dragged = false;
  // Only now is the answer known: MoveToPlace sets accepted while the event is being raised. An
  // accepted drop gets the success sound from OnPlaced instead.
  if (!accepted.Get()) {
    if (WorldOfAnimalsController* controller = sceneController.Get()) controller->PlayDragEnd();
  }
}

void AnimalItem::MoveToPlace(Place* place) {
  DragPiece* drag = piece.Get();
  if (!place || !drag || successfullyPlaced) return;
  // The drag piece snaps the animal under its place as the gesture ends.
  accepted = place;
  drag->dropTarget = place->GetNode();
  // The largest reach keeps the distance to the target from turning down a drop that has already
  // been accepted.
  drag->reach = std::numeric_limits<float>::max();
}

void AnimalItem::OnPlaced() {
  Place* place = accepted.Get();
  if (!place) return;
  // It settles into the middle from where it was let go.
  Transform().SetPosition(releasedAt);
  const Engine::Vec3 s = place->Transform().LocalScale();
  // A place still popping up may stand at scale 0; its inverse would be infinite.
  auto inverse = [](float v) { return std::fabs(v) > 1e-4f ? 1 / v : 1.0f; };
  // Cancels the scale of the place so that the animal's size doesn't jump: under a place at 0.8 it
  // gets 1.25, and 0.8 times 1.25 is 1. Update then eases it to 1.
  Transform().SetLocalScale(Engine::Vec3{inverse(s.x), inverse(s.y), s.z});
  Position = {0, 0};
  // Set after the target position, since this flag lets Update start moving, and before the event,
  // so listeners already see the animal as placed.
  successfullyPlaced = true;
  OnAnimalItemSuccessfullyPlacedEvent().Raise(this);
  if (WorldOfAnimalsController* controller = sceneController.Get()) controller->PlaySuccess();
}

void AnimalItem::Restore(Engine::Node* place) {
  if (!place) return;
  GetNode()->SetParent(place, false);
  // Centred on its place whatever its place in the panel was.
  Position = {0, 0};
  Transform().SetAnchoredPosition(Position);
  Transform().SetLocalScale(1);
  // Before its first activation the item has not woken yet: its own references are still empty.
  if (auto* animator = GetNode()->GetComponent<Engine::Animator>()) animator->SetEnabled(false);
  // Activated last, when parent, position and scale are set and the animator is off.
  // waitingForAppear is left as it was, true for an animal that never appeared, so CanDrag keeps
  // refusing it.
  GetNode()->SetActive(true);
}

void AnimalItem::PlaySpeech() {
  auto* sound = Common::Sound::SoundManager::Instance();
  // Speech already playing is not interrupted. The clip is loaded at the first tap that needs it
  // and kept; a failed load is tried again at the next.
  if (!sound || sound->IsPlayingSpeech()) return;
  if (!clip) clip = Engine::AssetCatalog::Instance().Load<Engine::AudioClip>(SpeechPath(speechFormat, GetNode()->Name()));
  if (clip) sound->PlaySpeech(clip, false);
}

void AnimalItem::OnShowAnimationFinished() {
  // Cleared before the event so that listeners find CanDrag already true for an animal not yet
  // placed.
  waitingForAppear = false;
  if (DragPiece* drag = piece.Get(); drag && !successfullyPlaced) drag->SetInteractable(true);
  OnAnimalItemDidAppearEvent().Raise(this);
}

void AnimalItem::Update() {
  // While dragged, the drag piece owns the position; before placing, nothing here has to move.
  if (dragged || !successfullyPlaced) return;
  Engine::RectTransform& t = Transform();
  const float dt = Engine::Time::DeltaTime();
  // Settled once close: a placed animal must not keep the screen redrawing.
  if (t.AnchoredPosition() != Position) {
    const Engine::Vec2 now = Engine::FrameSmoothing::Toward(t.AnchoredPosition(), Position, kPlacedRate, dt);
    // Smoothing alone would only creep closer. Within 0.5 units the exact target is written, so
    // the comparison above becomes equal and the updates stop.
    t.SetAnchoredPosition(Engine::Vec2::Distance(now, Position) < kSettled ? Position : now);
  }
  const Engine::Vec3 scale = t.LocalScale();
  if (scale.x != 1 || scale.y != 1) {
    Engine::Vec2 now = Engine::FrameSmoothing::Toward(Engine::Vec2{scale.x, scale.y}, Engine::Vec2{1, 1}, kPlacedRate, dt);
    // The scale needs a finer limit, 0.005: {1.003, 1.003} is about 0.0042 away and becomes
    // exactly 1.
    if (Engine::Vec2::Distance(now, Engine::Vec2{1, 1}) < kSettled / 100) now = {1, 1};
    t.SetLocalScale(Engine::Vec3{now.x, now.y, 1});
  }
}

const OperationTable<AnimalItem>& AnimalItem::Operations() {
  static const OperationTable<AnimalItem> table{{Clips::Events::kShowFinished, &AnimalItem::OnShowAnimationFinished}};
  return table;
}

bool AnimalItem::InvokeOperation(const std::string& name) {
  // Names missing from the table go on to the base component.
  return Operations().Invoke(*this, name) || Engine::Component::InvokeOperation(name);
}

}  // namespace Pebblix::Minigames::WorldOfAnimals
