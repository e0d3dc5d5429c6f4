/*
 * Colours a sorting area from the level's data and finds the free places in it. While enabled it
 * listens for loaded levels and tints its image when its own view reports one.
 */
#include "minigames/toys_sorting/background.h"

#include "common/model/minigame_model.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "minigames/toys_sorting/place.h"
#include "minigames/toys_sorting/toys_sorting_view.h"

namespace Pebblix::Minigames::ToysSorting {

// colorIndex is a position in the model's Colors, and the entry there is the result: with Colors
// 4, 2 and colorIndex 1 it is 2. Without a view, model or valid position it is -1.
int Background::ColorIndex() const {
  const Scene::MinigameScene::ToysSortingView* view = toysSortingView.Get();
  auto model = view ? view->Model() : nullptr;
  if (!model || !model->Colors || colorIndex < 0 || colorIndex >= static_cast<int>(model->Colors->size())) return -1;
  return (*model->Colors)[colorIndex];
}

bool Background::IsBottom() const { return GetNode()->Name() == kBottom; }

Engine::Node* Background::Area() const {
  Engine::Node* node = GetNode();
  // For the bottom node the places are its siblings, so the search starts at the parent.
  return IsBottom() && node->Parent() ? node->Parent() : node;
}

std::vector<Place*> Background::EmptyPlaces() const {
  std::vector<Place*> empty;
  Engine::Node* area = Area();
  for (int i = 0; i < area->ChildCount(); ++i) {
    if (Place* place = area->Child(i)->GetComponent<Place>(); place && place->Empty()) empty.push_back(place);
  }
  return empty;
}

void Background::OnEnable() {
  Scene::MinigameScene::ToysSortingView::OnLevelLoadedEvent().Subscribe(this, [this](Scene::MinigameScene::ToysSortingView* view) {
    // The event is shared by all views, hence the comparison with this one's own.
    if (Engine::Image* picture = image.Get(); picture && view == toysSortingView.Get()) picture->color = view->GetColor(colorIndex);
  });
}

// Removes the handler, which captures this.
void Background::OnDisable() { Scene::MinigameScene::ToysSortingView::OnLevelLoadedEvent().Unsubscribe(this); }

}  // namespace Pebblix::Minigames::ToysSorting
