/*
 * Follows one piece through events that Puzzle raises for every piece, keeping those whose number
 * matches its own. Begin drag links the piece and records the starting distance; Update then
 * shades the silhouette and refreshes intersected; end drag reads that flag to accept the drop;
 * the moved-back event ends the link and uncovers the place if the piece was within reach.
 */
#include "minigames/animal_puzzles/place.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "minigames/animal_puzzles/puzzle.h"

namespace Pebblix::Minigames::AnimalPuzzles {

void Place::Awake() {
  rectTransform = &Transform();
  // Puzzle numbers itself by the same rule, so a piece and its place pair up by sibling order at
  // Awake.
  number = GetNode()->SiblingIndex() + 1;
  if (shadowImage) shadowColor = shadowImage->color;
  liteShadowColor = shadowColor;
  liteShadowColor.a = 0.5f * shadowColor.a;
  SetShadowAlpha(0);
  restoreRoutine = StartRoutine(RestoreShadowColorC());
}

Engine::Routine Place::RestoreShadowColorC() {
  co_await Engine::WaitForSeconds{kRestoreShadowSeconds};
  if (shadowImage) shadowImage->color = shadowColor;
}

void Place::SetShadowAlpha(float alpha) {
  if (!shadowImage) return;
  Engine::Color c = shadowColor;
  c.a = alpha;
  shadowImage->color = c;
}

void Place::Uncover() {
  SetShadowAlpha(0);
  liteShadowColor.a = 0;
}

void Place::OnEnable() {
  Puzzle::OnPuzzleBeginDragEvent().Subscribe(this, [this](Puzzle* puzzle) {
    if (!puzzle || puzzle->Number() != number) return;
    linkedPuzzle = puzzle;
    maxDist = std::max(Engine::Vec2::Distance(puzzle->Transform().Position(), Transform().Position()), kMinMaxDist);
  });
  Puzzle::OnPuzzleEndDragEvent().Subscribe(this, [this](Puzzle* puzzle) {
    if (!puzzle || puzzle->Number() != number) return;
    if (intersected) puzzle->MoveToPlace(this);
  });
  Puzzle::OnPuzzleMovedBackEvent().Subscribe(this, [this](Puzzle* puzzle) {
    if (!puzzle || puzzle->Number() != number) return;
    linkedPuzzle = nullptr;
    if (intersected) {
      Uncover();
      intersected = false;
    }
  });
  Puzzle::OnPuzzlePresetedEvent().Subscribe(this, [this](Puzzle* puzzle) {
    if (!puzzle || puzzle->Number() != number) return;
    // Left running, the delayed routine would paint the silhouette back over a place that is
    // already solved.
    StopRoutine(restoreRoutine);
    Uncover();
  });
}

void Place::OnDisable() {
  Puzzle::OnPuzzleBeginDragEvent().Unsubscribe(this);
  Puzzle::OnPuzzleEndDragEvent().Unsubscribe(this);
  Puzzle::OnPuzzleMovedBackEvent().Unsubscribe(this);
  Puzzle::OnPuzzlePresetedEvent().Unsubscribe(this);
}

void Place::Update() {
  Puzzle* puzzle = linkedPuzzle.Get();
  if (!puzzle) return;
  const float d = Engine::Vec2::Distance(puzzle->Transform().Position(), Transform().Position());
  const float f = std::clamp(d / maxDist, 0.0f, 1.0f);
  // The squared weight keeps the change small until the piece is near: with maxDist 10, distance 5
  // gives 0.25 of the way to the lighter colour and distance 1 gives 0.81.
  if (shadowImage) shadowImage->color = Engine::Color::Lerp(shadowColor, liteShadowColor, (1 - f) * (1 - f));
  intersected = d < puzzle->WorldRadius();
}

}  // namespace Pebblix::Minigames::AnimalPuzzles
