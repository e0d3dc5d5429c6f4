/*
 * Supplies a level with toys from load to end. A level load clears what the previous one left,
 * puts saved toys back into their slots and schedules the current toy; each placement then
 * schedules the next, until no slot is free and the emptied event is raised. The view gives the
 * areas, slots, pictures and the model, whose Dictionary maps a toy's position in the order to the
 * text of its slot. The emptied flag keeps the end to one announcement per load, whichever path
 * reaches it first.
 */
#include "minigames/toys_sorting/initial_place.h"

#include <algorithm>
#include <string>

#include "common/model/minigame_model.h"
#include "common/sound/sound_manager.h"
#include "common/utils/my_extensions.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/pool/node_template.h"
#include "engine/render/sprite.h"
#include "minigames/base/drag_piece.h"
#include "minigames/toys_sorting/background.h"
#include "minigames/toys_sorting/item.h"
#include "minigames/toys_sorting/place.h"
#include "minigames/toys_sorting/saved_progress.h"
#include "minigames/toys_sorting/toys_sorting_view.h"

namespace Pebblix::Minigames::ToysSorting {

using Scene::MinigameScene::ToysSortingView;

Engine::Event<>& InitialPlace::OnInitialPlaceWasEmptiedEvent() {
  static Engine::Event<> event;
  return event;
}

void InitialPlace::OnEnable() {
  ToysSortingView::OnLevelLoadedEvent().Subscribe(this, [this](ToysSortingView* view) { OnLevelLoaded(view); });
  Item::OnItemSuccessfullyPlacedEvent().Subscribe(this, [this](Item* item) { OnItemPlaced(item); });
}

void InitialPlace::OnDisable() {
  ToysSortingView::OnLevelLoadedEvent().Unsubscribe(this);
  Item::OnItemSuccessfullyPlacedEvent().Unsubscribe(this);
}

// Restored toys are marked SuccessfullyPlaced as well, so the first live toy without that mark is
// the one still to be sorted.
Item* InitialPlace::CurrentItem() const {
  for (const Engine::Ref<Item>& item : items) {
    if (item && !item->SuccessfullyPlaced) return item.Get();
  }
  return nullptr;
}

// Without a view the answer is false, the same as for a full layout; null entries in Places do not
// count as free.
bool InitialPlace::AnyPlaceEmpty() const {
  const ToysSortingView* view = toysSortingView.Get();
  if (!view) return false;
  return std::any_of(view->Places.begin(), view->Places.end(), [](const auto& place) { return place && place->Empty(); });
}

void InitialPlace::OnLevelLoaded(ToysSortingView* view) {
  // The event is static and shared by all views, so a load of another view must not reset this
  // box.
  if (view != toysSortingView.Get()) return;
  // A model applied again rebuilds the level from scratch.
  StopAllRoutines();
  // With the routines stopped first, neither a pending NextItemC nor an AppearC of the earlier
  // load can act on the level being rebuilt.
  for (const Engine::Ref<Item>& item : items) {
    if (item) Engine::Destroy(item->GetNode());
  }
  items.clear();
  // The slots have to be free before the restore, since SavedPlace and FirstFreePlace return only
  // empty ones.
  for (const auto& place : view->Places) {
    if (place) place->Clear();
  }
  emptied = false;
  RestorePlacedItems();
  auto model = view->Model();
  // Read after the restore, which may erase the current toy's entry. If the entry is still there,
  // that toy already lies in its slot and the next one is drawn; otherwise the current toy comes
  // out.
  const bool currentPlaced = model && model->Dictionary && model->Dictionary->contains(model->VariationIndex);
  if (AnyPlaceEmpty()) {
    StartRoutine(NextItemC(currentPlaced));
  } else {
    emptied = true;
    OnInitialPlaceWasEmptiedEvent().Raise();
  }
}

void InitialPlace::OnItemPlaced(Item* item) {
  if (!item || emptied) return;
  // Item::MoveToPlace fills the slot before it raises the event, so the slot just taken no longer
  // counts as empty here.
  if (AnyPlaceEmpty()) {
    StartRoutine(NextItemC(true));
  } else {
    emptied = true;
    OnInitialPlaceWasEmptiedEvent().Raise();
  }
}

// Reverses SlotEntry: the area's node name and the slot's sibling index lead back to the Place.
// The colour must match too, because the same area can have another colour in another game. The
// first area with the name decides; a wrong colour, an index past the children, a child without a
// Place or a filled slot gives nullptr.
Place* InitialPlace::SavedPlace(const std::string& entry, int color) const {
  const ToysSortingView* view = toysSortingView.Get();
  const std::optional<SavedProgress::SlotName> name = SavedProgress::ParseSlot(entry);
  if (!view || !name) return nullptr;
  for (const auto& background : view->Backgrounds) {
    if (!background || background->GetNode()->Name() != name->area) continue;
    if (background->ColorIndex() != color) return nullptr;
    Engine::Node* area = background->Area();
    if (name->slot >= area->ChildCount()) return nullptr;
    Place* place = area->Child(name->slot)->GetComponent<Place>();
    return place && place->Empty() ? place : nullptr;
  }
  return nullptr;
}

// Goes through the areas in the view's order and their slots in sibling order, so the same layout
// and the same filled slots give the same choice.
Place* InitialPlace::FirstFreePlace(int color) const {
  const ToysSortingView* view = toysSortingView.Get();
  if (!view) return nullptr;
  for (const auto& background : view->Backgrounds) {
    if (!background || background->ColorIndex() != color) continue;
    if (const std::vector<Place*> empty = background->EmptyPlaces(); !empty.empty()) return empty.front();
  }
  return nullptr;
}

// Works in two passes over positions 0 to VariationIndex: toys with a usable saved slot first,
// then the rest into free slots of their colour. With VariationIndex 3 and entries for 0 and 2,
// toys 0 and 2 return to their slots, toy 1 gets a free one, and toy 3 is left for NextItemC.
void InitialPlace::RestorePlacedItems() {
  ToysSortingView* view = toysSortingView.Get();
  auto model = view ? view->Model() : nullptr;
  if (!model || !model->Dictionary) return;
  std::vector<Engine::Ref<Engine::Animator>> animators;
  std::vector<int> lost;
  auto restore = [&](int i, Place* place) {
    Item* item = MakeItem();
    if (!item) return;
    item->SetSprite(view->GetSmallSprite(i));
    item->Restore(place, i);
    animators.emplace_back(item->Animator.Get());
  };
  // Saved slots first, so that a toy whose slot is unknown cannot take another's. The current
  // toy counts when the app closed between its drop and the next toy.
  const int current = model->VariationIndex;
  bool currentLost = false;
  for (int i = 0; i <= current; ++i) {
    const std::shared_ptr<Engine::Sprite> small = view->GetSmallSprite(i);
    const auto entry = model->Dictionary->find(i);
    // A toy without a small picture is skipped. A current toy without an entry has simply not been
    // placed yet, so it is neither restored nor lost; past this line, an entry for the current toy
    // exists and can be erased.
    if (!small || (i == current && entry == model->Dictionary->end())) continue;
    Place* place = entry == model->Dictionary->end() ? nullptr : SavedPlace(entry->second, ToysSortingView::ColorIndexBySprite(small.get()));
    if (place) {
      restore(i, place);
    } else if (i == current) {
      // It comes out of the box again.
      model->Dictionary->erase(entry);
      currentLost = true;
    } else {
      lost.push_back(i);
    }
  }
  if (currentLost) SavedProgress::ReportRepair("the slot of the current toy");
  std::string moved;
  // Each restore fills its slot at once, so two lost toys of one colour get different slots. The
  // Dictionary is rewritten to the new slot, and the next load finds the toy there.
  for (int i : lost) {
    Place* place = FirstFreePlace(ToysSortingView::ColorIndexBySprite(view->GetSmallSprite(i).get()));
    if (!place) continue;
    Engine::Node* node = place->GetNode();
    (*model->Dictionary)[i] = SavedProgress::SlotEntry(node->Parent()->Name(), node->SiblingIndex());
    restore(i, place);
    moved += (moved.empty() ? "" : ", ") + std::to_string(i);
  }
  if (!lost.empty()) SavedProgress::ReportRepair("placed toys without a free slot of their colour: " + moved + " put into free slots");
  if (animators.empty()) return;
  // The toys are already in their slots, so shuffling changes only the order in which they become
  // visible.
  Common::Utils::MyExtensions::Shuffle(animators);
  StartRoutine(AppearC(std::move(animators)));
}

Engine::Routine InitialPlace::AppearC(std::vector<Engine::Ref<Engine::Animator>> animators) {
  co_await Engine::WaitForSeconds(kRestoreDelay);
  const float start = Engine::Time::TimeSinceStartup();
  // A slow frame lets several toys appear together: if the first check after the start comes at
  // 0.05 s, toys 1 and 2, due at 0.02 and 0.04 s, both show in that frame.
  for (std::size_t i = 0; i < animators.size(); ++i) {
    // Toy i appears i × kRestoreStep after the first, not after the sum of the waits before it.
    const float due = start + static_cast<float>(i) * kRestoreStep;
    while (Engine::Time::TimeSinceStartup() < due) co_await Engine::NextFrame();
    if (Engine::Animator* animator = animators[i].Get()) animator->SetEnabled(true);
  }
}

// The new toy is a child of the box and is listed in items, which is how the next level load finds
// and destroys it. The caller still has to give it a picture.
Item* InitialPlace::MakeItem() {
  Engine::Node* node = itemTemplate ? itemTemplate->Instantiate(GetNode()) : nullptr;
  Item* item = node ? node->GetComponent<Item>() : nullptr;
  if (!item) {
    Engine::Log::Warning("InitialPlace: the toy template makes no toy");
    if (node) Engine::Destroy(node);
    return nullptr;
  }
  if (item->piece) item->piece->dragLayer = dragLayer;
  items.emplace_back(item);
  return item;
}

Engine::Routine InitialPlace::NextItemC(bool next) {
  co_await Engine::WaitForSeconds(kNextItemDelay);
  ToysSortingView* view = toysSortingView.Get();
  if (!view) co_return;
  std::shared_ptr<Engine::Sprite> sprite;
  // next is false only after a level load whose current toy is not placed yet: that toy is fetched
  // again instead of moving on to the following one.
  const bool found = next ? view->NextSprite(sprite) : view->GetSprite(sprite);
  if (!found) {
    // Fewer toys than slots (a damaged save or a missing picture): the level ends rather than
    // waiting for a toy that never comes.
    if (!emptied) {
      Engine::Log::Warning("InitialPlace: no toy left for the empty slots; the level ends");
      emptied = true;
      OnInitialPlaceWasEmptiedEvent().Raise();
    }
    co_return;
  }
  // The toy is made only once its picture is known: a failed draw leaves no empty toy behind.
  Item* item = MakeItem();
  if (!item) co_return;
  item->SetSprite(sprite);
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(nextItemClip);
}

}  // namespace Pebblix::Minigames::ToysSorting
