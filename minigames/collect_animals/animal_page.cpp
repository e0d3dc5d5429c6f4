/*
 * Lets a page pick its own picture out of an event that every page hears. Awake takes the page
 * number from the sibling order, so the order in which the pages are made decides it. The event is
 * static and outlives the pages, so OnDestroy has to drop the subscription.
 */
#include "minigames/collect_animals/animal_page.h"

#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "minigames/collect_animals/collect_animals_controller.h"

namespace Pebblix::Minigames::CollectAnimals {

using Scene::MinigameScene::CollectAnimalsController;

// Searches the direct children in order; null when none of them has an image.
Engine::Image* AnimalPage::PageImage() const {
  for (int i = 0; i < GetNode()->ChildCount(); ++i) {
    if (auto* image = GetNode()->Child(i)->GetComponent<Engine::Image>()) return image;
  }
  return nullptr;
}

void AnimalPage::Awake() {
  pageIndex = GetNode()->SiblingIndex();
  CollectAnimalsController::OnSpriteLoaded.Subscribe(
      this, [this](int page, const std::string& name, const std::shared_ptr<Engine::Sprite>& sprite) {
        OnSpriteLoaded(page, name, sprite);
      });
}

void AnimalPage::OnDestroy() { CollectAnimalsController::OnSpriteLoaded.Unsubscribe(this); }

void AnimalPage::OnSpriteLoaded(int page, const std::string& name, const std::shared_ptr<Engine::Sprite>& sprite) {
  if (page != pageIndex) return;
  PageName = name;
  if (Engine::Image* image = PageImage()) image->sprite = sprite;
}

}  // namespace Pebblix::Minigames::CollectAnimals
