// Page: one page of a spread ("PageA" on the left, "PageB" on the right) that takes the child's
// taps. A tap on a spot finds it and its partner; the last pair of the spread hides the spots and
// turns the page. PageB also listens for the end of the page turn and then opens the next spread.
// The found pairs are saved in the model as the spots' indices among the page's children.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/input/pointer_handlers.h"

namespace Engine {
class Image;
class Node;
struct Sprite;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {
class SpotTheDifferenceController;
}

namespace Pebblix::Minigames::SpotTheDifference {

class Difference;

class Page : public Engine::Component, public Engine::IPointerDownHandler {
 public:
  static constexpr const char* kPageA = "PageA";
  static constexpr const char* kPageB = "PageB";
  static constexpr float kLockSeconds = 0.5f;
  static constexpr float kHideSeconds = 1;
  static constexpr float kSwapSeconds = 0.1f;

  // The right page's own picture while it shows the next one.
  std::shared_ptr<Engine::Sprite> originalSpriteB;

  bool IsPageB() const;
  void OnPointerDown(Engine::PointerEventData& eventData) override;
  // Finds the spot and its partner as a tap on it does; false when it was no unfound spot.
  bool FindSpot(Difference* spot);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Scene::MinigameScene::SpotTheDifferenceController* SceneController();
  void Restore();
  static bool AllFound(const std::vector<Difference*>& spots);
  void StartSpreadComplete(const std::vector<Difference*>& spots);
  Engine::Routine SpreadCompleteC(std::vector<Engine::Ref<Difference>> spots);
  void StartPictureSwap(Engine::Image* nextRight);
  Engine::Routine PictureSwapC(Engine::Ref<Engine::Image> nextRight);
  void OnNextPageAnimationFinished();
  void RestorePicture();

  Engine::Ref<Scene::MinigameScene::SpotTheDifferenceController> sceneController;
  bool showingNext = false;
};

}  // namespace Pebblix::Minigames::SpotTheDifference
