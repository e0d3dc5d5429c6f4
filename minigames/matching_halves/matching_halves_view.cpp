/*
 * Sets up one round of the halves game. Once the model is applied, LoadLevel gathers the active
 * spots and shuffles the objects, and the FillPlacesC routine fills the place and then the spots
 * one after another. The first object after the shuffle is the right one, so gameItems must keep
 * its order until the row has been drawn from it.
 */
#include "minigames/matching_halves/matching_halves_view.h"

#include "common/sound/sound_manager.h"
#include "common/utils/my_extensions.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "minigames/base/progress.h"
#include "minigames/matching_halves/initial_place.h"
#include "minigames/matching_halves/place.h"

namespace Pebblix::Scene::MinigameScene {

using Minigames::MatchingHalves::InitialPlace;

Engine::Event<> MatchingHalvesView::OnLevelLoadedEvent;

void MatchingHalvesView::OnModelApplied() {
  // Nothing of this game is ever saved; a save that says otherwise would make the menu offer to
  // continue a game that cannot be continued.
  if (auto model = Model()) Minigames::Progress::ForgetProgress(*model, kSceneName);
  LoadLevel();
}

void MatchingHalvesView::LoadLevel() {
  InitialPlaces.clear();
  if (Engine::Node* parent = initialPlacesParent.Get()) {
    for (int i = 0; i < parent->ChildCount(); ++i) {
      Engine::Node* child = parent->Child(i);
      auto* spot = child->GetComponent<InitialPlace>();
      // Spots switched off in the scene are left out, and the row is drawn for the remaining ones
      // only.
      if (spot && child->ActiveSelf()) InitialPlaces.emplace_back(spot);
    }
  }
  Common::Utils::MyExtensions::Shuffle(gameItems);
  StartRoutine(FillPlacesC());
}

std::vector<MatchingHalvesView::GameItem> MatchingHalvesView::RowObjects(const std::vector<GameItem>& items, std::size_t spots) {
  std::vector<GameItem> row;
  if (items.empty()) return row;
  // With three objects and four spots the indices run 0, 1, 2, 0, so the right object appears
  // twice.
  for (std::size_t i = 0; i < spots; ++i) row.push_back(items[i % items.size()]);
  return row;
}

Engine::Routine MatchingHalvesView::FillPlacesC() {
  co_await Engine::WaitForSeconds{kFirstWait};
  if (gameItems.empty()) {
    Engine::Log::Warning("MatchingHalvesView.FillPlacesC() no objects to play with");
    co_return;
  }
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(showPlacesClip);
  const GameItem right = gameItems.front();
  if (auto* place = Place.Get()) place->InitPlace(right.sprite);
  std::vector<GameItem> row = RowObjects(gameItems, InitialPlaces.size());
  // The right object comes first in the row, so without this second shuffle it would always stand
  // in the first spot.
  Common::Utils::MyExtensions::Shuffle(row);
  co_await Engine::WaitForSeconds{kSpotWait};
  for (std::size_t i = 0; i < InitialPlaces.size(); ++i) {
    InitialPlace* spot = InitialPlaces[i].Get();
    if (!spot) continue;
    // If the right object appears twice, the later spot is the one remembered.
    if (row[i].key == right.key) rightItemPlace = spot;
    spot->InitPlace(row[i].sprite, row[i].key);
    co_await Engine::WaitForSeconds{kSpotWait};
  }
  // Not reached when there are no objects, so listeners then hear nothing.
  OnLevelLoadedEvent.Raise();
}

void MatchingHalvesView::ShowTitle(const std::string& key) { Minigames::Cards::ShowObjectName(title, speechFormat, key); }

}  // namespace Pebblix::Scene::MinigameScene
