/*
 * Carries a toy from the start box into its slot. DragPiece reports the drag through callbacks: on
 * release DropPlace picks a slot and stores it as the drop target, onDrop accepts only if there is
 * one, and onPlaced hands it to MoveToPlace. That saves the slot, fills it, raises the placed
 * event and triggers the drop clip. The clips call back by name through Operations, first to allow
 * dragging and at the end to swap in the small picture. Restore reaches the placed state without
 * the saving, the event or the drop clip.
 */
#include "minigames/toys_sorting/item.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "common/model/minigame_model.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/input/pointer_event_data.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "minigames/base/drag_piece.h"
#include "minigames/base/title_pair.h"
#include "minigames/toys_sorting/background.h"
#include "minigames/toys_sorting/place.h"
#include "minigames/toys_sorting/saved_progress.h"
#include "minigames/toys_sorting/toys_sorting_clips.h"
#include "minigames/toys_sorting/toys_sorting_controller.h"

namespace Pebblix::Minigames::ToysSorting {

using Scene::MinigameScene::ToysSortingController;
using Scene::MinigameScene::ToysSortingView;

Engine::Event<Item*>& Item::OnItemSuccessfullyPlacedEvent() {
  static Engine::Event<Item*> event;
  return event;
}

void Item::Awake() {
  Engine::Node* node = GetNode();
  sceneController = node->GetComponentInParent<ToysSortingController>();
  Animator = node->GetComponent<Engine::Animator>();
  image = node->GetComponent<Engine::Image>();
  piece = node->GetComponent<DragPiece>();
  Position = Transform().Position();
  DragPiece* drag = piece.Get();
  if (!drag) return;
  drag->returnRate = kReturnRate;
  drag->reach = std::numeric_limits<float>::max();
  drag->onGrabbed = [this](DragPiece&, int) { dragged = true; };
  drag->onReleased = [this](DragPiece& p, int) {
    Place* slot = DropPlace();
    p.dropTarget = slot ? slot->GetNode() : nullptr;
  };
  drag->onDrop = [](DragPiece& p) { return p.dropTarget.Get() != nullptr; };
  drag->onPlaced = [this](DragPiece& p) {
    // Restore snaps the piece itself. A placement reported during that snap must not run
    // MoveToPlace, which would write the Dictionary under the model's current position and raise
    // the placed event.
    if (restoring) return;
    dragged = false;
    Place* slot = p.dropTarget ? p.dropTarget->GetComponent<Place>() : nullptr;
    MoveToPlace(slot);
  };
  drag->onReturned = [this](DragPiece&) { dragged = false; };
}

// Must run before the toy can be touched or dropped: the node name set here is the word
// OnPointerDown speaks, and ColorIndex decides which area DropPlace accepts.
void Item::SetSprite(const std::shared_ptr<Engine::Sprite>& sprite) {
  GetNode()->SetName(ToysSortingView::KeyBySprite(sprite.get()));
  ColorIndex = ToysSortingView::ColorIndexBySprite(sprite.get());
  if (Engine::Image* picture = image.Get()) {
    picture->sprite = sprite;
    picture->SetNativeSize();
  }
}

// SuccessfullyPlaced is set first because the appear clip still plays later, once AppearC enables
// the animator; its end then finds the toy placed and leaves dragging off. The alpha of 0 hides
// the toy until that clip fades it in.
void Item::Restore(Place* slot, int placedAt) {
  SuccessfullyPlaced = true;
  waitingForAppear = false;
  variationIndex = placedAt;
  if (Engine::Image* picture = image.Get()) picture->color = picture->color.WithAlpha(0);
  if (Engine::Animator* animator = Animator.Get()) animator->SetEnabled(false);
  if (DragPiece* drag = piece.Get(); drag && slot) {
    drag->dropTarget = slot->GetNode();
    restoring = true;
    drag->Snap();
    restoring = false;
    // Read after the snap, so that the resting position is the one in the slot and not the one in
    // the start box.
    Position = Transform().Position();
    slot->Fill(true);
  }
  SetEnabled(false);
}

void Item::OnPointerDown(Engine::PointerEventData& eventData) {
  SpeakWord(speechFormat, GetNode()->Name());
  ToysSortingController* controller = sceneController.Get();
  if (controller) controller->PlayDragStart();
  // The word and the sound come with every touch, even on a placed or still appearing toy; only a
  // toy that can be dragged goes on to hold the help.
  if (Busy() || !controller) return;
  holding = true;
  controller->HoldHelp(eventData.pointerId);
}

void Item::OnPointerUp(Engine::PointerEventData& eventData) {
  // holding is tested rather than Busy(), because the toy may have been placed since the touch
  // began. Each HoldHelp of this toy thus gets its ReleaseHelp.
  if (!holding) return;
  holding = false;
  if (ToysSortingController* controller = sceneController.Get()) controller->ReleaseHelp(eventData.pointerId);
}

// Looks for an area of the toy's colour under the toy's own position, not under the pointer. Areas
// of other colours are passed over, so overlapping ones do not hide the right one. Both ways to
// fail, no such area or no free slot in it, play the drag-end sound and return nullptr.
Place* Item::DropPlace() const {
  Engine::PhysicsWorld2D* physics = Engine::PhysicsWorld2D::Get();
  const Engine::Vec2 at = Transform().Position();
  Background* hit = nullptr;
  if (physics) {
    for (Engine::Collider2D* collider : physics->OverlapPointAll(at)) {
      if (Background* background = collider->GetNode()->GetComponent<Background>(); background && background->ColorIndex() == ColorIndex) {
        hit = background;
        break;
      }
    }
  }
  if (ToysSortingController* controller = sceneController.Get(); !hit && controller) controller->PlayDragEnd();
  if (!hit) return nullptr;
  const std::vector<Place*> empty = hit->EmptyPlaces();
  if (empty.empty()) {
    Engine::Log::Warning("no empty place!");
    if (ToysSortingController* controller = sceneController.Get()) controller->PlayDragEnd();
    return nullptr;
  }
  // Squared lengths order the slots just as the distances do: 1 and 2 units away compare as 1 and
  // 4. On a tie the earlier sibling wins.
  auto distance = [&](const Place* p) { return (p->Transform().Position() - at).SqrLength(); };
  return *std::min_element(empty.begin(), empty.end(), [&](const Place* a, const Place* b) { return distance(a) < distance(b); });
}

void Item::MoveToPlace(Place* slot) {
  if (!slot) return;
  ToysSortingController* controller = sceneController.Get();
  ToysSortingView* view = controller ? controller->View() : nullptr;
  auto model = view ? view->Model() : nullptr;
  // The toy keeps its own position in the order, since ShowSmallC needs it later, when the model
  // may already point to the next toy.
  variationIndex = model ? model->VariationIndex : -1;
  if (model) {
    if (!model->Dictionary) model->Dictionary.emplace();
    Engine::Node* slotNode = slot->GetNode();
    (*model->Dictionary)[variationIndex] = SavedProgress::SlotEntry(slotNode->Parent()->Name(), slotNode->SiblingIndex());
  }
  // The slot and the toy must both be marked before the event is raised: InitialPlace checks for
  // free slots in its handler, and CurrentItem skips toys that are placed.
  slot->Fill(false);
  Position = slot->Transform().Position();
  SuccessfullyPlaced = true;
  if (controller) controller->PlaySuccess();
  OnItemSuccessfullyPlacedEvent().Raise(this);
  if (Engine::Animator* animator = Animator.Get()) animator->SetTrigger(Clips::kDropTrigger);
}

void Item::OnShowAnimationFinished() {
  waitingForAppear = false;
  if (DragPiece* drag = piece.Get(); drag && !SuccessfullyPlaced) drag->SetInteractable(true);
}

void Item::OnDropAnimationFinished() {
  // The animator is switched off so that it cannot write the clip's final scale over the one
  // ShowSmallC sets.
  if (Engine::Animator* animator = Animator.Get()) animator->SetEnabled(false);
  StartRoutine(ShowSmallC());
}

// The drop clip leaves the large picture scaled down, so the small picture needs its scale back at
// 1 or it would be shrunk twice. With a smallScale of 0.5, a picture 200 wide ends at 100, which a
// small one 100 wide shows at full scale.
Engine::Routine Item::ShowSmallC() {
  co_await Engine::NextFrame();
  ToysSortingController* controller = sceneController.Get();
  ToysSortingView* view = controller ? controller->View() : nullptr;
  std::shared_ptr<Engine::Sprite> small = view ? view->GetSmallSprite(variationIndex) : nullptr;
  if (Engine::Image* picture = image.Get(); picture && small) {
    picture->sprite = small;
    picture->SetNativeSize();
  }
  Transform().SetLocalScale(Engine::Vec3{1, 1, 1});
}

const OperationTable<Item>& Item::Operations() {
  static const OperationTable<Item> table{
      {Clips::Events::kShowFinished, &Item::OnShowAnimationFinished},
      {Clips::Events::kDropFinished, &Item::OnDropAnimationFinished},
  };
  return table;
}

bool Item::InvokeOperation(const std::string& name) {
  // Names missing from the toy's own table go on to the base component.
  return Operations().Invoke(*this, name) || Engine::Component::InvokeOperation(name);
}

}  // namespace Pebblix::Minigames::ToysSorting
