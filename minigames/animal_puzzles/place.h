// Place: where one piece belongs, shown as a dark silhouette of the piece. While its piece is
// dragged the silhouette lightens as the piece nears and the place knows whether the piece is
// within reach; once its piece has come to rest on it the silhouette clears, uncovering that part
// of the picture.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace Pebblix::Minigames::AnimalPuzzles {

class Puzzle;

class Place : public Engine::Component {
 public:
  static constexpr float kRestoreShadowSeconds = 3.3f;
  // The smallest distance a drag is measured against: a piece picked up on its place (never
  // possible once the pieces have flown) must not divide by zero.
  static constexpr float kMinMaxDist = 1e-3f;

  // Scene content.
  Engine::Ref<Engine::Image> shadowImage;

  Engine::RectTransform* rectTransform = nullptr;
  Engine::Ref<Puzzle> linkedPuzzle;
  Engine::Color shadowColor = Engine::Color::Black();
  Engine::Color liteShadowColor = Engine::Color::Black();
  float maxDist = 1;
  bool intersected = false;

  int Number() const { return number; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Engine::Routine RestoreShadowColorC();
  void SetShadowAlpha(float alpha);
  void Uncover();

  int number = 0;
  Engine::RoutineHandle restoreRoutine;
};

}  // namespace Pebblix::Minigames::AnimalPuzzles
