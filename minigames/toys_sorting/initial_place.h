// InitialPlace: the start box. On every level load it restores the placed toys into their saved
// slots (appearing one after another) and brings out the current toy; after each placed toy it
// brings out the next, and once no slot is empty it announces the end of the level.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Engine {
class Animator;
class AudioClip;
class Node;
class NodeTemplate;
struct Sprite;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {
class ToysSortingView;
}

namespace Pebblix::Minigames::ToysSorting {

class Item;
class Place;

class InitialPlace : public Engine::Component {
 public:
  static constexpr float kNextItemDelay = 0.5f;
  static constexpr float kRestoreDelay = 1;
  static constexpr float kRestoreStep = 0.02f;  // toy i appears i × this after the first

  static Engine::Event<>& OnInitialPlaceWasEmptiedEvent();

  // Scene content.
  std::shared_ptr<Engine::NodeTemplate> itemTemplate;
  std::shared_ptr<Engine::AudioClip> nextItemClip;
  Engine::Ref<Scene::MinigameScene::ToysSortingView> toysSortingView;
  Engine::Ref<Engine::Node> dragLayer;  // where a held toy is lifted to

  // The toy waiting in the box, nullptr when none.
  Item* CurrentItem() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelLoaded(Scene::MinigameScene::ToysSortingView* view);
  void OnItemPlaced(Item* item);
  void RestorePlacedItems();
  Engine::Routine NextItemC(bool next);
  Engine::Routine AppearC(std::vector<Engine::Ref<Engine::Animator>> animators);
  Item* MakeItem();
  bool AnyPlaceEmpty() const;
  // A slot the saved text names, if it exists, is free and belongs to an area of `color`.
  Place* SavedPlace(const std::string& entry, int color) const;
  Place* FirstFreePlace(int color) const;

  std::vector<Engine::Ref<Item>> items;
  Engine::RoutineHandle nextItem;
  Engine::RoutineHandle appear;
  bool emptied = false;
};

}  // namespace Pebblix::Minigames::ToysSorting
